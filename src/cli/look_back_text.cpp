/*
 * Turns period totals and diary records into UTF-8 CSV or JSON. Helpers format each piece: dates
 * through DateTimeToQDate in ISO form, numbers through FloatToStr, and strings through JsonString
 * or CSV quoting. The stats writers check once whether the totals carry a value, then apply that
 * to the header, to each row and to each last-year block, so the columns line up. CSV lines end
 * with CRLF, and each JSON object starts on its own line.
 */
#include "look_back_text.h"

#include <QStringList>

#include "cli/action_export.h"
#include "model/category.h"
#include "model/num_text.h"
#include "model/shown_text.h"

namespace {
QString LookBackIsoDate(TDateTime date)
{
    return DateTimeToQDate(date).toString(Qt::ISODate);
}

QString LookBackNumber(Extended value)
{
    return FloatToStr(static_cast<double>(value));
}

QString JsonText(const QString &value)
{
    QString out;
    JsonString(out, value);
    return out;
}

QString CsvText(const QString &value)
{
    // A field is quoted only when it holds a comma, a double quote, CR or LF. For example, say
    // "hi" becomes "say ""hi""".
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n')) &&
        !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList FigureFields(const TPeriodFigures &f, bool hasValue)
{
    // The field order must match the header columns: count, distance, duration_hours, calories,
    // then value if present.
    QStringList fields{QString::number(f.Count), LookBackNumber(f.Distance), LookBackNumber(f.Hours), LookBackNumber(f.Calories)};
    if (hasValue)
        fields << LookBackNumber(f.Value);
    return fields;
}

QString FigureJson(const TPeriodFigures &f, bool hasValue)
{
    QString out = QStringLiteral("{\"count\":%1,\"distance\":%2,\"duration_hours\":%3,\"calories\":%4")
                      .arg(QString::number(f.Count), LookBackNumber(f.Distance), LookBackNumber(f.Hours), LookBackNumber(f.Calories));
    if (hasValue)
        out += QStringLiteral(",\"value\":") + LookBackNumber(f.Value);
    return out + QLatin1Char('}');
}
}

QString WeekDayName(int dayOfWeek)
{
    static const char *const names[] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
    // Qt numbers the days 1 = Monday to 7 = Sunday; any other number gives an empty string.
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QLatin1String(names[dayOfWeek - 1]) : QString();
}

QString EnglishKindName(int category)
{
    const QString name = EnglishName(CategoryName(category));
    // If there is no English name, the category's own name is used.
    return name.isEmpty() ? CategoryName(category) : name;
}

QByteArray StatsToCsv(const TPeriodTotals &totals)
{
    const bool hasValue = totals.HasValue();
    QStringList header{QStringLiteral("start"), QStringLiteral("end"), QStringLiteral("count"), QStringLiteral("distance"),
                       QStringLiteral("duration_hours"), QStringLiteral("calories")};
    if (hasValue)
        header << QStringLiteral("value");
    // The current flag sits between the period's own figures and the last-year figures.
    header << QStringLiteral("current");
    for (const QString &name : QStringList{QStringLiteral("count"), QStringLiteral("distance"),
                                           QStringLiteral("duration_hours"), QStringLiteral("calories")})
        header << QStringLiteral("last_year_") + name;
    if (hasValue)
        header << QStringLiteral("last_year_value");
    QString out = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const TPeriodRow &row : totals.Rows()) {
        QStringList fields{LookBackIsoDate(row.Start), LookBackIsoDate(row.Last)};
        fields << FigureFields(row.Figures, hasValue);
        fields << (row.IsCurrent ? QStringLiteral("1") : QStringLiteral("0"));
        if (row.HasLastYear) {
            fields << FigureFields(row.LastYear, hasValue);
        } else {
            // Rows without a previous year get blank cells so the column count still matches the
            // header. With a value column this gives 2 dates, 5 figures, 1 flag and 5 blanks, 13
            // fields for 13 header names.
            for (int k = 0; k < (hasValue ? 5 : 4); ++k)
                fields << QString();
        }
        out += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

QByteArray StatsToJson(const TPeriodTotals &totals, const TStatsHeader &header)
{
    const bool hasValue = totals.HasValue();
    QString out = QStringLiteral("{\"by\":%1,\"kind\":%2,\"week_start\":%3,\"distance_unit\":%4,\"periods\":[")
                      .arg(JsonText(header.By), JsonText(header.Kind), JsonText(header.WeekStart),
                           JsonText(header.DistanceUnit));
    // The first flag puts commas between objects, never after the last one.
    bool first = true;
    for (const TPeriodRow &row : totals.Rows()) {
        if (!first)
            out += QLatin1Char(',');
        first = false;
        // last_year is JSON null when the row has no previous year, and an object in the same form
        // as figures otherwise.
        out += QStringLiteral("\n{\"start\":%1,\"end\":%2,\"current\":%3,\"figures\":%4,\"last_year\":%5}")
                   .arg(JsonText(LookBackIsoDate(row.Start)), JsonText(LookBackIsoDate(row.Last)),
                        row.IsCurrent ? QStringLiteral("true") : QStringLiteral("false"),
                        FigureJson(row.Figures, hasValue),
                        row.HasLastYear ? FigureJson(row.LastYear, hasValue) : QStringLiteral("null"));
    }
    out += QStringLiteral("\n]}\n");
    return out.toUtf8();
}

QByteArray RecordsToCsv(const std::vector<TDiaryRecord> &records)
{
    QString out = QStringLiteral("kind,record,value,unit,date\r\n");
    for (const TDiaryRecord &r : records)
        out += QStringList{CsvText(EnglishKindName(r.Category)), r.Key(), LookBackNumber(r.Value), CsvText(r.Unit), LookBackIsoDate(r.Date)}
                   .join(QLatin1Char(',')) +
               QStringLiteral("\r\n");
    return out.toUtf8();
}

QByteArray RecordsToJson(const std::vector<TDiaryRecord> &records)
{
    QString out = QStringLiteral("[");
    bool first = true;
    for (const TDiaryRecord &r : records) {
        if (!first)
            out += QLatin1Char(',');
        first = false;
        // The value is written as a bare JSON number, while text fields pass through JsonText.
        out += QStringLiteral("\n{\"kind\":%1,\"record\":%2,\"value\":%3,\"unit\":%4,\"date\":%5}")
                   .arg(JsonText(EnglishKindName(r.Category)), JsonText(r.Key()), LookBackNumber(r.Value), JsonText(r.Unit),
                        JsonText(LookBackIsoDate(r.Date)));
    }
    out += QStringLiteral("\n]\n");
    return out.toUtf8();
}
