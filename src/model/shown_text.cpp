/*
 * Translates the Japanese names the program stores into the current language and back. One table
 * pairs each such name with its fixed English name; it is marked with QT_TRANSLATE_NOOP so the
 * translation tools pick the names up, and EnglishNames turns it once into a lookup that both
 * decides which texts may be translated and answers EnglishName. The kind functions build on
 * ShownText and the category names, and the weather functions do the same over their own list of
 * six names.
 */
#include "model/shown_text.h"

#include "model/category.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// Every stored name that is shown translated, with its English name. The English names are
// fixed (formulas accept them in every language); translations/nuvik_en.ts gives the same.
struct TShownName
{
    const char *Stored;
    const char *English;
};
// A name listed twice would keep the English of its later row, since the lookup is filled in order
// with insert.
const TShownName ShownNames[] = {
    // Built-in kinds.
    {QT_TRANSLATE_NOOP("TShownText", "ユーザー"), "User"},
    {QT_TRANSLATE_NOOP("TShownText", "ジョギング"), "Jogging"},
    {QT_TRANSLATE_NOOP("TShownText", "ウォーキング"), "Walking"},
    {QT_TRANSLATE_NOOP("TShownText", "水泳"), "Swimming"},
    {QT_TRANSLATE_NOOP("TShownText", "自転車"), "Bicycle"},
    {QT_TRANSLATE_NOOP("TShownText", "釣り"), "Fishing"},
    {QT_TRANSLATE_NOOP("TShownText", "買い物"), "Shopping"},
    {QT_TRANSLATE_NOOP("TShownText", "体重"), "Weight"},
    {QT_TRANSLATE_NOOP("TShownText", "ファイル"), "Files"},
    {QT_TRANSLATE_NOOP("TShownText", "カロリー"), "Calories"},
    {QT_TRANSLATE_NOOP("TShownText", "交通機関"), "Transport"},
    {QT_TRANSLATE_NOOP("TShownText", "旅館・ホテル"), "Hotel"},
    {QT_TRANSLATE_NOOP("TShownText", "観光"), "Sightseeing"},
    {QT_TRANSLATE_NOOP("TShownText", "飲食店"), "Restaurant"},
    {QT_TRANSLATE_NOOP("TShownText", "スイーツ"), "Sweets"},
    {QT_TRANSLATE_NOOP("TShownText", "本"), "Book"},
    {QT_TRANSLATE_NOOP("TShownText", "血圧"), "Blood pressure"},
    // Record values ("体重" and "カロリー" are kinds above as well).
    {QT_TRANSLATE_NOOP("TShownText", "回数"), "Count"},
    {QT_TRANSLATE_NOOP("TShownText", "記録"), "Record"},
    {QT_TRANSLATE_NOOP("TShownText", "距離"), "Distance"},
    {QT_TRANSLATE_NOOP("TShownText", "速度"), "Speed"},
    {QT_TRANSLATE_NOOP("TShownText", "歩数"), "Steps"},
    {QT_TRANSLATE_NOOP("TShownText", "釣果"), "Catch"},
    {QT_TRANSLATE_NOOP("TShownText", "大きさ"), "Size"},
    {QT_TRANSLATE_NOOP("TShownText", "水温"), "Water temperature"},
    {QT_TRANSLATE_NOOP("TShownText", "最大血圧"), "Systolic"},
    {QT_TRANSLATE_NOOP("TShownText", "最低血圧"), "Diastolic"},
    {QT_TRANSLATE_NOOP("TShownText", "脈拍"), "Pulse"},
    // Default units.
    {QT_TRANSLATE_NOOP("TShownText", "回"), "times"},
    {QT_TRANSLATE_NOOP("TShownText", "歩"), "steps"},
    {QT_TRANSLATE_NOOP("TShownText", "匹"), "fish"},
    {QT_TRANSLATE_NOOP("TShownText", "軒"), "places"},
    {QT_TRANSLATE_NOOP("TShownText", "冊"), "books"},
    {QT_TRANSLATE_NOOP("TShownText", "円"), "yen"},
    {QT_TRANSLATE_NOOP("TShownText", "個"), "pieces"},
    {QT_TRANSLATE_NOOP("TShownText", "回/分"), "bpm"},
    // Wind directions.
    {QT_TRANSLATE_NOOP("TShownText", "北"), "N"},
    {QT_TRANSLATE_NOOP("TShownText", "北北東"), "NNE"},
    {QT_TRANSLATE_NOOP("TShownText", "北東"), "NE"},
    {QT_TRANSLATE_NOOP("TShownText", "東北東"), "ENE"},
    {QT_TRANSLATE_NOOP("TShownText", "東"), "E"},
    {QT_TRANSLATE_NOOP("TShownText", "東南東"), "ESE"},
    {QT_TRANSLATE_NOOP("TShownText", "南東"), "SE"},
    {QT_TRANSLATE_NOOP("TShownText", "南南東"), "SSE"},
    {QT_TRANSLATE_NOOP("TShownText", "南"), "S"},
    {QT_TRANSLATE_NOOP("TShownText", "南南西"), "SSW"},
    {QT_TRANSLATE_NOOP("TShownText", "南西"), "SW"},
    {QT_TRANSLATE_NOOP("TShownText", "西南西"), "WSW"},
    {QT_TRANSLATE_NOOP("TShownText", "西"), "W"},
    {QT_TRANSLATE_NOOP("TShownText", "西北西"), "WNW"},
    {QT_TRANSLATE_NOOP("TShownText", "北西"), "NW"},
    {QT_TRANSLATE_NOOP("TShownText", "北北西"), "NNW"},
    // Link kinds ("ファイル" is a kind above as well).
    {QT_TRANSLATE_NOOP("TShownText", "その他"), "Other"},
    {QT_TRANSLATE_NOOP("TShownText", "物"), "Thing"},
    {QT_TRANSLATE_NOOP("TShownText", "人"), "Person"},
    // Weathers offered.
    {QT_TRANSLATE_NOOP("TShownText", "晴れ"), "Sunny"},
    {QT_TRANSLATE_NOOP("TShownText", "曇り"), "Cloudy"},
    {QT_TRANSLATE_NOOP("TShownText", "雨"), "Rain"},
    {QT_TRANSLATE_NOOP("TShownText", "雪"), "Snow"},
    {QT_TRANSLATE_NOOP("TShownText", "快晴"), "Clear"},
    {QT_TRANSLATE_NOOP("TShownText", "霧"), "Fog"},
    // Days of the week.
    {QT_TRANSLATE_NOOP("TShownText", "月"), "Mon"},
    {QT_TRANSLATE_NOOP("TShownText", "火"), "Tue"},
    {QT_TRANSLATE_NOOP("TShownText", "水"), "Wed"},
    {QT_TRANSLATE_NOOP("TShownText", "木"), "Thu"},
    {QT_TRANSLATE_NOOP("TShownText", "金"), "Fri"},
    {QT_TRANSLATE_NOOP("TShownText", "土"), "Sat"},
    {QT_TRANSLATE_NOOP("TShownText", "日"), "Sun"},
};

