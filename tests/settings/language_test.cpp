// The language the program speaks: --lang over the setting over the locale, and the English
// translation built into the program.
#include "settings/language.h"

#include "model/category.h"
#include "model/shown_text.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(ProgramLanguageChoice, SwitchOverSettingOverLocale)
{
    const QLocale japan(QLocale::Japanese, QLocale::Japan);
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct
    {
        const char *Switch;
        const char *Setting;
        QLocale System;
        const char *Expected;
    } cases[] = {
        {"", "", japan, "ja"},
        {"", "", german, "en"},
        {"", "", QLocale(QLocale::English, QLocale::UnitedKingdom), "en"},
        {"", "en", japan, "en"},
        {"", "ja", german, "ja"},
        {"ja", "en", german, "ja"},
        {"en", "ja", japan, "en"},
        {"EN_us", "", japan, "en"},
        {"Japanese", "", german, "ja"},
        // What names no language is passed over.
        {"fr", "ja", german, "ja"},
        {"", "klingon", japan, "ja"},
        {"xx", "yy", german, "en"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Switch) + " / " + c.Setting);
        EXPECT_EQ(ProgramLanguage::Choose(QString::fromUtf8(c.Switch), QString::fromUtf8(c.Setting), c.System),
                  QString::fromUtf8(c.Expected));
    }
}

TEST(ProgramLanguageChoice, SwitchIsTakenOutOfTheArguments)
{
    QStringList args{"diary.nvk", "--lang", "en", "-APPDATAFOLDER"};
    EXPECT_EQ(ProgramLanguage::TakeSwitch(args), "en");
    EXPECT_EQ(args, (QStringList{"diary.nvk", "-APPDATAFOLDER"}));

    args = {"--lang=ja", "info", "d.nvk", "--lang", "en"};
    EXPECT_EQ(ProgramLanguage::TakeSwitch(args), "en");
    EXPECT_EQ(args, (QStringList{"info", "d.nvk"}));

    // A switch without its value is taken out and chooses nothing.
    args = {"d.nvk", "--lang"};
    EXPECT_EQ(ProgramLanguage::TakeSwitch(args), QString());
    EXPECT_EQ(args, QStringList{"d.nvk"});

    args = {"d.nvk", "--language", "x"};
    EXPECT_EQ(ProgramLanguage::TakeSwitch(args), QString());
    EXPECT_EQ(args.size(), 3);
}

TEST(ProgramLanguageTranslations, EnglishIsBuiltInAndGoesAwayAgain)
{
    const QString japanese = QCoreApplication::translate("TMainForm", "ヌビク");
    EXPECT_EQ(japanese, QStringLiteral("ヌビク"));
    EXPECT_EQ(ShownCategoryName(1), QStringLiteral("ジョギング"));
    {
        const TLanguageTranslations english(*QCoreApplication::instance(), QStringLiteral("en"),
                                            TLanguageTranslations::QtTranslationsFolder());
        ASSERT_TRUE(english.IsProgramTranslated());
        EXPECT_FALSE(english.IsQtTranslated()); // Qt speaks English by itself
        EXPECT_EQ(QCoreApplication::translate("TMainForm", "ヌビク"), QStringLiteral("Nuvik"));
        EXPECT_EQ(QLocale().language(), QLocale::English);
        // Built-in names: shown in English, stored in Japanese, found by either.
        EXPECT_EQ(ShownCategoryName(1), QStringLiteral("Jogging"));
        EXPECT_EQ(StoredCategoryText(QStringLiteral("Jogging")), QStringLiteral("ジョギング"));
        EXPECT_EQ(StoredCategoryText(QStringLiteral("ヨガ")), QStringLiteral("ヨガ"));
        EXPECT_EQ(GetCategoryType(QStringLiteral("Blood pressure")), ctBloodPressure);
        EXPECT_EQ(StoredWeather(QStringLiteral("Sunny")), QStringLiteral("晴れ"));
        EXPECT_EQ(ShownText(QStringLiteral("回/分")), QStringLiteral("bpm"));
        // Every translated name matches the fixed English name formulas accept.
        for (int code = 0; code < CategoryCount; ++code)
            EXPECT_EQ(ShownCategoryName(code), EnglishName(CategoryName(code)));
    }
    EXPECT_EQ(QCoreApplication::translate("TMainForm", "ヌビク"), QStringLiteral("ヌビク"));
    EXPECT_EQ(ShownCategoryName(1), QStringLiteral("ジョギング"));
    // In Japanese an English word is a user's own kind.
    EXPECT_EQ(StoredCategoryText(QStringLiteral("Jogging")), QStringLiteral("Jogging"));
    EXPECT_EQ(GetCategoryType(QStringLiteral("Jogging")), ctUserCategory);
}
