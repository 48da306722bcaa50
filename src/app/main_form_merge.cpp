// Merging another version of the open diary into it: the version on disk that someone else
// wrote since it was read here, or a conflict copy a sync tool left beside it. The merge itself
// is the core's (file/diary_merge); the versions both descend from are kept by
// file/diary_versions. A merge is one step of the history and leaves the diary unsaved.
#include "app/main_form.h"

#include "app/main_form_helpers.h"
#include "dialogs/merge_conflict_dialog.h"
#include "edit/diary_editor.h"
#include "file/diary_backup.h"
#include "file/diary_io.h"
#include "file/diary_merge.h"
#include "file/diary_versions.h"
#include "model/diary.h"
#include "model/errors.h"
#include "settings/app_data.h"
#include "widgets/drop_tree_widget.h"
#include "widgets/wait_cursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>

namespace {

// Where the versions kept for merging go: beside the settings file.
TDiaryVersions KeptVersions(const TAppData &App)
{
    const QString settings = App.SettingsFolder();
    return TDiaryVersions(settings.isEmpty() ? QString() : QDir(settings).filePath(QStringLiteral("Versions")));
}

// Both lines of descent in one, for a diary that now holds both versions.
QStringList JoinedLines(const QStringList &First, const QStringList &Second)
{
    QStringList joined = First;
    for (const QString &code : Second)
        if (!joined.contains(code))
            joined.append(code);
    return joined.mid(0, TDiaryVersions::MaxAncestors);
}

} // namespace

void TMainForm::DiaryVersionRead(const QString &FileName, const TDiaryFileValues &Values)
{
    // The file's own version and those it descends from.
    FAncestors = Values.Ancestors;
    KeptVersions(*FAppData).Keep(FileName, DiaryVersionCode(FStamp));
}

QStringList TMainForm::SavedAncestors() const
{
    return FAncestors;
}

void TMainForm::DiaryVersionWritten(const QString &FileName, const TDiaryFileValues &Values)
{
    FAncestors = NextDiaryAncestors(DiaryVersionCode(FStamp), Values.Ancestors);
    KeptVersions(*FAppData).Keep(FileName, DiaryVersionCode(FStamp));
}

TMainForm::TMergeOutcome TMainForm::MergeVersion(Diary &Theirs, const QString &TheirsName, const QStringList &TheirsLine)
{
    const QString shownName = QDir::toNativeSeparators(TheirsName);
    const QStringList mineLine = SavedAncestors();
    if (!TheirsLine.isEmpty() && mineLine.contains(TheirsLine.first())) {
        // An older version of this very diary: everything in it is here already.
        QMessageBox::information(this, AppTitle(), tr("%1 の内容は、すべてこの日記に含まれています。").arg(shownName));
        return moNothingNew;
    }
    TDiaryVersions versions = KeptVersions(*FAppData);
    const QString baseCode = versions.CommonBase(mineLine, TheirsLine);
    if (baseCode.isEmpty()) {
        ShowError(tr("%1 とこの日記の共通の元になった版が見つからないため、マージできません。\n"
                     "%1 には手を付けません。")
                      .arg(shownName));
        return moNotMerged;
    }
    StoreDayEdits(FDayListView->currentItem());
    EndMemoStep();
    std::unique_ptr<TDiaryMerge> merge;
    Diary base;
    try {
        TWaitCursor wait;
        LoadDiary(base, versions.Find(baseCode));
        merge = std::make_unique<TDiaryMerge>(base, *FDiary, Theirs, shownName);
    } catch (const ENuvikError &e) {
        ShowError(tr("%1 をマージできません。\n%2").arg(shownName, e.Message()));
        return moNotMerged;
    }
    if (!merge->IsChangedByTheirs()) {
        QMessageBox::information(this, AppTitle(), tr("%1 の変更は、すべてこの日記に含まれています。").arg(shownName));
        return moNothingNew;
    }
    if (!merge->Conflicts().empty()) {
        TMergeConflictDialog dialog(this, merge->Conflicts(), TheirsName);
        if (dialog.exec() != QDialog::Accepted)
            return moNotMerged;
    }
    TMergeCounts counts;
    std::unique_ptr<Diary> result;
    {
        TWaitCursor wait;
        result = merge->Result(&counts);
    }
    // One step: undoing it brings the diary back as it was before the merge.
    FEditor->ReplaceContent(std::move(result), tr("マージ"));
    QMessageBox box(QMessageBox::Information, AppTitle(),
                    tr("%1 をこの日記にマージしました。\n"
                       "取り込んだ変更: 行動 %2、日の天気とメモ %3、ファイル・物・人 %4、カテゴリ設定 %5\n"
                       "競合: %6 件\n\n"
                       "マージした日記はまだ保存していません。内容を確かめてから保存してください。")
                        .arg(shownName)
                        .arg(counts.ActionsFromTheirs)
                        .arg(counts.DaysFromTheirs)
                        .arg(counts.LinksFromTheirs)
                        .arg(counts.CategoriesFromTheirs)
                        .arg(merge->Conflicts().size()),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("MergedBox"));
    box.exec();
    return moMerged;
}

