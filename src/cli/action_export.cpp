/*
 * Turns the diary's actions of a date range and kind into export rows, then writes those rows as
 * CSV or JSON. Rows collects the days inside the range and orders them by date. It then builds one
 * row per matching action, holding its times, kind, place and visible values. ToCsv and ToJson
 * only format rows, so both outputs come from a single pass over the diary. JsonString has
 * external linkage, unlike the helpers around it.
 */
#include "action_export.h"

#include <algorithm>

#include "file/diary_xml.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/diary.h"
#include "model/num_text.h"
#include "model/record_values.h"
#include "model/shown_text.h"

#include <QCoreApplication>

namespace {
// A coordinate in the general number form, through the diary writer's fast formatter: a long
// diary has tens of thousands of them.
QString CoordinateText(Extended value)
{
    char buf[64];
    // n is taken as the number of characters written into buf.
    const int n = TDiaryXmlWriter::FormatFloat(value, buf);
    return QString::fromLatin1(buf, n);
}

// "Blood pressure" as "blood_pressure": an identifier a program can rely on in every language.
QString IdOf(const QString &stored)
{
    QString id = EnglishName(stored).toLower();
    id.replace(QLatin1Char(' '), QLatin1Char('_'));
    return id;
}

QString IsoDate(TDateTime date)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    // Year padded to four digits, month and day to two, with zeros.
    return QStringLiteral("%1-%2-%3").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

// A CSV field: quoted when it holds a separator, a quote or a line break, quotes doubled.
void CsvField(QString &out, const QString &value)
{
    const bool quoted = std::any_of(value.cbegin(), value.cend(), [](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
    if (!quoted) {
        out += value;
        return;
    }
    out += QLatin1Char('"');
    for (const QChar c : value) {
        // Each quote inside is written twice, so a"b becomes "a""b".
        if (c == QLatin1Char('"'))
            out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
}

void CsvLine(QString &out, const QStringList &fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        CsvField(out, fields[i]);
    }
    // Every record ends with CR LF; line breaks inside a quoted field stay as they are.
    out += QStringLiteral("\r\n");
}

} // namespace

void JsonString(QString &out, const QString &value)
{
    out += QLatin1Char('"');
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
}

namespace {

// A shown value as a JSON number, or null when it shows nothing (a speed without a duration)
// or is no number JSON can hold.
bool IsJsonNumber(const QString &text)
{
    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?
    const QChar *p = text.cbegin();
    const QChar *end = text.cend();
    auto digits = [&]() {
        const QChar *start = p;
        while (p < end && p->isDigit() && p->unicode() < 128)
            ++p;
        return p - start;
    };
    if (p < end && *p == QLatin1Char('-'))
        ++p;
    const QChar *intStart = p;
    const auto intDigits = digits();
    // A leading zero is allowed only as the whole integer part: "0.5" passes and "05" does not. No
    // digits, as in an empty text or a lone "-", also fails.
    if (intDigits == 0 || (intDigits > 1 && *intStart == QLatin1Char('0')))
        return false;
    if (p < end && *p == QLatin1Char('.')) {
        ++p;
        if (digits() == 0)
            return false;
    }
    if (p < end && (*p == QLatin1Char('e') || *p == QLatin1Char('E'))) {
        ++p;
        if (p < end && (*p == QLatin1Char('-') || *p == QLatin1Char('+')))
            ++p;
        if (digits() == 0)
            return false;
    }
    // Anything left over, such as a unit or a comma decimal, makes the text no JSON number.
    return p == end;
}

void JsonNumber(QString &out, const QString &text)
{
    out += IsJsonNumber(text) ? text : QStringLiteral("null");
}

void JsonPosition(QString &out, const TExportRow &row, Extended value)
{
    // Without a position both coordinates go out as null, since the empty text is no JSON number.
    JsonNumber(out, row.HasPosition ? CoordinateText(value) : QString());
}
}

QList<TExportRow> TActionExport::Rows(const std::function<void(int, int)> &progress) const
{
    // The program keeps its days in date order; a file edited by hand may not, and days of one
    // date keep their stored order.
    QList<const TDayData *> days;
    int total = 0;
    for (const TDayData *day : FDiary.DayDataList())
        if (day->DateData() >= FFrom && day->DateData() <= FTo) {
            days << day;
            // total counts every action of the chosen days before the kind filter, so progress
            // always runs up to total, however few rows match.
            total += day->ActDataList()->Count();
        }
    // A stable sort keeps days of one date in their stored order.
    std::stable_sort(days.begin(), days.end(),
                     [](const TDayData *a, const TDayData *b) { return a->DateData() < b->DateData(); });

    QList<TExportRow> rows;
    int done = 0;
    for (const TDayData *day : days) {
        for (const TActData *act : *day->ActDataList()) {
            // Reports every 256 actions, counted before the kind filter, and once more at the end
            // with done equal to total.
            if (progress && done % 256 == 0)
                progress(done, total);
            ++done;
            if (!FKind.Matches(*act))
                continue;
            const TCategoryInfo *info = FDiary.CategoryInfo(act->Category());
            const TRecordData *record = act->RecordData();
            TExportRow row;
            row.Date = day->DateData();
            // A time never entered (a weight without one) is null, not 00:00.
            if (info && IsCategoryColumnVisible(act->Category(), *info, 0) && HasEnteredTime(*act, info)) {
                row.StartTime = record->TimeStr();
                // Only a time record has an end time. Other records leave EndTime empty, which is
                // an empty CSV field and a JSON null.
                if (const auto *time = dynamic_cast<const TTimeRecord *>(record))
                    row.EndTime = time->EndTimeStr();
            }
            row.Kind = ShownCategoryText(act->CategoryStr());
            // The user category gets the fixed id "user"; other kinds get the id of their category
            // name.
            row.KindId = act->Category() == ctUserCategory ? QStringLiteral("user") : IdOf(CategoryName(act->Category()));
            row.Title = act->Title();
            row.PlaceName = act->Place()->Title();
            row.Address = act->Place()->Address();
            row.Latitude = act->Place()->Latitude();
            row.Longitude = act->Place()->Longitude();
            // 0,0 counts as no position, so coordinates are exported only when either one is
            // non-zero.
            row.HasPosition = row.Latitude != 0 || row.Longitude != 0;
            row.Memo = act->Memo();
            // The values the category search window shows: every indication kind after the
            // count that the category's settings do not hide.
            for (int kind = 1; kind < record->RecordNumber(); ++kind)
                if (!info || IsCategoryColumnVisible(act->Category(), *info, kind))
                    row.Values.append({ShownText(record->ViewTitleFor(kind)), record->ViewDataStrFor(kind),
                                       ShownText(record->ViewTaniFor(kind)), IdOf(record->ViewTitleFor(kind))});
            // Without category info, every value after the count is kept.
            rows.append(std::move(row));
        }
    }
    if (progress)
        progress(done, total);
    return rows;
}

QByteArray TActionExport::ToCsv(const QList<TExportRow> &rows)
{
    // A handful of titles at most: a look-up along the list costs less than hashing each one.
    QStringList titles;
    // Titles in order of first appearance across all rows; each one gets a value column and a unit
    // column.
    for (const TExportRow &row : rows)
        for (const TExportValue &v : row.Values)
            if (!titles.contains(v.Title))
                titles << v.Title;

    QString out;
    // The header speaks the program's language, like the names in the rows.
    QStringList header{QCoreApplication::translate("TActionExport", "日付"), QCoreApplication::translate("TActionExport", "開始時刻"), QCoreApplication::translate("TActionExport", "終了時刻"), QCoreApplication::translate("TActionExport", "カテゴリ"), QCoreApplication::translate("TActionExport", "タイトル"),
                       QCoreApplication::translate("TActionExport", "場所"), QCoreApplication::translate("TActionExport", "住所"), QCoreApplication::translate("TActionExport", "緯度"), QCoreApplication::translate("TActionExport", "経度"), QCoreApplication::translate("TActionExport", "メモ")};
    // 10 fixed columns, so value columns start at index 10.
    const int fixed = static_cast<int>(header.size());
    for (const QString &title : titles)
        header << title << QCoreApplication::translate("TActionExport", "%1 単位").arg(title);
    CsvLine(out, header);

    // The dateText.isEmpty() test makes the first row format its date, whatever lastDate holds.
    TDateTime lastDate = -1;
    QString dateText;
    for (const TExportRow &row : rows) {
        // The rows of one day follow each other.
        if (row.Date != lastDate || dateText.isEmpty()) {
            lastDate = row.Date;
            dateText = IsoDate(row.Date);
        }
        QStringList fields{dateText, row.StartTime, row.EndTime, row.Kind, row.Title,
                           row.PlaceName, row.Address,
                           row.HasPosition ? CoordinateText(row.Latitude) : QString(),
                           row.HasPosition ? CoordinateText(row.Longitude) : QString(),
                           row.Memo.join(QStringLiteral("\r\n"))};
        // Resizing fills the value columns with empty strings, so a row without a title leaves
        // both cells empty. The column is 10 + 2 * index: the second title goes to 12 and its unit
        // to 13. A second value with the same title in one row overwrites the first.
        fields.resize(fixed + 2 * titles.size());
        for (const TExportValue &v : row.Values) {
            const int column = fixed + 2 * static_cast<int>(titles.indexOf(v.Title));
            fields[column] = v.Value;
            fields[column + 1] = v.Unit;
        }
        CsvLine(out, fields);
    }
    // Memo lines joined with CR LF put the field in quotes through CsvField.
    return out.toUtf8();
}

QByteArray TActionExport::ToJson(const QList<TExportRow> &rows)
{
    QString out = QStringLiteral("[");
    TDateTime lastDate = -1;
    QString dateText;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TExportRow &row = rows[i];
        if (row.Date != lastDate || dateText.isEmpty()) {
            lastDate = row.Date;
            dateText = IsoDate(row.Date);
        }
        // The comma comes before every object but the first, so there is no trailing comma and
        // each object starts a line.
        out += i == 0 ? QStringLiteral("\n{\"date\":") : QStringLiteral(",\n{\"date\":");
        JsonString(out, dateText);
        out += QStringLiteral(",\"start\":");
        // An empty start time, one never entered, is null.
        if (row.StartTime.isEmpty())
            out += QStringLiteral("null");
        else
            JsonString(out, row.StartTime);
        out += QStringLiteral(",\"end\":");
        if (row.EndTime.isEmpty())
            out += QStringLiteral("null");
        else
            JsonString(out, row.EndTime);
        out += QStringLiteral(",\"kind\":");
        JsonString(out, row.Kind);
        out += QStringLiteral(",\"kind_id\":");
        JsonString(out, row.KindId);
        out += QStringLiteral(",\"title\":");
        JsonString(out, row.Title);
        out += QStringLiteral(",\"place\":{\"name\":");
        JsonString(out, row.PlaceName);
        out += QStringLiteral(",\"address\":");
        JsonString(out, row.Address);
        out += QStringLiteral(",\"latitude\":");
        JsonPosition(out, row, row.Latitude);
        out += QStringLiteral(",\"longitude\":");
        JsonPosition(out, row, row.Longitude);
        out += QStringLiteral("},\"records\":[");
        for (qsizetype k = 0; k < row.Values.size(); ++k) {
            const TExportValue &v = row.Values[k];
            out += k == 0 ? QStringLiteral("{\"title\":") : QStringLiteral(",{\"title\":");
            JsonString(out, v.Title);
            // A user kind's value "Record" has an identifier too; a title without one has none.
            out += QStringLiteral(",\"id\":");
            // An empty id is written as null, not as an empty string.
            if (v.Id.isEmpty())
                out += QStringLiteral("null");
            else
                JsonString(out, v.Id);
            out += QStringLiteral(",\"value\":");
            // The shown value text goes out as a number, or as null when it is not a JSON number.
            JsonNumber(out, v.Value);
            out += QStringLiteral(",\"unit\":");
            JsonString(out, v.Unit);
            out += QLatin1Char('}');
        }
        out += QStringLiteral("],\"memo\":");
        // The memo lines become one JSON string joined with \n.
        JsonString(out, row.Memo.join(QLatin1Char('\n')));
        out += QLatin1Char('}');
    }
    // An empty list gives "[]" and a newline.
    out += rows.isEmpty() ? QStringLiteral("]\n") : QStringLiteral("\n]\n");
    return out.toUtf8();
}
