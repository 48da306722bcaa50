/*
 * Helpers that commands call while reading their arguments and resolving file paths: each checks
 * one piece of the command line and either returns the value to use or raises ECliUsageError with
 * a message naming the bad input. TKindFilter is built once from a kind name and then tested
 * against each action, while CheckedKindName checks such a name against the kinds and the diary's
 * own user categories.
 */
#include "cli_common.h"

#include <QDir>
#include <QFileInfo>

#include "cli/cli_error.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/diary.h"
#include "model/shown_text.h"

void RequirePositional(const TCliArgs &args, int n, bool atLeast)
{
    const int count = static_cast<int>(args.Positional().size());
    if (count < n)
        throw ECliUsageError(CliTr::tr("引数が足りません"));
    // The extra argument named is the first one beyond n: with n = 1 and "a b c", the message
    // names "b".
    if (!atLeast && count > n)
        throw ECliUsageError(CliTr::tr("余分な引数があります: %1").arg(args.Positional().at(n)));
}

TDateTime DateOption(const TCliArgs &args, const QString &name, TDateTime fallback)
{
    if (!args.IsSet(name))
        return fallback;
    TDateTime value = 0;
    if (!TryStrToDate(args.Value(name), value))
        throw ECliUsageError(CliTr::tr("--%1 の日付が読めません: %2 (yyyy-mm-dd の形で指定してください)")
                                 .arg(name, args.Value(name)));
    return value;
}

QString ChoiceOption(const TCliArgs &args, const QString &name, const QStringList &choices, const QString &fallback)
{
    if (!args.IsSet(name)) {
        // An empty fallback makes the option required, so leaving it out is a usage error listing
        // the choices; a value outside the choices lists them and echoes what was given.
        if (fallback.isEmpty())
            throw ECliUsageError(CliTr::tr("--%1 がありません (%2)").arg(name, choices.join(QLatin1Char('|'))));
        return fallback;
    }
    const QString value = args.Value(name);
    if (!choices.contains(value))
        throw ECliUsageError(CliTr::tr("--%1 は %2 のどれかです: %3").arg(name, choices.join(QLatin1Char('|')), value));
    return value;
}

TKindFilter::TKindFilter(const QString &name) : FIsSet(true)
{
    // A name that is no kind's name yields ctUserCategory. FAllUser is set only when the name's
    // stored form is the user kind's own name, so every user category matches; otherwise an action
    // matches only when its user category equals name exactly.
    FCode = GetCategoryType(name);
    if (FCode == ctUserCategory) {
        FAllUser = StoredCategoryText(name) == CategoryName(ctUserCategory);
        FUserCategory = name;
    }
}

bool TKindFilter::Matches(const TActData &act) const
{
    if (!FIsSet)
        return true;
    // A default-built filter matches every action; a set one first needs the kind code to agree,
    // so a user category name never matches an action of a built-in kind.
    if (act.Category() != FCode)
        return false;
    return FCode != ctUserCategory || FAllUser || act.UserCategory() == FUserCategory;
}

void RefuseOutputOverDiary(const TCliArgs &args, const QString &diaryFileName)
{
    const QString output = args.Value(QStringLiteral("output"));
    // No output option, or "-" for standard output, cannot overwrite the diary.
    if (output.isEmpty() || output == QLatin1String("-"))
        return;
    const QFileInfo out(output);
    const QFileInfo diary(diaryFileName);
    // canonicalFilePath resolves links and ".." but is empty for a missing file, so it is compared
    // only when both files exist; otherwise the absolute paths are compared without resolving
    // links.
    const bool same = out.exists() && diary.exists() ? out.canonicalFilePath() == diary.canonicalFilePath()
                                                     : out.absoluteFilePath() == diary.absoluteFilePath();
    if (same)
        throw ECliUsageError(CliTr::tr("出力先 %1 は日記そのものです").arg(output));
}

QString LinkedFilePath(const QString &diaryFileName, const QString &fileName)
{
    // An empty name stays empty rather than becoming the diary's folder, and an absolute one is
    // used as it is.
    if (fileName.isEmpty() || QFileInfo(fileName).isAbsolute())
        return fileName;
    return QFileInfo(diaryFileName).absoluteDir().filePath(fileName);
}

namespace {
// The user categories the diary's actions name, in order of first use.
QStringList DiaryUserCategoryNames(const Diary &diary)
{
    QStringList names;
    // Actions of the user kind with an empty user category are left out, and each name is listed
    // once.
    for (const TDayData *day : diary.DayDataList())
        for (const TActData *act : *day->ActDataList())
            if (act->Category() == ctUserCategory && !act->UserCategory().isEmpty() &&
                !names.contains(act->UserCategory()))
                names << act->UserCategory();
    return names;
}
}

QString CheckedKindName(const Diary &diary, const QString &name)
{
    // Built-in kind names and the user kind's own name pass without looking at the diary; any
    // other name must be a user category that some action of the diary uses.
    const QString kind = StoredCategoryText(name);
    if (GetCategoryType(kind) != ctUserCategory || kind == CategoryName(ctUserCategory))
        return kind;
    const QStringList users = DiaryUserCategoryNames(diary);
    if (users.contains(kind))
        return kind;
    QStringList names;
    // The message lists every kind by its shown name, codes 1 up to CategoryCount - 1 and then the
    // user kind, followed by the diary's user categories only when it has any.
    for (int code = 1; code < CategoryCount; ++code)
        names << ShownCategoryName(code);
    names << ShownCategoryName(ctUserCategory);
    QString message = CliTr::tr("--kind %1 はカテゴリ名でも日記のユーザーカテゴリでもありません\nカテゴリ: %2")
                          .arg(kind, names.join(CliTr::tr("、")));
    if (!users.isEmpty())
        message += CliTr::tr("\nユーザーカテゴリ: %1").arg(users.join(CliTr::tr("、")));
    throw ECliUsageError(message);
}
