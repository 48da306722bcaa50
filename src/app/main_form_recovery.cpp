// What keeps a person's work when something goes wrong: the backups that every save leaves of
// the file it replaces, the recovery copy of a changed diary, written within seconds of a change
// and offered at the next start when the program did not close cleanly, and the guard around
// starting a window (the map) whose engine may end the whole process.
#include "app/main_form.h"

#include "app/backup_list_dialog.h"
#include "app/history_menu.h"
#include "app/main_form_helpers.h"
#include "file/diary_backup.h"
#include "file/diary_io.h"
#include "file/diary_recovery.h"
#include "map/google_map_form.h"
#include "model/link_path.h"
#include "model/diary.h"
#include "model/errors.h"
#include "settings/app_data.h"
#include "settings/start_guard.h"
#include "widgets/docking_form.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>

namespace {
// The first copy follows the first change after this pause, so that a burst of typing is
// copied once it rests a moment; while changes go on, copies follow at most this often.
constexpr int RecoveryFirstDelayMs = 2000;
constexpr int RecoveryGapMs = 5000;
// The window thread prints the copy in parts of this length, well within one frame.
constexpr int RecoveryPartMs = 8;
// The map window: its web engine may end the process when it cannot start.
const QString GuardedMapWindow = QStringLiteral("GoogleMapForm");
}

void TMainForm::SetUpRecovery()
{
    FRecovery = std::make_unique<TDiaryRecovery>(FAppData->RecoveryFolder());
    // A copy that cannot be written in the background is reported on the window thread.
    FRecovery->SetErrorHandler([this](const QString &Error) {
        QMetaObject::invokeMethod(this, [this, Error] { ReportRecoveryFailure(Error); }, Qt::QueuedConnection);
    });
    FRecoveryTimer = new QTimer(this);
    FRecoveryTimer->setObjectName(QStringLiteral("RecoveryTimer"));
    FRecoveryTimer->setSingleShot(true);
    connect(FRecoveryTimer, &QTimer::timeout, this, &TMainForm::RecoveryTimerTick);
    // Every step, also one that only grows the last (typing in the memo), and every undo.
    connect(FEditor->UndoStack(), &QUndoStack::indexChanged, this, &TMainForm::RecoveryChanged);
    // The window whose start the last session did not live through; the mark is cleared now,
    // so it is held back this once.
    TStartGuard guard(FAppData->GetIniFileName());
    FWindowLeftBehind = guard.LeftBehind();
    if (!FWindowLeftBehind.isEmpty()) {
        try {
            guard.End();
        } catch (const ENuvikError &) {
        }
    }
}

QString TMainForm::RecoveryCopyFileName() const
{
    return FRecovery->CopyFileName();
}

void TMainForm::RecoveryChanged()
{
    // Called while the window is being built too, before the timer exists.
    if (!FRecoveryTimer || FAppData->RecoveryInterval <= 0)
        return;
    // A copy being printed goes on (it takes each day as it is when it gets there); the next
    // tick makes another with whatever it missed.
    if (FRecoveryTimer->isActive())
        return;
    const qint64 sinceLast = FRecoveryWritten.isValid() ? FRecoveryWritten.elapsed() : RecoveryGapMs;
    FRecoveryTimer->start(static_cast<int>(qMax<qint64>(RecoveryFirstDelayMs, RecoveryGapMs - sinceLast)));
}

void TMainForm::RecoveryTimerTick()
{
    if (!IsChange()) {
        RemoveRecoveryCopy();
        return;
    }
    StoreDayEdits(nullptr);
    FRecoveryPrinter = std::make_unique<TDiaryBytesPrinter>(*FDiary, FileValues(), FAppData->ChildWindowInfo);
    PrintRecoveryCopyPart();
}

void TMainForm::PrintRecoveryCopyPart()
{
    if (!FRecoveryPrinter)
        return;
    if (!FRecoveryPrinter->PrintSome(QDeadlineTimer(RecoveryPartMs))) {
        // The rest after the events waiting, typing included.
        QTimer::singleShot(0, this, &TMainForm::PrintRecoveryCopyPart);
        return;
    }
    const QByteArray content = FRecoveryPrinter->TakeBytes();
    FRecoveryPrinter.reset();
    try {
        FRecovery->WriteInBackground(content, FFileName, RecoveryStamp());
        FRecoveryWritten.start();
    } catch (const ENuvikError &e) {
        ReportRecoveryFailure(e.Message());
    }
}

void TMainForm::ReportRecoveryFailure(const QString &Reason)
{
    // Said once: a box every few seconds would only be in the way of the work it protects.
    if (FRecoveryFailureShown)
        return;
    FRecoveryFailureShown = true;
    QMessageBox::warning(this, AppTitle(),
                         tr("未保存の変更を守る復元用のコピーを書けません。こまめに保存してください。\n%1").arg(Reason));
}

void TMainForm::StopRecoveryPrint()
{
    FRecoveryPrinter.reset();
}

TDiaryFileStamp TMainForm::RecoveryStamp() const
{
    return !FFileName.isEmpty() && IsSameFile(FFileName, FStampFileName) ? FStamp : TDiaryFileStamp();
}

