/*
 * Dispatches the command line to one of the commands and maps every outcome to an exit code. Help
 * and version requests print to standard output and finish; unknown command names and usage errors
 * go to standard error with a hint to the help; errors raised while parsing or running a command
 * become one-line messages. Commands builds a fresh list of command objects on each call, so the
 * program help, "help COMMAND" and the dispatch each create their own.
 */
#include "cli_command.h"

#include <exception>
#include <vector>

#include "cli/cli_common.h"
#include "cli/cli_error.h"
#include "cli/cli_output.h"
#include "nuvik_version.h"

namespace {
// The order here is the order the program help lists the commands in, and when two commands share
// a name only the first would ever run.
std::vector<std::unique_ptr<TCliCommand>> Commands()
{
    std::vector<std::unique_ptr<TCliCommand>> list;
    list.push_back(CreateInfoCommand());
    list.push_back(CreateCheckCommand());
    list.push_back(CreateExportCommand());
    list.push_back(CreateSeriesCommand());
    list.push_back(CreateTrackCommand());
    list.push_back(CreateImportCommand());
    list.push_back(CreateStatsCommand());
    list.push_back(CreateRecordsCommand());
    list.push_back(CreateMergeCommand());
    return list;
}

QString ProgramHelp()
{
    QString text = CliTr::tr("使い方: nuvik-cli COMMAND [OPTION]... ARGUMENT...\n"
                         "\n"
                         "Nuvik の日記ファイル (.nvk) と GPS ファイルをコマンドラインで扱います。\n"
                         "\n"
                         "コマンド:\n");
    for (const auto &command : Commands())
        text += QStringLiteral("  %1  %2\n").arg(command->Name(), -7).arg(command->Summary());
    text += CliTr::tr("\n"
                  "各コマンドの説明: nuvik-cli COMMAND --help\n"
                  "どのコマンドにも: --lang ja|en  表示の言語 (既定は設定またはロケール)\n"
                  "\n"
                  "終了コード: 0 完了、1 入力の誤り (ファイル・行・要素を示します)、2 使い方の誤り\n");
    return text;
}

// A message on standard error. The core's messages may break their lines with CR LF (as a
// message box shows them); here they keep to one line, so that each error is one line to read
// or search. A usage error's hint to the help stays on a line of its own.
void Report(const QString &message, const QString &hint = QString())
{
    QString text = message.trimmed();
    // CR LF is replaced before lone LF: the other order would turn "\r\n" into "\r " and leave a
    // stray CR in the line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text = QStringLiteral("nuvik-cli: ") + text + QLatin1Char('\n');
    if (!hint.isEmpty())
        text += hint + QLatin1Char('\n');
    PrintErr(text);
}
}

QString CliVersion()
{
    return QStringLiteral("nuvik-cli " NUVIK_PROGRAM_VERSION "\n");
}

int RunCli(const QStringList &args)
{
    // No arguments at all prints the program help to standard error as a usage error, unlike an
    // explicit --help, which goes to standard output and counts as done.
    if (args.isEmpty()) {
        PrintErr(ProgramHelp());
        return ceUsageError;
    }
    const QString &name = args.first();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        // "help" followed by a name shows that command's help; "help" alone, and --help or -h with
        // anything after them, show the program help.
        if (name == QLatin1String("help") && args.size() > 1) {
            for (const auto &command : Commands())
                if (command->Name() == args[1]) {
                    PrintOut(command->Help());
                    return ceDone;
                }
            Report(CliTr::tr("不明なコマンドです: %1").arg(args[1]), CliTr::tr("コマンドの一覧は nuvik-cli --help を見てください"));
            return ceUsageError;
        }
        PrintOut(ProgramHelp());
        return ceDone;
    }
    if (name == QLatin1String("--version")) {
        PrintOut(CliVersion());
        return ceDone;
    }

    for (const auto &command : Commands()) {
        if (command->Name() != name)
            continue;
        try {
            // Parsing inside the try lets a bad option reach the usage-error handler. --help is
            // honoured only once the whole line has parsed, so "--help --bogus" still fails as a
            // usage error.
            const TCliArgs commandArgs(args.mid(1), command->Options());
            if (commandArgs.IsHelp()) {
                PrintOut(command->Help());
                return ceDone;
            }
            return command->Run(commandArgs);
        } catch (const ECliUsageError &e) {
            Report(e.Message(), CliTr::tr("使い方は nuvik-cli %1 --help を見てください").arg(name));
            return ceUsageError;
        } catch (const ENuvikError &e) {
            Report(e.Message());
            return ceInputError;
        } catch (const std::bad_alloc &) {
            Report(CliTr::tr("メモリが足りません"));
            return ceInputError;
        } catch (const std::exception &e) {
            Report(QString::fromLocal8Bit(e.what()));
            return ceInputError;
        }
    }
    // Reached only when no command has the name; a command that is found always returns from
    // inside the loop, normally or through a handler.
    Report(CliTr::tr("不明なコマンドです: %1").arg(name), CliTr::tr("コマンドの一覧は nuvik-cli --help を見てください"));
    return ceUsageError;
}
