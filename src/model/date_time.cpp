/*
 * Works with date-times stored as a double, where the whole part counts days from 1899-12-30 and
 * the fraction is the time of day. Conversions to and from Qt types go through Julian day numbers.
 * Before the base date, the time is a positive fraction counted away from zero, and DateOf,
 * TimeOf, IncMonth and the Qt conversions all keep that rule. Now and Today can be pinned with
 * SetFixedNow, and the string functions write and read the yyyy/mm/dd and hh:mm:ss forms.
 */
#include "date_time.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// 1899-12-30 as a Julian day: a constant, so that date-times built while other units
// initialise their own constants are right too.
constexpr qint64 BaseJulianDay = 2415019;

QString Pad2(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
}

TDateTime EncodeDate(int year, int month, int day)
{
    return QDateToDateTime(QDate(year, month, day));
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    // There is no range check: 12:00:00 gives 43200000 / 86400000 = 0.5, and hour 25 gives more
    // than a whole day.
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / MSecsPerDay;
}

TDateTime QDateToDateTime(const QDate &date)
{
    // An invalid date becomes 0, the base date itself.
    if (!date.isValid())
        return 0;
    // 1970-01-01 gives 25569.
    return static_cast<double>(date.toJulianDay() - BaseJulianDay);
}

TDateTime QTimeToDateTime(const QTime &time)
{
    if (!time.isValid())
        return 0;
    return time.msecsSinceStartOfDay() / MSecsPerDay;
}

TDateTime QDateTimeToDateTime(const QDateTime &dateTime)
{
    // One day before the base date at 06:00 gives d = -1 and t = 0.25, so the result is -1.25.
    const TDateTime d = QDateToDateTime(dateTime.date());
    const TDateTime t = QTimeToDateTime(dateTime.time());
    // Days before the base date carry the time as a positive fraction counted away from zero.
    return d < 0 ? d - t : d + t;
}

TDateTime DateOf(TDateTime value)
{
    // Truncates toward zero, so -1.25 keeps day -1, matching the sign rule.
    return std::trunc(value);
}

TDateTime TimeOf(TDateTime value)
{
    // The time is positive for both signs: -1.25 gives 0.25.
    return std::fabs(value - std::trunc(value));
}

QDate DateTimeToQDate(TDateTime value)
{
    return QDate::fromJulianDay(BaseJulianDay + static_cast<qint64>(std::trunc(value)));
}

QTime DateTimeToQTime(TDateTime value)
{
    qint64 ms = std::llround(TimeOf(value) * MSecsPerDay);
    // Rounding can reach a full day; 0.99999999999 rounds to 86400000 ms. With no date to carry
    // into, the time is held at 23:59:59.999.
    if (ms >= 86400000)
        ms = 86399999;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    // Rounding to the millisecond may carry into the next day.
    qint64 ms = std::llround(TimeOf(value) * MSecsPerDay);
    QDate date = DateTimeToQDate(value);
    if (ms >= 86400000) {
        ms -= 86400000;
        // The carry goes away from zero, like the fraction itself: -1.99999999999 truncates to day
        // -1 and becomes day -2 at 00:00.
        date = date.addDays(value < 0 ? -1 : 1);
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

namespace {
TDateTime FixedNow = 0;
}

void SetFixedNow(TDateTime value)
{
    // Any nonzero value pins Now and Today, and 0 returns them to the clock, so the base date
    // itself cannot be pinned.
    FixedNow = value;
}

TDateTime Now()
{
    if (FixedNow != 0)
        return FixedNow;
    // Asking the system for the local time reads the zone database each time; new blood
    // pressure records ask for it while a diary loads, thousands of times. The clock itself
    // is cheap, so the zone offset is looked up again only once a second.
    thread_local bool checked = false;
    thread_local qint64 checkedAt = 0;
    thread_local qint64 offsetMs = 0;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    // The offset is also looked up again when the clock goes backwards. Because the cache is
    // thread_local, each thread keeps its own.
    if (!checked || ms < checkedAt || ms - checkedAt >= 1000) {
        checked = true;
        offsetMs = QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc() * qint64(1000);
        checkedAt = ms;
    }
    const qint64 local = ms + offsetMs;
    // 1970-01-01 is day 25569 of the diary's count.
    const qint64 days = local >= 0 ? local / 86400000 : -((-local + 86399999) / 86400000);
    return static_cast<double>(days + 25569) + static_cast<double>(local - days * 86400000) / MSecsPerDay;
}

TDateTime Today()
{
    if (FixedNow != 0)
        return DateOf(FixedNow);
    return QDateToDateTime(QDate::currentDate());
}

TDateTime IncMonth(TDateTime value, int months)
{
    // 2024-01-31 plus one month gives 2024-02-29, and the original time of day is added back with
    // the same sign rule.
    const QDate date = DateTimeToQDate(value);
    const TDateTime time = TimeOf(value);
    // QDate::addMonths clips the day to the end of a shorter month.
    const TDateTime d = QDateToDateTime(date.addMonths(months));
    return d < 0 ? d - time : d + time;
}

void DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    DateTimeToQDate(value).getDate(&year, &month, &day);
}

void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec)
{
    const QTime t = DateTimeToQTime(value);
    hour = t.hour();
    minute = t.minute();
    second = t.second();
    msec = t.msec();
}

