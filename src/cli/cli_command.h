#pragma once
// The commands of nuvik-cli. Each command knows its options, its help text and how to run;
// RunCli picks the command named by the first argument and turns errors into messages and
// exit codes.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "cli/cli_args.h"

class TCliCommand
{
public:
    virtual ~TCliCommand() = default;
    virtual QString Name() const = 0;
    // One line for the program's own help.
    virtual QString Summary() const = 0;
    // The whole help of the command.
    virtual QString Help() const = 0;
    virtual QList<TCliOption> Options() const = 0;
    // Runs the command; returns the exit code. Errors are raised: ECliUsageError for a wrong
    // command line, any other ENuvikError for wrong input.
    virtual int Run(const TCliArgs &args) = 0;
};

std::unique_ptr<TCliCommand> CreateInfoCommand();
std::unique_ptr<TCliCommand> CreateCheckCommand();
std::unique_ptr<TCliCommand> CreateExportCommand();
std::unique_ptr<TCliCommand> CreateSeriesCommand();
std::unique_ptr<TCliCommand> CreateTrackCommand();
std::unique_ptr<TCliCommand> CreateImportCommand();
std::unique_ptr<TCliCommand> CreateStatsCommand();
std::unique_ptr<TCliCommand> CreateRecordsCommand();
std::unique_ptr<TCliCommand> CreateMergeCommand();

// Runs the command line (without the program's name); returns the exit code.
int RunCli(const QStringList &args);

// The program's version text.
QString CliVersion();