const QHash<QString, QString> &EnglishNames()
{
    // Built on first use; C++ initialises a function-local static exactly once, even when several
    // threads call at the same time.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        for (const TShownName &n : ShownNames)
            h.insert(QString::fromUtf8(n.Stored), QString::fromUtf8(n.English));
        return h;
    }();
    return names;
}

} // namespace

QString ShownText(const QString &Text)
{
    // Only names in the table reach the translator, so any other text, such as a user's own kind
    // or unit, comes back unchanged; the context string must stay the same as the one in the table
    // for the translation to be found.
    if (Text.isEmpty() || !EnglishNames().contains(Text))
        return Text;
    return QCoreApplication::translate("TShownText", Text.toUtf8().constData());
}

QString ShownCategoryName(int Code)
{
    return ShownText(CategoryName(Code));
}

QString ShownCategoryText(const QString &Text)
{
    return IsCategoryName(Text) ? ShownText(Text) : Text;
}

int ShownCategoryCode(const QString &Text)
{
    // Tries each built-in kind in code order and returns the first whose translated name matches,
    // e.g. "jogging" finds the kind shown as "Jogging" in English.
    for (int code = 0; code < CategoryCount; ++code) {
        // Only a translated name: in Japanese, "Jogging" may be a user's own kind.
        const QString stored = CategoryName(code);
        const QString shown = ShownText(stored);
        if (shown != stored && Text.compare(shown, Qt::CaseInsensitive) == 0)
            return code;
    }
    return -1;
}

QString StoredCategoryText(const QString &Text)
{
    // Text that already is a built-in kind's stored name passes unchanged; otherwise a translated
    // name is turned back into the stored one, and any other text is taken as a user kind's own
    // name.
    if (IsCategoryName(Text))
        return Text;
    const int code = ShownCategoryCode(Text);
    return code >= 0 ? CategoryName(code) : Text;
}

QString EnglishName(const QString &Text)
{
    // value() gives an empty string for any text outside the table.
    return EnglishNames().value(Text);
}

namespace {
// The same six names as the table's weather rows; each needs its row there, or ShownText leaves it
// untranslated.
const char *const WeatherNames[] = {"晴れ", "曇り", "雨", "雪", "快晴", "霧"};
}

QStringList ShownWeatherNames()
{
    QStringList names;
    for (const char *name : WeatherNames)
        names << ShownText(QString::fromUtf8(name));
    return names;
}

QString StoredWeather(const QString &Text)
{
    // Compares exactly, case included, unlike ShownCategoryCode; Japanese typed while another
    // language is shown falls through and comes back as typed, which already is the stored form.
    for (const char *name : WeatherNames) {
        const QString stored = QString::fromUtf8(name);
        if (Text == ShownText(stored))
            return stored;
    }
    return Text;
}
