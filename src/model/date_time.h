#pragma once
// Date-time values of the diary: a double counting days since 1899-12-30, the fraction being
// the time of day. Day dates are integral; record times are fractions of one day.
// The text forms are fixed ("yyyy/mm/dd", "hh:nn:ss") and never follow the process locale,
// so a diary reads the same everywhere.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

using TDateTime = double;
// Extended-precision numbers of records, coordinates and limits.
using Extended = long double;

constexpr double MSecsPerDay = 86400000.0;

TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
TDateTime QDateToDateTime(const QDate &date);
TDateTime QTimeToDateTime(const QTime &time);
TDateTime QDateTimeToDateTime(const QDateTime &dateTime);
QDate DateTimeToQDate(TDateTime value);
QTime DateTimeToQTime(TDateTime value);
QDateTime DateTimeToQDateTime(TDateTime value);

// The date part (whole days) and the time part (fraction of a day, always >= 0).
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

TDateTime Now();
TDateTime Today();
// Makes Now and Today return a fixed moment (tests of date defaults); 0 puts the clock back.
void SetFixedNow(TDateTime value);

// Calendar-month arithmetic: the day is clipped to the length of the target month, so
// 31 March minus one month is the last day of February. The time of day is kept.
TDateTime IncMonth(TDateTime value, int months);
// Year, month and day of a date-time.
void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);

// "yyyy/mm/dd"
QString DateToStr(TDateTime value);
// "hh:nn:ss"
QString TimeToStr(TDateTime value);
// "hh:mm" (record times)
QString TimeToHMStr(TDateTime value);
// "yyyy/mm/dd hh:nn:ss", the time left out when it is midnight.
QString DateTimeToStr(TDateTime value);
// "yyyy/mm/dd (曜)": the short date, a blank and the weekday's short name in brackets.
QString DateToWeekStr(TDateTime value);
// Japanese short weekday name of a date ("日" .. "土").
QString ShortDayName(TDateTime value);

// Reads "yyyy/mm/dd" (also "yyyy/m/d" and "-" separators). Returns false on anything else.
bool TryStrToDate(const QString &text, TDateTime &value);
// Reads "h:mm" or "hh:mm:ss". Returns false on anything else.
bool TryStrToTime(const QString &text, TDateTime &value);
