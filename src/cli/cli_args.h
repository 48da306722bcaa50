#pragma once
// The arguments of one command: options ("--name value", "--name=value", "-o value", flags)
// and the positional arguments in order. Anything the command does not know is a usage error.
#include <QList>
#include <QString>
#include <QStringList>

#include "cli/cli_error.h"

struct TCliOption
{
    // The long name without its dashes ("format").
    QString Name;
    // A one-letter name without its dash ("o"), or empty.
    QString Short;
    // Whether the option takes a value.
    bool HasValue = false;
};

class TCliArgs
{
public:
    // Raises ECliUsageError for an unknown option, an option without its value, or a value
    // given to a flag. "--help" and "-h" are known to every command; "--" ends the options.
    TCliArgs(const QStringList &args, const QList<TCliOption> &options);

    bool IsSet(const QString &name) const;
    // The value of an option; the last one counts when it is given twice. Empty when absent.
    QString Value(const QString &name) const;
    const QStringList &Positional() const { return FPositional; }
    bool IsHelp() const { return FHelp; }

private:
    const TCliOption *Find(const QString &name, bool isShort) const;

    QList<TCliOption> FOptions;
    QList<QPair<QString, QString>> FValues;
    QStringList FPositional;
    bool FHelp = false;
};
