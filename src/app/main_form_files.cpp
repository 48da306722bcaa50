// The file commands: new, open, save, save as, the recent files and the question before a
// changed diary is left.
#include "app/main_form.h"

#include "widgets/drop_tree_widget.h"
#include "app/history_menu.h"
#include "app/main_form_helpers.h"
#include "file/diary_backup.h"
#include "file/diary_io.h"
#include "file/diary_xml.h"
#include "graph/multi_graph_form.h"
#include "model/link_path.h"
#include "model/diary.h"
#include "model/errors.h"
#include "model/heap_pages.h"
#include "settings/app_data.h"
#include "model/shown_text.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

const char *const FileFilter = QT_TRANSLATE_NOOP("TMainForm", "ヌビクファイル(*.nvk)");
} // namespace

void TMainForm::UpdateCaption()
{
    const QString name = QFileInfo(FFileName).completeBaseName();
    QString caption = name.isEmpty() ? AppTitle() : AppTitle() + QStringLiteral(" [") + name + QLatin1Char(']');
    // Where the title shows the unsaved changes: "ヌビク [日記]*".
    caption += QStringLiteral("[*]");
    if (!FCaptionNote.isEmpty())
        caption += QStringLiteral(" - ") + FCaptionNote;
    if (FIsReadOnly)
        caption += QStringLiteral(" - ") + tr("読み取り専用");
    setWindowTitle(caption);
    ShowChangeInTitle();
}

void TMainForm::ShowChangeInTitle()
{
    const bool changed = IsChange();
    if (isWindowModified() != changed)
        setWindowModified(changed);
    // Every change passes here: the recovery copy follows it.
    RecoveryChanged();
}

