#pragma once
// The actions of a diary as rows for a spreadsheet or a program: date, times, kind, title,
// place with its position, memo and every record value with its title and unit as the category
// search window shows them. Written as CSV (RFC 4180, UTF-8, a header row) or as a JSON array.
// Column titles, kinds, value names and units are in the program's language; JSON carries stable
// English identifiers beside them; dates are "yyyy-mm-dd" in both.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "cli/cli_common.h"
#include "model/date_time.h"

class Diary;

// One record value as shown: its caption and unit in the program's language, its text, and
// a stable English identifier ("distance") for programs.
struct TExportValue
{
    QString Title;
    QString Value;
    QString Unit;
    QString Id;
};

struct TExportRow
{
    TDateTime Date = 0;
    // "hh:mm"; empty when the category hides the time or the time was never entered (the end:
    // also when the kind has none).
    QString StartTime;
    QString EndTime;
    // The kind as shown, and its stable English identifier ("jogging"; "user" for a user kind,
    // whose Kind is its own name).
    QString Kind;
    QString KindId;
    QString Title;
    QString PlaceName;
    QString Address;
    // A place at 0, 0 has no position: that is what an unset place holds.
    bool HasPosition = false;
    Extended Latitude = 0;
    Extended Longitude = 0;
    QStringList Memo;
    QList<TExportValue> Values;
};

class TActionExport
{
public:
    explicit TActionExport(const Diary &diary) : FDiary(diary) {}

    void SetKind(const TKindFilter &kind) { FKind = kind; }
    // Days from from to to, both included.
    void SetRange(TDateTime from, TDateTime to)
    {
        FFrom = from;
        FTo = to;
    }

    // The rows of the chosen actions, day by day in date order and within a day in the day's
    // order. progress is told the actions done and the actions in all.
    QList<TExportRow> Rows(const std::function<void(int done, int total)> &progress = {}) const;

    // CSV: the fixed columns, then a value and a unit column for every value title in the order
    // the titles first occur. Rows end in CR LF.
    static QByteArray ToCsv(const QList<TExportRow> &rows);
    // JSON: an array of objects, one a line.
    static QByteArray ToJson(const QList<TExportRow> &rows);

private:
    const Diary &FDiary;
    TKindFilter FKind;
    TDateTime FFrom = -1e300;
    TDateTime FTo = 1e300;
};

// Appends Value as a JSON string literal (quoted and escaped) to Out.
void JsonString(QString &out, const QString &value);