bool TMainForm::WriteRecoveryCopy(bool Quiet)
{
    StopRecoveryPrint();
    if (FRecoveryTimer)
        FRecoveryTimer->stop();
    try {
        StoreDayEdits(nullptr);
        const TDiaryFileValues values = FileValues();
        FRecovery->Write(*FDiary, FFileName, &values, &FAppData->ChildWindowInfo, RecoveryStamp());
        FRecoveryWritten.start();
        return true;
    } catch (const ENuvikError &e) {
        if (!Quiet)
            ReportRecoveryFailure(e.Message());
        return false;
    }
}

void TMainForm::RemoveRecoveryCopy()
{
    StopRecoveryPrint();
    if (FRecovery)
        FRecovery->Remove();
}

void TMainForm::BrowserStarting()
{
    // Whatever becomes of the engine, the work is on disk first (also with the copies turned
    // off: this one start may take the program down).
    if (IsChange())
        WriteRecoveryCopy();
    try {
        TStartGuard(FAppData->GetIniFileName()).Begin(GuardedMapWindow);
    } catch (const ENuvikError &) {
        // Without the mark a start that dies is not recognised the next time; the map starts
        // all the same.
    }
}

void TMainForm::BrowserStarted()
{
    try {
        TStartGuard(FAppData->GetIniFileName()).End();
    } catch (const ENuvikError &) {
    }
}

void TMainForm::GuardWindowStarts()
{
    connect(FMapForm, &TGoogleMapForm::BrowserStarting, this, &TMainForm::BrowserStarting, Qt::UniqueConnection);
    connect(FMapForm, &TGoogleMapForm::BrowserStarted, this, &TMainForm::BrowserStarted, Qt::UniqueConnection);
    if (FWindowLeftBehind.isEmpty())
        return;
    TDockingForm *form = DockingForm(FWindowLeftBehind);
    FWindowLeftBehind.clear();
    if (!form)
        return;
    form->hide();
    UpdateViewChecks();
    // Once the window is up, so the user sees what it is about.
    QTimer::singleShot(0, this, [this, caption = form->windowTitle()] {
        QMessageBox box(QMessageBox::Warning, AppTitle(),
                        tr("前回は、「%1」ウィンドウを開き始めたところでヌビクが終了しました。\n"
                           "同じことを繰り返さないよう、今回は「%1」を閉じたまま起動しました。\n\n"
                           "表示メニューからもう一度開けます。")
                            .arg(caption),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("WindowHeldBackBox"));
        box.exec();
    });
}

bool TMainForm::OpenDiaryCopy(const QString &CopyFileName, const QString &AsName, const QString &CopyOf,
                              const QString &Note, const TDiaryFileStamp *AsStamp)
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
        // The copy is a change of the diary as it was then: saving it over a version written
        // since asks first. Without that (a backup) it goes over the diary as it is now.
        FStamp = AsStamp ? *AsStamp : TDiaryFileStamp::OfFile(AsName);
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
    // The diary's file as that session had read it. A copy that does not know it (an older
    // version's) goes by the times: a diary saved after the copy asks before it is replaced.
    TDiaryFileStamp stamp = Copy.DiaryStamp;
    if (!stamp.IsValid)
        stamp = Copy.IsDiaryChanged ? TDiaryFileStamp::OfBytes(-1, QByteArray()) : TDiaryFileStamp::OfFile(Copy.DiaryFileName);
    if (!OpenDiaryCopy(Copy.CopyFileName, Copy.DiaryFileName, Copy.DiaryFileName,
                       tr("復元した変更 (%1)").arg(Copy.Time.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))), &stamp))
        return false;
    // This session's own copy takes the old one's place before the old one goes, so that a
    // second crash now still finds the work.
    if (WriteRecoveryCopy())
        FRecovery->Discard(Copy);
    return true;
}

void TMainForm::OfferRecovery()
{
    const QString timeFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss");
    for (const TRecoveryCopy &copy : FRecovery->LeftBehind()) {
        const QString diary = copy.DiaryFileName.isEmpty() ? tr("名前のない新しい日記")
                                                           : QDir::toNativeSeparators(copy.DiaryFileName);
        QString times = tr("復元用のコピー: %1").arg(copy.Time.toString(timeFormat));
        if (copy.DiaryTime.isValid())
            times += QLatin1Char('\n') + tr("日記ファイルの更新日時: %1").arg(copy.DiaryTime.toString(timeFormat));
        // Someone saved the diary after the copy was made: both hold work of their own.
        const QString changed =
            copy.IsDiaryChanged
                ? tr("日記ファイルは、このコピーの元になった後で保存し直されています。"
                     "コピーを開いて上書き保存すると、その前に確認します。\n\n")
                : QString();
        QMessageBox box(QMessageBox::Warning, AppTitle(),
                        tr("前回、保存されていない変更を残したままヌビクが終了しました。\n\n"
                           "日記: %1\n%2\n\n%3"
                           "このコピーを開きますか？破棄すると元に戻せません。")
                            .arg(diary, times, changed),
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
