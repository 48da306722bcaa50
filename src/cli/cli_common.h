#pragma once
// Pieces several commands share: the message texts' translation context, the kind named on
// the command line, dates of options and paths of linked files.
#include <QCoreApplication>
#include <QString>

#include "cli/cli_args.h"
#include "model/date_time.h"

class Diary;
class TActData;

// User-visible texts of the command-line program, translatable like those of the windows.
// CliTr::tr("...") is found by lupdate like the windows' tr().
struct CliTr
{
    Q_DECLARE_TR_FUNCTIONS(CliTr)
};

// The exactly n positional arguments of a command (at least n when atLeast is set); a usage
// error otherwise.
void RequirePositional(const TCliArgs &args, int n, bool atLeast = false);

// A date option ("yyyy-mm-dd" or "yyyy/mm/dd"); fallback when the option is absent. A date that
// cannot be read is a usage error.
TDateTime DateOption(const TCliArgs &args, const QString &name, TDateTime fallback);

// A choice among fixed words (for example --format csv|json); a usage error for any other.
QString ChoiceOption(const TCliArgs &args, const QString &name, const QStringList &choices,
                     const QString &fallback = QString());

// The category a command is given by name, as the category box offers them: a kind's display
// name selects that kind, any other text the user category of that name. "ユーザー", the user
// kind's own name, selects every user category.
class TKindFilter
{
public:
    TKindFilter() = default;
    explicit TKindFilter(const QString &name);
    bool IsSet() const { return FIsSet; }
    bool Matches(const TActData &act) const;

private:
    bool FIsSet = false;
    int FCode = 0;
    QString FUserCategory;
    bool FAllUser = false;
};

// A usage error when the output option names the diary itself: writing a table over the
// diary would lose it.
void RefuseOutputOverDiary(const TCliArgs &args, const QString &diaryFileName);

// Where a linked file is: a relative name counts from the diary's folder.
QString LinkedFilePath(const QString &diaryFileName, const QString &fileName);

// The kind named by --kind as the diary stores it ("User" is "ユーザー" there). A name that is
// neither a kind nor a user category of the diary would give figures that look like a kind
// without actions: a mistyped name is a usage error listing the names there are.
QString CheckedKindName(const Diary &diary, const QString &name);
