// What keeps a person's work when something goes wrong: the backups that every save leaves of
// the file it replaces, and the recovery copy of a changed diary, written every few minutes and
// offered at the next start when the program did not close cleanly.
#include "app/main_form.h"

#include "app/backup_list_dialog.h"
#include "app/history_menu.h"
#include "app/main_form_helpers.h"
#include "file/diary_backup.h"
#include "file/diary_recovery.h"
#include "model/link_path.h"
#include "model/diary.h"
#include "model/errors.h"
#include "settings/app_data.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

void TMainForm::SetUpRecovery()
{
    FRecovery = std::make_unique<TDiaryRecovery>(FAppData->RecoveryFolder());
    FRecoveryTimer = new QTimer(this);
    FRecoveryTimer->setObjectName(QStringLiteral("RecoveryTimer"));
    connect(FRecoveryTimer, &QTimer::timeout, this, &TMainForm::RecoveryTimerTick);
    if (FAppData->RecoveryInterval > 0) {
        FRecoveryTimer->setInterval(FAppData->RecoveryInterval * 60 * 1000);
        FRecoveryTimer->start();
    }
}

QString TMainForm::RecoveryCopyFileName() const
{
    return FRecovery->CopyFileName();
}

void TMainForm::RecoveryTimerTick()
{
    if (IsChange())
        WriteRecoveryCopy();
    else
        RemoveRecoveryCopy();
}

bool TMainForm::WriteRecoveryCopy(bool Quiet)
{
    try {
        StoreDayEdits(nullptr);
        const TDiaryFileValues values = FileValues();
        FRecovery->Write(*FDiary, FFileName, &values, &FAppData->ChildWindowInfo);
        return true;
    } catch (const ENuvikError &e) {
        // Said once: a box every few minutes would only be in the way of the work it protects.
        if (!Quiet && !FRecoveryFailureShown) {
            FRecoveryFailureShown = true;
            QMessageBox::warning(this, AppTitle(),
                                 tr("未保存の変更を守る復元用のコピーを書けません。こまめに保存してください。\n%1")
                                     .arg(e.Message()));
        }
        return false;
    }
}

void TMainForm::RemoveRecoveryCopy()
{
    if (FRecovery)
        FRecovery->Remove();
}

bool TMainForm::OpenDiaryCopy(const QString &CopyFileName, const QString &AsName, const QString &CopyOf,
                              const QString &Note)
{
    // The copy's folder is no place to start the next file dialog in.
    const QString dataFilePath = FAppData->DataFilePath;
    // The copy opens as its diary: a diary another program has open is asked about first.
    bool readOnly = false;
    if (!AsName.isEmpty() && !AskLockedDiary(AsName, readOnly))
        return false;
    try {
        LoadDiaryFile(CopyFileName);
    } catch (const ENuvikError &e) {
        ShowError(e.Message());
        return false;
    }
    FFileName = AsName;
    FCaptionNote = Note;
    if (AsName.isEmpty()) {
        ReleaseDiary();
        UpdateCaption();
    } else {
        // Saving goes over the diary as it is on disk now, unless someone changes it meanwhile.
        FStamp = TDiaryFileStamp::OfFile(AsName);
        FStampFileName = AsName;
        ClaimDiary(AsName, readOnly);
    }
    // Links named relative to the diary lie beside the diary, not beside its copy.
    const QString diaryFolder = CopyOf.isEmpty() ? QString() : QFileInfo(CopyOf).absolutePath();
    SetLinkBaseFolder(diaryFolder);
    FAppData->DataFilePath = diaryFolder.isEmpty() ? dataFilePath : diaryFolder;
    StoreWindowSettings();
    FIsChange = true;
    // The selected action's links were shown before their folder was known.
    ActRowChanged();
    return true;
}

void TMainForm::ShowBackups()
{
    // The open diary's backups, or those of the last diary when none is open (its file may be
    // the very one that no longer opens).
    QString diary = FFileName;
    if (diary.isEmpty() && FHistoryMenu->HistoryList().Count() > 0)
        diary = FHistoryMenu->HistoryList().Strings(0);
    TBackupListDialog dialog(diary, {FAppData->BackupCount, FAppData->BackupFolder()}, this);
    if (dialog.exec() != QDialog::Accepted || dialog.SelectedFileName().isEmpty())
        return;
    if (!QuerySaveChanges())
        return;
    QString time;
    for (const TBackupEntry &backup : TDiaryBackup(dialog.DiaryFileName(), {FAppData->BackupCount, FAppData->BackupFolder()}).List())
        if (backup.FileName == dialog.SelectedFileName())
            time = backup.Time.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    OpenDiaryCopy(dialog.SelectedFileName(), QString(), dialog.DiaryFileName(),
                  tr("%1 のバックアップ (%2)").arg(QFileInfo(dialog.DiaryFileName()).fileName(), time));
}

bool TMainForm::OpenRecoveryCopy(const TRecoveryCopy &Copy)
{
    if (!QuerySaveChanges())
        return false;
    if (!OpenDiaryCopy(Copy.CopyFileName, Copy.DiaryFileName, Copy.DiaryFileName,
                       tr("復元した変更 (%1)").arg(Copy.Time.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")))))
        return false;
    // This session's own copy takes the old one's place before the old one goes, so that a
    // second crash now still finds the work.
    if (WriteRecoveryCopy())
        FRecovery->Discard(Copy);
    return true;
}

void TMainForm::OfferRecovery()
{
    for (const TRecoveryCopy &copy : FRecovery->LeftBehind()) {
        const QString diary = copy.DiaryFileName.isEmpty() ? tr("名前のない新しい日記")
                                                           : QDir::toNativeSeparators(copy.DiaryFileName);
        QMessageBox box(QMessageBox::Warning, AppTitle(),
                        tr("前回、保存されていない変更を残したままヌビクが終了しました。\n\n"
                           "日記: %1\n復元用のコピー: %2\n\n"
                           "このコピーを開きますか？破棄すると元に戻せません。")
                            .arg(diary, copy.Time.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))),
                        QMessageBox::NoButton, this);
        box.setObjectName(QStringLiteral("RecoveryBox"));
        QPushButton *open = box.addButton(tr("開く"), QMessageBox::AcceptRole);
        QPushButton *discard = box.addButton(tr("破棄"), QMessageBox::DestructiveRole);
        box.addButton(tr("あとで"), QMessageBox::RejectRole)->setToolTip(tr("次の起動時にもう一度確認します"));
        box.setDefaultButton(open);
        box.exec();
        if (box.clickedButton() == discard)
            FRecovery->Discard(copy);
        else if (box.clickedButton() == open)
            OpenRecoveryCopy(copy);
        // A copy neither opened nor discarded stays for the next start.
    }
}
