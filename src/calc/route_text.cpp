#include "calc/route_text.h"

#include "model/num_text.h"

#include <QDate>
#include <QStringList>

namespace {

// Raised inside the reader when a value does not convert.
struct TStop
{
};

// Walks through the copied text the way the service lays it out: every step cuts the text
// just after a marker and reads the value in front of the next one. A cut only moves the
// start: copying the rest at every step would make a long route cost the square of its length.
class TRouteReader
{
public:
    explicit TRouteReader(const QString &Text) : FText(Text) {}

    // Keeps the text from its n-th character on (1-based).
    void Cut(int n) { FStart = qMin(FText.size(), FStart + qMax(0, n - 1)); }
    // 1-based position of the first x, 0 when absent.
    int Pos(const QString &x) const { return static_cast<int>(Rest().indexOf(x)) + 1; }
    // The text before the first x (empty when x is absent).
    QString Before(const QString &x) const
    {
        const int p = Pos(x);
        return p > 0 ? Rest().left(p - 1).toString() : QString();
    }
    // The text up to the first line break; the last line of a text may have none.
    QString Line() const
    {
        const int p = Pos(QStringLiteral("\r\n"));
        return (p > 0 ? Rest().left(p - 1) : Rest()).toString();
    }
    bool StartsWith(const QString &x) const { return Rest().startsWith(x); }

    int Int(const QString &x) const
    {
        int value = 0;
        if (!TryStrToInt(Before(x).trimmed(), value))
            throw TStop();
        return value;
    }
    TDateTime Time(const QString &x) const
    {
        TDateTime value = 0;
        if (!TryStrToTime(Before(x).trimmed(), value))
            throw TStop();
        return value;
    }

private:
    QStringView Rest() const { return QStringView(FText).mid(FStart); }

    const QString FText;
    qsizetype FStart = 0;
};

struct TLegTimes
{
    TDateTime Departure = 0;
    TDateTime Arrival = 0;
    QString Line;
};

TLegTimes ReadLegTimes(TRouteReader &R)
{
    const QString bar = QStringLiteral("｜　");
    TLegTimes t;
    R.Cut(R.Pos(bar) + 3);
    t.Departure = R.Time(QStringLiteral("発"));
    R.Cut(R.Pos(QStringLiteral("｜　　　　")) + 5);
    t.Line = R.Line();
    R.Cut(R.Pos(bar) + 3);
    t.Arrival = R.Time(QStringLiteral("着"));
    R.Cut(R.Pos(QStringLiteral("着")) + 3);
    return t;
}

} // namespace

TRouteText ParseRouteText(const QString &Text)
{
    TRouteText result;
    if (!Text.startsWith(QStringLiteral("\r\n駅探")))
        return result;
    result.IsRouteText = true;
    try {
        TRouteReader R(Text);
        R.Cut(R.Pos(QStringLiteral("検索条件")) + 6);
        const int year = R.Int(QStringLiteral("年"));
        R.Cut(R.Pos(QStringLiteral("年")) + 1);
        const int month = R.Int(QStringLiteral("月"));
        R.Cut(R.Pos(QStringLiteral("月")) + 1);
        const int day = R.Int(QStringLiteral("日"));
        R.Cut(R.Pos(QStringLiteral("日")) + 1);
        if (!QDate::isValid(year, month, day))
            throw TStop();
        const TDateTime date = EncodeDate(year, month, day);

        R.Cut(R.Pos(QStringLiteral("●")) + 1);
        QString from = R.Line();
        TLegTimes times = ReadLegTimes(R);
        auto addLeg = [&](const QString &to) {
            TRouteLeg leg;
            leg.From = from;
            leg.To = to;
            leg.Line = times.Line;
            leg.Departure = date + times.Departure;
            leg.Arrival = date + times.Arrival;
            result.Legs.append(leg);
        };
        while (R.StartsWith(QStringLiteral("○"))) {
            R.Cut(2);
            const QString to = R.Line();
            addLeg(to);
            from = to;
            times = ReadLegTimes(R);
        }
        R.Cut(2);
        addLeg(R.Line());
        result.IsComplete = true;
    } catch (const TStop &) {
        // A value that does not read ends the paste; the legs read so far stay.
    }
    return result;
}

QStringList RouteLineMemo(const QString &Line)
{
    const int p = Line.indexOf(QLatin1Char(']'));
    if (p < 0)
        return {QString(), Line};
    return {Line.left(p + 1), Line.mid(p + 1)};
}
