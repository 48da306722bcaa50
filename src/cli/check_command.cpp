// nuvik-cli check: every problem of a diary file that can be found, one a line.
#include <QFileInfo>

#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_error.h"
#include "cli/cli_output.h"
#include "file/diary_io.h"
#include "file/diary_xml.h"
#include "model/diary.h"
#include "model/num_text.h"
#include "model/act_values.h"
#include "model/shown_text.h"
#include "model/record_values.h"

namespace {
class TCheckCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("check"); }
    QString Summary() const override { return CliTr::tr("日記の問題をすべて報告する (問題があれば終了コード 1)"); }
    QString Help() const override
    {
        return CliTr::tr("使い方: nuvik-cli check DIARY\n"
                     "\n"
                     "日記 DIARY を読み、見つかった問題を最初のもので止まらずにすべて一行ずつ示します:\n"
                     "読めない値や足りない属性 (行と要素、行動の中なら日と行動を示します)、\n"
                     "有限の数でない値 (nan、inf)、0 未満にならない記録 (距離、数、体重、歩数、大きさ、\n"
                     "血圧、脈拍) の負の値、どこにもないリンク先のコード、同じ日付の日、\n"
                     "見つからないリンク先のファイル (相対パスは日記のフォルダから)。\n"
                     "問題がなければ終了コード 0、あれば 1 です。\n"
                     "\n"
                     "ありそうにない値には「警告」の行を示します: 12 時間を超える時間、カテゴリ設定の\n"
                     "範囲の外の速度。警告は終了コードを変えません。\n");
    }
    QList<TCliOption> Options() const override { return {}; }
    int Run(const TCliArgs &args) override;
};

int TCheckCommand::Run(const TCliArgs &args)
{
    RequirePositional(args, 1);
    const QString fileName = args.Positional().first();
    QStringList problems;
    Diary diary;
    try {
        // The reader goes on past what it cannot read and tells each problem with its line,
        // as well as link codes that name no entry and days of a date already seen.
        CheckDiary(diary, fileName, [&problems](const EDiaryFileError &e) { problems << e.Message(); });
    } catch (const EDiaryFileError &e) {
        // A file that cannot be read at all, or is no diary: that is the one problem.
        problems << e.Message();
    }
    // Values the reader took but that no entry of the program would: below zero where they
    // cannot be, or beyond what a number can hold.
    for (const TDayData *day : diary.DayDataList())
        for (const TActData *act : *day->ActDataList())
            for (const TRecordValueProblem &p : RecordValueProblems(*act)) {
                const QString where = CliTr::tr("%1 %2「%3」").arg(DateTimeToStr(day->DateData()), ShownCategoryText(act->CategoryStr()), act->Title());
                problems << (p.IsFinite ? CliTr::tr("%1: %2 の%3 %4 は0未満です")
                                        : CliTr::tr("%1: %2 の%3 %4 は有限の数ではありません"))
                                .arg(fileName, where, ShownText(p.Title), FloatToStr(p.Value));
            }
    // Values that are possible but hardly right: told, and left to the user.
    QStringList warnings;
    for (const TDayData *day : diary.DayDataList())
        for (const TActData *act : *day->ActDataList())
            if (const TCategoryInfo *info = diary.CategoryInfo(act->Category()))
                for (const QString &w : PlausibilityWarnings(*act, *info)) {
                    const QString where = CliTr::tr("%1 %2「%3」").arg(DateTimeToStr(day->DateData()), ShownCategoryText(act->CategoryStr()), act->Title());
                    warnings << CliTr::tr("%1: 警告: %2: %3").arg(fileName, where, w);
                }
    for (const TLinkData *link : diary.FileList()) {
        const auto *file = dynamic_cast<const TFileLink *>(link);
        if (file && !QFileInfo::exists(LinkedFilePath(fileName, file->FileName())))
            problems << CliTr::tr("%1: ファイルリストのファイル %2 が見つかりません").arg(fileName, file->FileName());
    }

    QString text;
    for (const QString &problem : problems + warnings)
        text += QString(problem).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) + QLatin1Char('\n');
    text += problems.isEmpty() ? CliTr::tr("%1: 問題はありません\n").arg(fileName)
                               : CliTr::tr("%1: 問題 %2 件\n").arg(fileName).arg(problems.size());
    if (!warnings.isEmpty())
        text += CliTr::tr("%1: 警告 %2 件\n").arg(fileName).arg(warnings.size());
    PrintOut(text);
    return problems.isEmpty() ? ceDone : ceInputError;
}
}

std::unique_ptr<TCliCommand> CreateCheckCommand()
{
    return std::make_unique<TCheckCommand>();
}
