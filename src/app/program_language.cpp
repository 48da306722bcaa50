#include "app/program_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString TProgramLanguage::QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

TProgramLanguage::TProgramLanguage(QCoreApplication &App, const QString &Folder) : FApp(App)
{
    QLocale::setDefault(Locale());
    // "qt" is the catalogue of all of Qt's modules; it loads the ones it is made of (qtbase
    // among them) by itself.
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(Locale(), QStringLiteral("qt"), QStringLiteral("_"), Folder) &&
        FApp.installTranslator(translator.get()))
        FTranslators.push_back(std::move(translator));
}

TProgramLanguage::~TProgramLanguage()
{
    for (const auto &translator : FTranslators)
        FApp.removeTranslator(translator.get());
    QLocale::setDefault(FPreviousLocale);
}
