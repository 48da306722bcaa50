#include "graph/date_axis_ticker.h"

#include <cmath>

namespace {

// Average length of a month in days; steps of months are handed around in days.
constexpr double DaysPerMonth = 30.4375;

// Candidate steps: whole days first, then months, then years (as months).
constexpr double DaySteps[] = {1, 2, 7, 14};
constexpr int MonthSteps[] = {1, 2, 3, 6, 12, 24, 60, 120, 240, 600, 1200};

// 1899-12-30 was a Saturday: day 2 is a Monday, so week steps start on Mondays.
constexpr qint64 FirstMonday = 2;

// More ticks than any axis can label: a guard against ranges the steps were not made for.
constexpr int MaxTicks = 1000;

} // namespace

QString TDateAxisTicker::FormatDate(TDateTime date, TLabelFormat format)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    switch (format) {
    case lfMonthDay:
        return QStringLiteral("%1/%2").arg(m).arg(d, 2, 10, QLatin1Char('0'));
    case lfYearMonthShort:
        return QStringLiteral("%1/%2").arg(y).arg(m);
    case lfYearMonth:
        return QStringLiteral("%1/%2").arg(y).arg(m, 2, 10, QLatin1Char('0'));
    case lfYear:
        return QString::number(y);
    }
    return QString();
}

QString TDateAxisTicker::WidestLabel(TLabelFormat format)
{
    return FormatDate(EncodeDate(2000, 12, 28), format);
}

int TDateAxisTicker::StepMonths(double step)
{
    return step < 28 ? 0 : qMax(1, int(std::lround(step / DaysPerMonth)));
}

double TDateAxisTicker::getTickStep(const QCPRange &range)
{
    const double wanted = range.size() / qMax(1, tickCount());
    // A year-and-month label on every day would repeat itself: such an axis steps by months.
    const bool days = FUnit == duDay && FLabelFormat != lfYearMonthShort;
    if (days)
        for (double step : DaySteps)
            if (step >= wanted)
                return step;
    const int minMonths = FUnit == duYear ? 12 : 1;
    for (int months : MonthSteps)
        if (months >= minMonths && months * DaysPerMonth >= wanted)
            return months * DaysPerMonth;
    // Centuries and more: whatever multiple of a century keeps the count.
    const int centuries = int(std::ceil(wanted / (1200 * DaysPerMonth)));
    return centuries * 1200 * DaysPerMonth;
}

int TDateAxisTicker::getSubTickCount(double)
{
    return 0;
}

QString TDateAxisTicker::getTickLabel(double tick, const QLocale &, QChar, int)
{
    return FormatDate(tick, FLabelFormat);
}

QVector<double> TDateAxisTicker::createTickVector(double tickStep, const QCPRange &range)
{
    QVector<double> ticks;
    if (!std::isfinite(range.lower) || !std::isfinite(range.upper))
        return ticks;
    const int months = StepMonths(tickStep);
    if (months == 0) {
        const qint64 step = qMax<qint64>(1, std::llround(tickStep));
        const qint64 origin = step % 7 == 0 ? FirstMonday : 0;
        qint64 k = qint64(std::ceil((range.lower - origin) / double(step)));
        for (double t = double(origin + k * step); t <= range.upper && ticks.size() < MaxTicks;
             t = double(origin + ++k * step))
            ticks.append(t);
        return ticks;
    }
    int y, m, d;
    DecodeDate(std::floor(range.lower), y, m, d);
    // Months counted from year 0, so that a step of 3 months falls on January, April, ...
    qint64 index = qint64(y) * 12 + (m - 1);
    index += (months - index % months) % months;
    for (int n = 0; n < MaxTicks; ++n, index += months) {
        const QDate date(int(index / 12), int(index % 12) + 1, 1);
        if (!date.isValid())
            continue;
        const TDateTime t = QDateToDateTime(date);
        if (t > range.upper)
            break;
        if (t >= range.lower)
            ticks.append(t);
    }
    return ticks;
}
