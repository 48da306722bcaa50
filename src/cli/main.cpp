// nuvik-cli: the diary and GPS files from a shell, on the core alone (no windows).
#include <QCoreApplication>

#include "cli/cli_command.h"
#include "model/heap_pages.h"
#include "settings/language.h"

int main(int argc, char **argv)
{
    UseLargeHeapPages();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nuvik-cli"));
    // The messages speak the language of --lang (anywhere on the line), the setting or the locale.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString languageSwitch = ProgramLanguage::TakeSwitch(arguments);
    const TLanguageTranslations language(app, ProgramLanguage::Choose(languageSwitch, ProgramLanguage::FromSettings(arguments)),
                                         TLanguageTranslations::QtTranslationsFolder());
    return RunCli(arguments);
}
