// nuvik-cli merge: the three-way merge of two versions of one diary, for sync scripts.
#include <QFileInfo>

#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_output.h"
#include "file/diary_io.h"
#include "file/diary_merge.h"
#include "file/diary_versions.h"
#include "model/diary.h"

namespace {

// Exit codes of the merge: a sync script tells a clean merge from one that needs a person.
enum { meMerged = 0, meConflicts = 1, meError = 2 };

class TMergeCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("merge"); }
    QString Summary() const override { return CliTr::tr("同じ日記の二つの版を共通の元の版からマージする"); }
    QString Help() const override
    {
        return CliTr::tr("使い方: nuvik-cli merge BASE MINE THEIRS -o OUT [--prefer mine|theirs]\n"
                         "\n"
                         "二台のコンピュータで別々に書き足した同じ日記 MINE と THEIRS を、両方の元になった版\n"
                         "BASE と比べてマージし、OUT に書きます。片方だけの変更はそのまま採り、両方の同じ変更は\n"
                         "一度だけ採り、両方で足したメモの行は両方残します。両方で違うように変えたもの、\n"
                         "片方で消してもう片方で変えたものは競合です。\n"
                         "\n"
                         "  -o, --output OUT          マージした日記を書くファイル\n"
                         "      --prefer mine|theirs  競合ではこちらの版を採る (なければ競合を示して OUT を書きません)\n"
                         "\n"
                         "終了コード: 0 競合なくマージした (または --prefer で決めた)、1 競合があった (一覧を示し、\n"
                         "OUT は書きません)、2 誤り (読めないファイル、別の日記、使い方の誤り)\n");
    }
    QList<TCliOption> Options() const override
    {
        return {{QStringLiteral("output"), QStringLiteral("o"), true}, {QStringLiteral("prefer"), QString(), true}};
    }
    int Run(const TCliArgs &args) override;
};

int TMergeCommand::Run(const TCliArgs &args)
{
    // The names[0], names[1] and names[2] lookups below rely on this check for BASE, MINE and
    // THEIRS.
    RequirePositional(args, 3);
    const QString out = args.Value(QStringLiteral("output"));
    // A missing OUT is a usage error, raised before any diary is read.
    if (out.isEmpty())
        throw ECliUsageError(CliTr::tr("書き出し先 (-o OUT) がありません"));
    const QString prefer = args.Value(QStringLiteral("prefer"));
    // msNone means no side is preferred, so any conflict stops the merge without writing OUT.
    TMergeSide side = msNone;
    // Only the exact words "mine" and "theirs" are accepted. Any other non-empty value is a usage
    // error, and an absent option leaves msNone.
    if (prefer == QLatin1String("mine"))
        side = msMine;
    else if (prefer == QLatin1String("theirs"))
        side = msTheirs;
    else if (!prefer.isEmpty())
        throw ECliUsageError(CliTr::tr("--prefer には mine か theirs を指定してください: %1").arg(prefer));
    const QStringList &names = args.Positional();
    try {
        Diary base;
        Diary mine;
        Diary theirs;
        // BASE is read only for its content. Its file values and window layout are not kept.
        LoadDiary(base, names[0]);
        TDiaryFileValues values;
        TChildWindowInfo windows;
        // MINE's file values and window layout are kept here because they are what SaveDiary
        // writes to OUT.
        LoadDiary(mine, names[1], &values, &windows);
        TDiaryFileValues theirsValues;
        // THEIRS's file values are read only for their ancestor list, which is merged into MINE's
        // below.
        LoadDiary(theirs, names[2], &theirsValues);
        TDiaryMerge merge(base, mine, theirs, names[2]);
        // With conflicts and no --prefer, the conflicts are listed on stderr and exit code 1 is
        // returned before SaveDiary, so OUT is left untouched.
        if (!merge.Conflicts().empty() && side == msNone) {
            QString text = CliTr::tr("競合が %1 件あります。%2 は書きませんでした (--prefer mine|theirs で決められます):\n")
                               .arg(merge.Conflicts().size())
                               .arg(out);
            for (const TMergeConflict &c : merge.Conflicts()) {
                QString what = c.Fields.join(QStringLiteral(", "));
                // A deletion conflict shows which side deleted instead of the conflicting field
                // names. Otherwise the fields are joined, for example "Distance, Time".
                if (c.IsDeletedMine)
                    what = CliTr::tr("MINE で削除、THEIRS で変更");
                else if (c.IsDeletedTheirs)
                    what = CliTr::tr("MINE で変更、THEIRS で削除");
                text += QStringLiteral("  %1: %2\n").arg(c.Title, what);
            }
            PrintErr(text);
            return meConflicts;
        }
        // This line is reached with msNone only when there are no conflicts. With --prefer, every
        // conflict is decided for the chosen side.
        merge.ChooseAll(side);
        TMergeCounts counts;
        // Result fills counts with how much came from THEIRS, which the summary line reports.
        const std::unique_ptr<Diary> result = merge.Result(&counts);
        // The merged diary descends from both versions, and keeps MINE's window layout and
        // graph selections.
        for (const QString &code : theirsValues.Ancestors)
            if (!values.Ancestors.contains(code) && values.Ancestors.size() < TDiaryVersions::MaxAncestors)
                values.Ancestors.append(code);
        // OUT is written with MINE's window layout and file values, whose ancestor list now also
        // holds THEIRS's entries, up to MaxAncestors.
        SaveDiary(*result, out, &values, &windows);
        // The conflict count printed here is non-zero only when --prefer decided the conflicts.
        PrintOut(CliTr::tr("マージしました: %1 (THEIRS から行動 %2、日 %3、リンク %4、カテゴリ設定 %5、競合 %6)\n")
                     .arg(out)
                     .arg(counts.ActionsFromTheirs)
                     .arg(counts.DaysFromTheirs)
                     .arg(counts.LinksFromTheirs)
                     .arg(counts.CategoriesFromTheirs)
                     .arg(merge.Conflicts().size()));
        return meMerged;
    } catch (const ECliUsageError &) {
        throw;
    } catch (const ENuvikError &e) {
        // The message is flattened to one line for sync scripts: it is trimmed first so a trailing
        // newline adds no space, then CRLF and LF become spaces. For example "a\r\nb\n" becomes "a
        // b".
        QString text = e.Message().trimmed();
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        PrintErr(QStringLiteral("nuvik-cli: ") + text + QLatin1Char('\n'));
        return meError;
    }
}

} // namespace

std::unique_ptr<TCliCommand> CreateMergeCommand()
{
    return std::make_unique<TMergeCommand>();
}
