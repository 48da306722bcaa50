#pragma once
// The language the program speaks: Japanese (the texts in the source) or English (the
// translation embedded at build time). The command line's --lang wins over the setting
// Language in the Option section of Nuvik.ini, which wins over the system's locale: a
// Japanese locale gives Japanese, any other English. What is stored never depends on it.
#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QCoreApplication;
class QTranslator;

namespace ProgramLanguage {
inline const QString Japanese = QStringLiteral("ja");
inline const QString English = QStringLiteral("en");

// "ja" for a Japanese locale, "en" for any other.
QString FromLocale(const QLocale &Locale);
// "ja" or "en" for a value of --lang or of the setting ("ja", "en", "japanese", "english",
// "ja_JP", "en_US" ...); empty for anything else.
QString Normalize(const QString &Value);
// Takes "--lang X" or "--lang=X" out of Arguments and returns X (the last one given); empty
// when there is none. A "--lang" without a value is taken out too.
QString TakeSwitch(QStringList &Arguments);
// The setting Language in the Option section of the settings file Nuvik uses (the portable
// copy's or the user's; the user's when Arguments hold -APPDATAFOLDER).
QString FromSettings(const QStringList &Arguments);
// The first that names a language: the switch, the setting, the system locale.
QString Choose(const QString &Switch, const QString &Setting, const QLocale &System = QLocale::system());
// The locale of a language, for the names of months and days and the number format.
QLocale LocaleOf(const QString &Language);
} // namespace ProgramLanguage

// Installs the translations of a language into an application while it lives: the
// program's own (":/i18n/nuvik_en.qm" for English) and Qt's (standard buttons, file dialogs),
// and makes the language's locale the default. Missing translations leave the texts as they
// are; the program runs all the same.
class TLanguageTranslations
{
public:
    TLanguageTranslations(QCoreApplication &App, const QString &Language, const QString &QtFolder);
    ~TLanguageTranslations();
    TLanguageTranslations(const TLanguageTranslations &) = delete;
    TLanguageTranslations &operator=(const TLanguageTranslations &) = delete;

    // Where the system keeps Qt's translations.
    static QString QtTranslationsFolder();
    const QString &Language() const { return FLanguage; }
    // Whether Qt's own translations were found and installed.
    bool IsQtTranslated() const { return FQtTranslated; }
    // Whether the program's own texts are translated (false for Japanese, the source language).
    bool IsProgramTranslated() const { return FProgramTranslated; }

private:
    QCoreApplication &FApp;
    QString FLanguage;
    QLocale FPreviousLocale;
    bool FQtTranslated = false;
    bool FProgramTranslated = false;
    std::vector<std::unique_ptr<QTranslator>> FTranslators;
};
