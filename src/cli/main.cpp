// nuvik-cli: the diary and GPS files from a shell, on the core alone (no windows).
#include <QCoreApplication>

#include "cli/cli_command.h"
#include "model/heap_pages.h"

int main(int argc, char **argv)
{
    UseLargeHeapPages();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nuvik-cli"));
    return RunCli(QCoreApplication::arguments().mid(1));
}