QString DateToStr(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    // The year is padded to four digits, so 5 March 2024 gives 2024/03/05.
    return QStringLiteral("%1/%2/%3").arg(y, 4, 10, QLatin1Char('0')).arg(Pad2(m), Pad2(d));
}

QString TimeToStr(TDateTime value)
{
    int h, n, s, ms;
    // Milliseconds are decoded and dropped. Since DecodeTime rounds to the millisecond,
    // 12:00:00.9996 shows as 12:00:01.
    DecodeTime(value, h, n, s, ms);
    return Pad2(h) + QLatin1Char(':') + Pad2(n) + QLatin1Char(':') + Pad2(s);
}

QString TimeToHMStr(TDateTime value)
{
    int h, n, s, ms;
    DecodeTime(value, h, n, s, ms);
    return Pad2(h) + QLatin1Char(':') + Pad2(n);
}

QString DateTimeToStr(TDateTime value)
{
    // Goes through DateTimeToQDateTime so that a time rounding up to midnight moves to the next
    // day. A time of exactly midnight is left off the text.
    const QDateTime dt = DateTimeToQDateTime(value);
    const TDateTime date = QDateToDateTime(dt.date());
    if (dt.time().msecsSinceStartOfDay() == 0)
        return DateToStr(date);
    return DateToStr(date) + QLatin1Char(' ') + TimeToStr(QTimeToDateTime(dt.time()));
}

QString ShortDayName(TDateTime value)
{
    static const char16_t *const Names[7] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};
    // dayOfWeek counts 1 for Monday through 7 for Sunday, matching the names' order from 月.
    return QString::fromUtf16(Names[DateTimeToQDate(value).dayOfWeek() - 1]);
}

QString DateToWeekStr(TDateTime value)
{
    return DateToStr(value) + QStringLiteral(" (") + ShortDayName(value) + QLatin1Char(')');
}

bool TryStrToDate(const QString &text, TDateTime &value)
{
    // Accepts / or - between the parts, even mixed, with surrounding spaces, so "2024-1-5" parses.
    // Impossible dates such as 2023/2/29 fail, and value is left untouched on any failure.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,4})[/-](\\d{1,2})[/-](\\d{1,2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return false;
    value = QDateToDateTime(d);
    return true;
}

bool TryStrToTime(const QString &text, TDateTime &value)
{
    // Seconds are optional, so "7:05" gives 07:05:00. 24:00 and 12:60 are rejected.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    const int h = m.captured(1).toInt(), n = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (h > 23 || n > 59 || s > 59)
        return false;
    value = EncodeTime(h, n, s);
    return true;
}
