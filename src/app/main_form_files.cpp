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
#include "media/link_path.h"
#include "model/diary.h"
#include "model/errors.h"
#include "settings/app_data.h"
#include "model/shown_text.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

namespace {

const char *const FileFilter = QT_TRANSLATE_NOOP("TMainForm", "ヌビクファイル(*.nvk)");

} // namespace

void TMainForm::UpdateCaption()
{
    const QString name = QFileInfo(FFileName).completeBaseName();
    QString caption = name.isEmpty() ? AppTitle() : AppTitle() + QStringLiteral(" [") + name + QLatin1Char(']');
    if (!FCaptionNote.isEmpty())
        caption += QStringLiteral(" - ") + FCaptionNote;
    setWindowTitle(caption);
}

bool TMainForm::OpenDiaryFile(const QString &FileName)
{
    TWaitCursor wait;
    // The diary is read into a fresh document and replaces the open one only when the
    // whole file was read: a broken file leaves the open diary, its name and caption alone.
    TDiaryFileValues values = FileValues();
    TChildWindowInfo windows = FAppData->ChildWindowInfo;
    // The link window lets go of the open diary's links before they may go.
    ShowActionLinks(nullptr);
    try {
        LoadDiary(*FDiary, FileName, &values, &windows);
    } catch (...) {
        ActRowChanged();
        throw;
    }
    SetLinkBaseFolder(QFileInfo(FileName).absolutePath());

    // The rows refer to the days that were just freed.
    FActiveDayData = nullptr;
    {
        const QSignalBlocker dayBlocker(FDayListView);
        const QSignalBlocker actBlocker(FActListView);
        FDayListView->clear();
        FActListView->clear();
    }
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
    // Unsaved changes of the diary open before are let go now.
    RemoveRecoveryCopy();
    UpdateEnabled();
    return true;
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
    const TDiaryFileValues values = FileValues();
    // The file being replaced is kept among the diary's backups first.
    const QString backupWarning = SaveDiaryWithBackup(*FDiary, FileName, {FAppData->BackupCount, FAppData->BackupFolder()},
                                                      &values, &FAppData->ChildWindowInfo);
    // The diary is on disk now; a copy kept against a crash would only repeat it.
    RemoveRecoveryCopy();
    if (!backupWarning.isEmpty())
        // After the save has finished; when the desktop session is ending nobody is asked.
        QTimer::singleShot(0, this, [this, backupWarning] {
            QMessageBox::warning(this, AppTitle(), tr("日記は保存しましたが、バックアップを作成できませんでした。\n%1").arg(backupWarning));
        });
    // The name changes only once the file is written.
    FFileName = FileName;
    SetLinkBaseFolder(QFileInfo(FileName).absolutePath());
    FCaptionNote.clear();
    UpdateCaption();
    FAppData->DataFilePath = QFileInfo(FileName).absolutePath();
    SaveSettings();
}

void TMainForm::AddToHistory()
{
    FHistoryMenu->Add(FFileName);
}

bool TMainForm::QuerySaveChanges()
{
    if (!FIsChange)
        return true;
    const auto answer = Ask(this, tr("設定の変更をファイルへ保存しますか？"),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No)
        return true;
    QString name = FFileName;
    if (name.isEmpty()) {
        name = SaveFileName();
        if (name.isEmpty())
            return false;
    }
    try {
        SaveDiaryFile(name);
    } catch (const ENuvikError &e) {
        ShowError(e.Message());
        return false;
    }
    FIsChange = false;
    AddToHistory();
    return true;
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
    UpdateCaption();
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
        OpenDiaryFile(dialog.selectedFiles().first());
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
    if (name.isEmpty())
        return false;
    try {
        SaveDiaryFile(name);
    } catch (const ENuvikError &e) {
        ShowError(e.Message());
        return false;
    }
    AddToHistory();
    FIsChange = false;
    return true;
}

void TMainForm::HistorySelected(const QString &FileName)
{
    if (!QuerySaveChanges())
        return;
    FIsChange = false;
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
        FileNew();
    }
}