bool TMainForm::AskLockedDiary(const QString &FileName, bool &ReadOnly)
{
    ReadOnly = false;
    // This window has it open already (opening it again rereads it).
    if (FLock->IsLockOf(FileName))
        return true;
    TDiaryLockOwner owner;
    if (!TDiaryLock::IsHeldByOther(FileName, &owner))
        return true;
    QMessageBox box(QMessageBox::Warning, AppTitle(),
                    tr("%1 はほかのヌビクで開かれています（コンピュータ %2、プロセス番号 %3）。\n\n"
                       "両方で変更して保存すると、一方の変更が失われます。\n"
                       "読み取り専用で開くと、この日記には保存せず、別の名前でだけ保存できます。")
                        .arg(QDir::toNativeSeparators(FileName), owner.Host)
                        .arg(owner.Pid),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("DiaryLockedBox"));
    QPushButton *readOnly = box.addButton(tr("読み取り専用で開く"), QMessageBox::AcceptRole);
    QPushButton *anyway = box.addButton(tr("そのまま開く"), QMessageBox::DestructiveRole);
    box.addButton(tr("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(readOnly);
    box.exec();
    if (box.clickedButton() == readOnly) {
        ReadOnly = true;
        return true;
    }
    return box.clickedButton() == anyway;
}

void TMainForm::ClaimDiary(const QString &FileName, bool ReadOnly)
{
    FIsReadOnly = ReadOnly;
    if (ReadOnly)
        FLock->Unlock();
    else if (!FLock->IsLockOf(FileName))
        // Not taken when another program holds it (the user opened it anyway) or when the
        // folder cannot be written; the check before each save still guards the file.
        FLock->Lock(FileName);
    UpdateCaption();
}

void TMainForm::ReleaseDiary()
{
    FLock->Unlock();
    FStamp = TDiaryFileStamp();
    FStampFileName.clear();
    FIsReadOnly = false;
}

bool TMainForm::IsChangedOnDisk(const QString &FileName) const
{
    return IsSameFile(FileName, FStampFileName) && FStamp.IsChangedOnDisk(FileName);
}

bool TMainForm::OpenDiaryFile(const QString &FileName)
{
    bool readOnly = false;
    if (!AskLockedDiary(FileName, readOnly))
        return false;
    LoadDiaryFile(FileName);
    ClaimDiary(FileName, readOnly);
    // Once the diary shows: a sync tool's conflict copies beside it are offered for merging.
    QTimer::singleShot(0, this, &TMainForm::OfferConflictCopies);
    return true;
}

void TMainForm::LoadDiaryFile(const QString &FileName)
{
    TWaitCursor wait;
    // The diary is read into a fresh document and replaces the open one only when the
    // whole file was read: a broken file leaves the open diary, its name and caption alone.
    TDiaryFileValues values = FileValues();
    TChildWindowInfo windows = FAppData->ChildWindowInfo;
    // The link window lets go of the open diary's links before they may go.
    ShowActionLinks(nullptr);
    TDiaryFileStamp stamp;
    try {
        LoadDiary(*FDiary, FileName, &values, &windows, &stamp);
    } catch (...) {
        ActRowChanged();
        throw;
    }
    // The file's bytes and its parsed form are gone: a long diary leaves tens of megabytes free.
    ReturnFreeHeapPages();
    FStamp = stamp;
    FStampFileName = FileName;
    DiaryVersionRead(FileName, values);
    SetLinkBaseFolder(QFileInfo(FileName).absolutePath());

    // The rows refer to the days that were just freed.
    FActiveDayData = nullptr;
    {
        const QSignalBlocker dayBlocker(FDayListView);
        const QSignalBlocker actBlocker(FActListView);
        FDayListView->clear();
        FActListView->clear();
    }
    // The history was the other diary's, and its steps point into the days just freed: it goes
    // before any event (a Ctrl+Z while the new diary is listed) could replay one.
    ResetUndo();
    FAppData->ChildWindowInfo = windows;
    ApplyLinkSettings();
    FFileName = FileName;
    FCaptionNote.clear();
    // The two-data graph's settings are the loaded diary's objects now.
    FMultiGraphForm->SetGraphInfoData(FDiary->MultiGraphInfo1());
    FMultiGraphForm->SetGraphInfoData2(FDiary->MultiGraphInfo2());

    RebuildDayList();
    UpdateCaption();
    ClearDayViews(true);
    FillCategoryCombos();
    FCategoryCombo->setCurrentIndex(FCategoryCombo->findText(ShownCategoryText(values.ComboCategory), Qt::MatchExactly));
    FGraphForm->SetCategory(values.DayGraphCategory);
    FMonthGraphForm->SetCategory(values.MonthGraphCategory);
    FYearGraphForm->SetCategory(values.YearGraphCategory);
    FMultiGraphForm->SetCategory(values.MultiDayGraphCategory);
    FMultiGraphForm->SetRecordKind(values.MultiDayGraphRecordKind);
    FMultiGraphForm->SetCategory2(values.MultiDayGraphCategory2);
    FMultiGraphForm->SetRecordKind2(values.MultiDayGraphRecordKind2);
    FMultiGraphForm->SetGraphData();
    FAppData->DataFilePath = QFileInfo(FileName).absolutePath();
    StoreWindowSettings();
    if (!FDiary->DayDataList().IsEmpty()) {
        QCoreApplication::processEvents();
        SelectDay(FDiary->DayDataList().Last()->DateData());
        if (FDayListView->currentItem())
            FDayListView->scrollToItem(FDayListView->currentItem());
    }
    FIsChange = false;
    ShowChangeInTitle();
    // Unsaved changes of the diary open before are let go now.
    RemoveRecoveryCopy();
    UpdateEnabled();
}

TDiaryFileValues TMainForm::FileValues() const
{
    TDiaryFileValues values;
    values.ComboCategory = StoredCategoryText(FCategoryCombo->currentText());
    values.DayGraphCategory = FGraphForm->Category();
    values.MonthGraphCategory = FMonthGraphForm->Category();
    values.YearGraphCategory = FYearGraphForm->Category();
    values.MultiDayGraphCategory = FMultiGraphForm->Category();
    values.MultiDayGraphCategory2 = FMultiGraphForm->Category2();
    values.MultiDayGraphRecordKind = FMultiGraphForm->RecordKind();
    values.MultiDayGraphRecordKind2 = FMultiGraphForm->RecordKind2();
    values.Left = x();
    values.Top = y();
    values.Width = width();
    values.Height = height();
    return values;
}

void TMainForm::SaveDiaryFile(const QString &FileName)
{
    TWaitCursor wait;
    StoreDayEdits(nullptr);
    GatherLayout();
    TDiaryFileValues values = FileValues();
    values.Ancestors = SavedAncestors();
    // The file being replaced is kept among the diary's backups first.
    TDiaryFileStamp stamp;
    const QString backupWarning = SaveDiaryWithBackup(*FDiary, FileName, {FAppData->BackupCount, FAppData->BackupFolder()},
                                                      &values, &FAppData->ChildWindowInfo, &stamp);
    // What the file is now, to tell a later change by someone else.
    FStamp = stamp;
    FStampFileName = FileName;
    DiaryVersionWritten(FileName, values);
    // The diary is on disk now; a copy kept against a crash would only repeat it.
    RemoveRecoveryCopy();
    if (!backupWarning.isEmpty())
        // After the save has finished; when the desktop session is ending nobody is asked.
        QTimer::singleShot(0, this, [this, backupWarning] {
            QMessageBox::warning(this, AppTitle(), tr("日記は保存しましたが、バックアップを作成できませんでした。\n%1").arg(backupWarning));
        });
    // The name changes only once the file is written; the diary is this file's now.
    FFileName = FileName;
    SetLinkBaseFolder(QFileInfo(FileName).absolutePath());
    FCaptionNote.clear();
    ClaimDiary(FileName, false);
    FAppData->DataFilePath = QFileInfo(FileName).absolutePath();
    SaveSettings();
}

void TMainForm::AddToHistory()
{
    FHistoryMenu->Add(FFileName);
}

bool TMainForm::QuerySaveChanges()
{
    if (!IsChange())
        return true;
    // Say what would be lost: what was written in the diary, or only where its windows are.
    const QString question =
        IsDataChange()
            ? tr("日記の変更を保存しますか？\n保存しないと、最後に保存したあとの変更は失われます。")
            : tr("ウィンドウの配置の変更を日記ファイルに保存しますか？\n日記の内容は変更されていません。");
    const auto answer = Ask(this, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No)
        return true;
    return SaveUnder(FFileName.isEmpty() ? SaveFileName() : FFileName);
}

QString TMainForm::SaveFileName()
{
    QFileDialog dialog(this, tr("名前を付けて保存"));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(tr(FileFilter));
    dialog.setDefaultSuffix(QStringLiteral("nvk"));
    if (!FAppData->DataFilePath.isEmpty())
        dialog.setDirectory(FAppData->DataFilePath);
    if (!FFileName.isEmpty())
        dialog.selectFile(FFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void TMainForm::FileNew()
{
    if (!QuerySaveChanges())
        return;
    FFileName.clear();
    FCaptionNote.clear();
    ReleaseDiary();
    UpdateCaption();
    // The history goes before the days and links it may refer to.
    ResetUndo();
    FActiveDayData = nullptr;
    {
        const QSignalBlocker blocker(FDayListView);
        FDayListView->clear();
    }
    FDateLabel->clear();
    ShowActionLinks(nullptr);
    SetLinkBaseFolder(QString());
    // Things, persons and the category and graph settings stay with the program.
    FDiary->DayDataList().FreeAll();
    FDiary->FileList().FreeItems();
    ClearDayViews(true);
    FillCategoryCombos();
    RefreshSearchWindows();
    FIsChange = false;
    RemoveRecoveryCopy();
    UpdateEnabled();
}

void TMainForm::FileOpen()
{
    if (!QuerySaveChanges())
        return;
    QFileDialog dialog(this, tr("開く"));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(tr(FileFilter));
    dialog.setDefaultSuffix(QStringLiteral("nvk"));
    if (!FAppData->DataFilePath.isEmpty())
        dialog.setDirectory(FAppData->DataFilePath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        if (!OpenDiaryFile(dialog.selectedFiles().first()))
            return;
    } catch (const ENuvikError &e) {
        ShowError(e.Message());
        return;
    }
    AddToHistory();
}

bool TMainForm::FileSave()
{
    return SaveUnder(FFileName.isEmpty() ? SaveFileName() : FFileName);
}

bool TMainForm::FileSaveAs()
{
    return SaveUnder(SaveFileName());
}

bool TMainForm::SaveUnder(const QString &name)
{
    const QString openBefore = FFileName;
    QString target = name;
    for (;;) {
        if (target.isEmpty())
            return false;
        if (FIsReadOnly && IsSameFile(target, FFileName)) {
            // Another program has this file open: only another name will do.
            QMessageBox box(QMessageBox::Information, AppTitle(),
                            tr("%1 は読み取り専用で開いているため、上書きできません。\n別の名前で保存してください。")
                                .arg(QDir::toNativeSeparators(target)),
                            QMessageBox::NoButton, this);
            box.setObjectName(QStringLiteral("ReadOnlySaveBox"));
            QPushButton *saveAs = box.addButton(tr("別の名前で保存"), QMessageBox::AcceptRole);
            box.addButton(tr("キャンセル"), QMessageBox::RejectRole);
            box.setDefaultButton(saveAs);
            box.exec();
            if (box.clickedButton() != saveAs)
                return false;
            target = SaveFileName();
            continue;
        }
        TDiaryLockOwner owner;
        if (!IsSameFile(target, FFileName) && !FLock->IsLockOf(target) && TDiaryLock::IsHeldByOther(target, &owner)) {
            // Another program has that diary open and would save its own version over this
            // one, or this one over its work. (The open diary's own file, opened anyway over
            // such a lock, is guarded by the check for changes on disk below.)
            QMessageBox box(QMessageBox::Warning, AppTitle(),
                            tr("%1 はほかのヌビクで開かれています（コンピュータ %2、プロセス番号 %3）。\n\n"
                               "開いている日記には保存できません。別の名前で保存してください。")
                                .arg(QDir::toNativeSeparators(target), owner.Host)
                                .arg(owner.Pid),
                            QMessageBox::NoButton, this);
            box.setObjectName(QStringLiteral("DiaryLockedSaveBox"));
            QPushButton *saveAs = box.addButton(tr("別の名前で保存"), QMessageBox::AcceptRole);
            box.addButton(tr("キャンセル"), QMessageBox::RejectRole);
            box.setDefaultButton(saveAs);
            box.exec();
            if (box.clickedButton() != saveAs)
                return false;
            target = SaveFileName();
            continue;
        }
        if (IsChangedOnDisk(target)) {
            // Someone else wrote the file since it was read or saved here: their version
            // would be lost without a word.
            QMessageBox box(QMessageBox::Warning, AppTitle(),
                            tr("%1 は、開いた後（または前回保存した後）にほかのプログラムによって変更されています"
                               "（更新日時 %2）。\n\n上書きすると、その変更は失われます。")
                                .arg(QDir::toNativeSeparators(target),
                                     QFileInfo(target).lastModified().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))),
                            QMessageBox::NoButton, this);
            box.setObjectName(QStringLiteral("DiaryChangedBox"));
            // Merging keeps both sets of changes: the other version is merged into this
            // diary, which is then shown unsaved for a look before saving.
            QPushButton *merge = box.addButton(tr("マージ"), QMessageBox::AcceptRole);
            QPushButton *saveAs = box.addButton(tr("別の名前で保存"), QMessageBox::AcceptRole);
            QPushButton *overwrite = box.addButton(tr("上書き保存"), QMessageBox::DestructiveRole);
            box.addButton(tr("キャンセル"), QMessageBox::RejectRole);
            box.setDefaultButton(merge);
            box.exec();
            if (box.clickedButton() == merge) {
                MergeDiskVersion(target);
                return false;
            }
            if (box.clickedButton() == saveAs) {
                target = SaveFileName();
                continue;
            }
            if (box.clickedButton() != overwrite)
                return false;
        }
        break;
    }
    try {
        SaveDiaryFile(target);
    } catch (const ENuvikError &e) {
        ShowError(e.Message());
        return false;
    }
    AddToHistory();
    SetChange(false);
    if (!FLock->IsLockOf(target) && !IsSameFile(target, openBefore)) {
        // Saved under a new name, but unguarded: another program may open the diary without
        // being told. (A diary opened anyway over another program's lock was told of at its
        // opening.)
        TDiaryLockOwner owner;
        const QString reason = TDiaryLock::IsHeldByOther(target, &owner)
                                   ? tr("ほかのヌビク（コンピュータ %1、プロセス番号 %2）が開いています").arg(owner.Host).arg(owner.Pid)
                                   : tr("%1 にロックファイルを作成できません")
                                         .arg(QDir::toNativeSeparators(TDiaryLock::LockFileName(target)));
        QMessageBox box(QMessageBox::Warning, AppTitle(),
                        tr("%1 に保存しましたが、この日記を開いていることを示すロックを取れませんでした: %2。\n"
                           "ほかのヌビクがこの日記を開いても、そのことは伝わりません。")
                            .arg(QDir::toNativeSeparators(target), reason),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("DiaryLockFailedBox"));
        box.exec();
    }
    return true;
}

void TMainForm::HistorySelected(const QString &FileName)
{
    if (!QuerySaveChanges())
        return;
    // The changes stay marked until another diary takes their place: an open that fails or is
    // cancelled leaves them on screen, to be saved or kept in the recovery copy.
    QString error;
    if (!QFileInfo(FileName).isFile())
        error = QStringLiteral("file missing");
    else {
        try {
            OpenDiaryFile(FileName);
            return;
        } catch (const EDiaryFileError &e) {
            // A file that opens and parses but holds wrong content is reported as it is;
            // one that cannot be read or is no XML at all is offered for removal.
            if (!e.Element().isEmpty()) {
                ShowError(e.Message());
                return;
            }
            error = e.Message();
        } catch (const ENuvikError &e) {
            ShowError(e.Message());
            return;
        }
    }
    if (Ask(this, tr("選択されたファイルがありません\n履歴から削除しますか？"),
            QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok) {
        FHistoryMenu->Remove(FileName);
        // Already asked about the changes above.
        SetChange(false);
        FileNew();
    }
}
