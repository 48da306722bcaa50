// nuvik-cli info: what a diary holds, in a few lines.
#include <QFileInfo>
#include <QMap>
#include <algorithm>

#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "model/shown_text.h"
#include "cli/cli_output.h"
#include "file/diary_io.h"
#include "model/category.h"
#include "model/diary.h"

namespace {
// Reads the diary once and prints days, period, actions by category, link counts and the linked
// files that cannot be found.
class TInfoCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("info"); }
    QString Summary() const override { return CliTr::tr("日数・期間・カテゴリ別の行動数・リンク数・見つからないファイル"); }
    QString Help() const override
    {
        return CliTr::tr("使い方: nuvik-cli info DIARY\n"
                     "\n"
                     "日記 DIARY の日数と期間、カテゴリごとの行動の数 (ユーザーカテゴリは名前ごと)、\n"
                     "ファイル・物・人のリンクの数と、リンク先のファイルのうち見つからないものを示します。\n"
                     "相対パスのファイルは日記のあるフォルダから探します。\n");
    }
    QList<TCliOption> Options() const override { return {}; }
    int Run(const TCliArgs &args) override;
};

int TInfoCommand::Run(const TCliArgs &args)
{
    RequirePositional(args, 1);
    const QString fileName = args.Positional().first();
    Diary diary;
    LoadDiary(diary, fileName);

    int actions = 0;
    // Indexed by category code and zero-initialised, so a code that never occurs stays 0 and is
    // not printed.
    int kindCounts[CategoryCount] = {};
    QMap<QString, int> userCounts;
    TDateTime first = 0, last = 0;
    bool anyDay = false;
    for (const TDayData *day : diary.DayDataList()) {
        // The stored order is normally the date order, but the period does not rely on it.
        const TDateTime date = day->DateData();
        // anyDay lets the first day set both ends, so the 0 start values never take part in the
        // comparison.
        first = anyDay ? std::min(first, date) : date;
        last = anyDay ? std::max(last, date) : date;
        anyDay = true;
        for (const TActData *act : *day->ActDataList()) {
            ++actions;
            if (act->Category() == ctUserCategory)
                ++userCounts[act->UserCategory()];
            else if (act->Category() < CategoryCount)
                ++kindCounts[act->Category()];
        }
    }

    QString text;
    text += CliTr::tr("日記: %1\n").arg(fileName);
    const int days = diary.DayDataList().Count();
    text += CliTr::tr("日数: %1\n").arg(days);
    if (days > 0)
        text += CliTr::tr("期間: %1 ～ %2\n").arg(DateToStr(first), DateToStr(last));
    else
        text += CliTr::tr("期間: なし\n");
    text += CliTr::tr("行動: %1\n").arg(actions);
    // The loop starts at code 1, so an action with code 0 counts in the total but has no line of
    // its own.
    for (int code = 1; code < CategoryCount; ++code)
        if (kindCounts[code] > 0)
            text += QStringLiteral("  %1: %2\n").arg(ShownCategoryName(code)).arg(kindCounts[code]);
    for (auto it = userCounts.cbegin(); it != userCounts.cend(); ++it)
        text += CliTr::tr("  %1「%2」: %3\n").arg(ShownCategoryName(ctUserCategory), it.key()).arg(it.value());

    text += CliTr::tr("ファイルリンク: %1\n").arg(diary.FileList().Count());
    text += CliTr::tr("物: %1\n").arg(diary.ThingList().Count());
    text += CliTr::tr("人: %1\n").arg(diary.PersonList().Count());

    QStringList missing;
    for (const TLinkData *link : diary.FileList()) {
        // Entries in FileList that are not TFileLink are skipped by the missing-file check.
        const auto *file = dynamic_cast<const TFileLink *>(link);
        // The diary's own file name is passed so that relative link names are resolved from the
        // diary's folder, as the help text states.
        if (file && !QFileInfo::exists(LinkedFilePath(fileName, file->FileName())))
            missing << file->FileName();
    }
    text += CliTr::tr("見つからないファイル: %1\n").arg(missing.size());
    for (const QString &name : missing)
        text += QStringLiteral("  %1\n").arg(name);
    PrintOut(text);
    // The exit code is 0 even when files are missing.
    return 0;
}
}

std::unique_ptr<TCliCommand> CreateInfoCommand()
{
    return std::make_unique<TInfoCommand>();
}
