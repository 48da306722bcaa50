#pragma once
// The text forms of the totals and records for nuvik-cli stats and records: CSV with English
// column names and JSON with English keys, both stable for scripts. Numbers are written with
// "." and at most 15 significant digits, dates as yyyy-mm-dd.
#include <QByteArray>
#include <QString>
#include <vector>

#include "calc/diary_records.h"
#include "calc/period_totals.h"

class TCategoryInfoList;

struct TStatsHeader
{
    QString By;         // "week", "month" or "year"
    QString Kind;       // English kind name, a user category's name, or "all"
    QString WeekStart;  // "monday" .. "sunday"
    QString DistanceUnit;
};

QByteArray StatsToCsv(const TPeriodTotals &totals);
QByteArray StatsToJson(const TPeriodTotals &totals, const TStatsHeader &header);
QByteArray RecordsToCsv(const std::vector<TDiaryRecord> &records);
QByteArray RecordsToJson(const std::vector<TDiaryRecord> &records);

// English names of Qt's days of the week 1..7.
QString WeekDayName(int dayOfWeek);
// The English name of a kind ("Jogging"), stable whatever the program's language.
QString EnglishKindName(int category);
