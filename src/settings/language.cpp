#include "settings/language.h"

#include "settings/app_data.h"
#include "settings/ini_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

namespace ProgramLanguage {

QString FromLocale(const QLocale &Locale)
{
    // The language of messages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) rather than that of
    // numbers: the first language the user reads.
    const QStringList languages = Locale.uiLanguages();
    const QString first = languages.isEmpty() ? Locale.name() : languages.first();
    return Normalize(first) == Japanese ? Japanese : English;
}

QString Normalize(const QString &Value)
{
    const QString v = Value.trimmed().toLower();
    if (v == QLatin1String("ja") || v.startsWith(QLatin1String("ja_")) || v.startsWith(QLatin1String("ja-")) ||
        v == QLatin1String("japanese"))
        return Japanese;
    if (v == QLatin1String("en") || v.startsWith(QLatin1String("en_")) || v.startsWith(QLatin1String("en-")) ||
        v == QLatin1String("english"))
        return English;
    return QString();
}

QString TakeSwitch(QStringList &Arguments)
{
    QString value;
    for (int i = 0; i < Arguments.size();) {
        const QString &arg = Arguments.at(i);
        if (arg == QLatin1String("--lang")) {
            if (i + 1 < Arguments.size()) {
                value = Arguments.at(i + 1);
                Arguments.remove(i, 2);
            } else {
                Arguments.removeAt(i);
            }
        } else if (arg.startsWith(QLatin1String("--lang="))) {
            value = arg.mid(7);
            Arguments.removeAt(i);
        } else {
            ++i;
        }
    }
    return value;
}

QString FromSettings(const QStringList &Arguments)
{
    TAppData appData;
    for (const QString &arg : Arguments)
        if ((arg.startsWith(QLatin1Char('-')) || arg.startsWith(QLatin1Char('/'))) &&
            arg.mid(1).toUpper().startsWith(QLatin1String("APPDATAFOLDER")))
            appData.SetIsAppDataFolder(true);
    try {
        TIniFile ini(appData.GetIniFileName());
        ini.Load();
        return ini.ReadString(QStringLiteral("Option"), QStringLiteral("Language"), QString());
    } catch (const std::exception &) {
        // An unreadable settings file is reported where the settings are read; here it only
        // means the system's locale decides.
        return QString();
    }
}

QString Choose(const QString &Switch, const QString &Setting, const QLocale &System)
{
    for (const QString &given : {Switch, Setting}) {
        const QString language = Normalize(given);
        if (!language.isEmpty())
            return language;
    }
    return FromLocale(System);
}

QLocale LocaleOf(const QString &Language)
{
    return Language == Japanese ? QLocale(QLocale::Japanese, QLocale::Japan)
                                : QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace ProgramLanguage

QString TLanguageTranslations::QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

TLanguageTranslations::TLanguageTranslations(QCoreApplication &App, const QString &Language, const QString &QtFolder)
    : FApp(App), FLanguage(ProgramLanguage::Normalize(Language))
{
    if (FLanguage.isEmpty())
        FLanguage = ProgramLanguage::Japanese;
    const QLocale locale = ProgramLanguage::LocaleOf(FLanguage);
    QLocale::setDefault(locale);
    // The program's texts are written in Japanese; other languages come from the
    // translations built into the program.
    if (FLanguage != ProgramLanguage::Japanese) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral(":/i18n/nuvik_") + FLanguage + QStringLiteral(".qm")) &&
            FApp.installTranslator(translator.get())) {
            FTranslators.push_back(std::move(translator));
            FProgramTranslated = true;
        }
    }
    // Qt's texts are written in English. "qt" is the catalogue of all of Qt's modules; it
    // loads the ones it is made of (qtbase among them) by itself.
    if (FLanguage != ProgramLanguage::English) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), QtFolder) &&
            FApp.installTranslator(translator.get())) {
            FTranslators.push_back(std::move(translator));
            FQtTranslated = true;
        }
    }
}

TLanguageTranslations::~TLanguageTranslations()
{
    for (const auto &translator : FTranslators)
        FApp.removeTranslator(translator.get());
    QLocale::setDefault(FPreviousLocale);
}
