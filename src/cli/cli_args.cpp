/*
 * Splits one command's arguments into positional names, option values and the help flag in a
 * single left-to-right pass in the constructor; the query methods then only read what that pass
 * stored. Options are matched by long or one-letter name against the list the command gave, and
 * every occurrence is kept in order, so Value can let the last one win while IsSet only asks
 * whether any occurred.
 */
#include "cli_args.h"

#include "cli/cli_common.h"

TCliArgs::TCliArgs(const QStringList &args, const QList<TCliOption> &options) : FOptions(options)
{
    bool optionsEnded = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // "-" alone is a name (standard input or output), not an option.
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            FPositional << arg;
            continue;
        }
        // After "--", every later argument is positional even when it begins with a dash, so "--
        // -x" keeps "-x" as a name.
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            FHelp = true;
            continue;
        }
        const bool isLong = arg.startsWith(QLatin1String("--"));
        // A short option is looked up whole after its one dash, and "=" is split off only for long
        // ones: "-ov" is looked up as the short name "ov", and "-o=x" is an unknown option.
        QString name = arg.mid(isLong ? 2 : 1);
        QString value;
        bool hasInlineValue = false;
        if (isLong) {
            const qsizetype eq = name.indexOf(QLatin1Char('='));
            if (eq >= 0) {
                value = name.mid(eq + 1);
                name = name.left(eq);
                hasInlineValue = true;
            }
        }
        const TCliOption *option = Find(name, !isLong);
        if (!option)
            throw ECliUsageError(CliTr::tr("不明なオプションです: %1").arg(arg));
        if (!option->HasValue) {
            if (hasInlineValue)
                throw ECliUsageError(CliTr::tr("オプション --%1 は値をとりません").arg(option->Name));
            FValues.append({option->Name, QString()});
            continue;
        }
        // Without "=", the next argument is taken as the value whatever it looks like: "--format
        // --help" takes "--help" as the format.
        if (!hasInlineValue) {
            if (i + 1 >= args.size())
                throw ECliUsageError(CliTr::tr("オプション %1 に値がありません").arg(arg));
            value = args[++i];
        }
        FValues.append({option->Name, value});
    }
}

const TCliOption *TCliArgs::Find(const QString &name, bool isShort) const
{
    for (const TCliOption &o : FOptions)
        if (isShort ? (!o.Short.isEmpty() && o.Short == name) : o.Name == name)
            return &o;
    return nullptr;
}

bool TCliArgs::IsSet(const QString &name) const
{
    for (const auto &v : FValues)
        if (v.first == name)
            return true;
    return false;
}

QString TCliArgs::Value(const QString &name) const
{
    // Searching from the end makes the last occurrence win. A flag's stored value is empty, so
    // Value cannot tell a set flag from an absent option; IsSet is the test for that.
    for (qsizetype i = FValues.size() - 1; i >= 0; --i)
        if (FValues[i].first == name)
            return FValues[i].second;
    return QString();
}
