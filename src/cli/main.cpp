// nuvik-cli: the diary and GPS files from a shell, on the core alone (no windows).
#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

#include "cli/cli_command.h"
#include "model/heap_pages.h"
#include "settings/language.h"

namespace {
// Whether the command lays out pages (a PDF or HTML yearbook): fonts and painting need a
// QGuiApplication. It runs on the offscreen platform, so no display is ever needed; every other
// command keeps the lighter QCoreApplication.
bool PaintsPages(int argc, char **argv)
{
    bool exporting = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "export")
            exporting = true;
        const bool pageFormat = arg == "--format=pdf" || arg == "--format=html"
                                || ((arg == "pdf" || arg == "html") && i > 1 && QByteArray(argv[i - 1]) == "--format");
        if (exporting && pageFormat)
            return true;
    }
    return false;
}
}

int main(int argc, char **argv)
{
    UseLargeHeapPages();
    std::unique_ptr<QCoreApplication> app;
    if (PaintsPages(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("nuvik-cli"));
    // The messages speak the language of --lang (anywhere on the line), the setting or the locale.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString languageSwitch = ProgramLanguage::TakeSwitch(arguments);
    const TLanguageTranslations language(*app, ProgramLanguage::Choose(languageSwitch, ProgramLanguage::FromSettings(arguments)),
                                         TLanguageTranslations::QtTranslationsFolder());
    return RunCli(arguments);
}