bool TMainForm::MergeDiskVersion(const QString &FileName)
{
    Diary theirs;
    TDiaryFileValues values;
    TDiaryFileStamp stamp;
    try {
        TWaitCursor wait;
        LoadDiary(theirs, FileName, &values, nullptr, &stamp);
    } catch (const ENuvikError &e) {
        ShowError(tr("%1 をマージできません。\n%2").arg(QDir::toNativeSeparators(FileName), e.Message()));
        return false;
    }
    const QStringList theirsLine = values.Ancestors;
    const QStringList mineLine = SavedAncestors();
    if (MergeVersion(theirs, FileName, theirsLine) == moNotMerged)
        return false;
    // The version on disk is part of the open diary now: saving over it loses nothing, and the
    // next save names both versions as its ancestors.
    KeptVersions(*FAppData).Keep(FileName, DiaryVersionCode(stamp));
    FStamp = stamp;
    FStampFileName = FileName;
    FAncestors = JoinedLines(theirsLine, mineLine);
    return true;
}

void TMainForm::OfferConflictCopies()
{
    if (FFileName.isEmpty())
        return;
    const QString diaryName = FFileName;
    for (const QString &copy : FindConflictCopies(diaryName)) {
        // Another diary may have been opened meanwhile.
        if (FFileName != diaryName)
            return;
        const QString shownCopy = QDir::toNativeSeparators(copy);
        QMessageBox box(QMessageBox::Question, AppTitle(),
                        tr("日記のそばに、同期ツールが残した競合コピーがあります:\n%1\n\n"
                           "別のコンピュータで書いた変更が入っているかもしれません。この日記にマージしますか？\n"
                           "マージしたコピーはバックアップフォルダへ移します (削除はしません)。")
                            .arg(shownCopy),
                        QMessageBox::NoButton, this);
        box.setObjectName(QStringLiteral("ConflictCopyBox"));
        QPushButton *merge = box.addButton(tr("マージ"), QMessageBox::AcceptRole);
        box.addButton(tr("今はしない"), QMessageBox::RejectRole);
        box.setDefaultButton(merge);
        box.exec();
        if (box.clickedButton() != merge)
            continue;
        Diary theirs;
        TDiaryFileValues values;
        TDiaryFileStamp stamp;
        try {
            TWaitCursor wait;
            LoadDiary(theirs, copy, &values, nullptr, &stamp);
        } catch (const ENuvikError &e) {
            ShowError(tr("競合コピー %1 は日記として読めないため、マージしません。手を付けずに残します。\n%2").arg(shownCopy, e.Message()));
            continue;
        }
        const QStringList theirsLine = values.Ancestors;
        if (MergeVersion(theirs, copy, theirsLine) == moNotMerged)
            continue;
        KeptVersions(*FAppData).Keep(copy, DiaryVersionCode(stamp));
        // The next save names the copy's version among the diary's ancestors too.
        FAncestors = JoinedLines(FAncestors, theirsLine);
        // The copy is in the diary now: it goes to the backups, never away.
        const TDiaryBackup backup(diaryName, {FAppData->BackupCount, FAppData->BackupFolder()});
        bool moved = false;
        for (const QString &folder : {backup.BesideFolder(), backup.FallbackFolder()}) {
            if (folder.isEmpty() || !QDir().mkpath(folder))
                continue;
            QString target = QDir(folder).filePath(QFileInfo(copy).fileName());
            for (int n = 2; QFileInfo::exists(target); ++n)
                target = QDir(folder).filePath(QFileInfo(copy).completeBaseName() + QStringLiteral(" (%1).nvk").arg(n));
            if (QFile::rename(copy, target)) {
                moved = true;
                break;
            }
        }
        if (!moved)
            ShowError(tr("競合コピー %1 をバックアップフォルダへ移せませんでした。マージは済んでいるので、\n"
                         "保存したあとは手で移すか削除してかまいません。")
                          .arg(shownCopy));
    }
}
