/*
 * Runs the diary-wide link tools behind confirmation boxes. Each command asks with Ask, does its
 * work directly or inside RunWithProgress, and reports with Tell or ReportDone. RunWithProgress
 * owns a progress dialog for the length of one command and exposes it through FProgress. Its work
 * gets a callback that updates the dialog, pumps events and says whether to go on. MakeThumbnail
 * and DeleteThumbnail change FAppData.IsMakeThumbnail only when their run was not stopped.
 */
#include "links/link_tool_commands.h"
#include "widgets/wait_cursor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "links/link_form.h"
#include "widgets/progress_dialog.h"
#include "links/replace_dialog.h"
#include "media/link_tools.h"
#include "model/link_data.h"
#include "model/diary.h"
#include "model/errors.h"
#include "settings/app_data.h"

TLinkToolCommands::TLinkToolCommands(QWidget *parent, Diary &diary, TAppData &appData)
    : QObject(parent), FParent(parent), FDiary(diary), FAppData(appData)
{
}

bool TLinkToolCommands::Ask(const QString &text)
{
    QMessageBox box(QMessageBox::Information, qApp->applicationDisplayName(), text,
                    QMessageBox::Ok | QMessageBox::Cancel, FParent);
    box.setDefaultButton(QMessageBox::Ok);
    box.button(QMessageBox::Cancel)->setText(tr("キャンセル"));
    // Only OK counts; Cancel or closing the box gives false.
    return box.exec() == QMessageBox::Ok;
}

void TLinkToolCommands::Tell(const QString &text)
{
    QMessageBox box(QMessageBox::Information, qApp->applicationDisplayName(), text, QMessageBox::Ok, FParent);
    // The object name lets this box be found among the application's widgets.
    box.setObjectName(QStringLiteral("ReplaceResultBox"));
    box.exec();
}

void TLinkToolCommands::ReportDone(const TLinkToolResult &result, const QString &done, const QString &skipped)
{
    // However quick the work was, it ends with what it did.
    QString text = done;
    // For example, Skipped 3 adds a second line giving 3 and the skipped text.
    if (result.Skipped > 0)
        text += QLatin1Char('\n') +
                tr("%1 個のファイルが見つからないか読み込めないため、%2").arg(result.Skipped).arg(skipped);
    Tell(text);
}

template <typename Work>
TLinkToolResult TLinkToolCommands::RunWithProgress(Work work)
{
    const TWaitCursor wait;
    TProgressDialog dialog(FParent);
    dialog.show();
    const TInputBlocker blocker(&dialog);
    // The dialog lives in this stack frame, so FProgress is reset on both the normal and the
    // throwing path before the dialog is destroyed.
    FProgress = &dialog;
    TLinkToolResult result;
    try {
        result = work([&dialog](int position, int max, const QString &fileName) {
            dialog.SetMax(max);
            dialog.SetPosition(position);
            // An empty name keeps the last file name shown.
            if (!fileName.isEmpty())
                dialog.SetFileName(fileName);
            // Lets the dialog repaint and its stop button be pressed while the work runs on this
            // thread; the callback returns false once the dialog reports a stop.
            QCoreApplication::processEvents();
            return !dialog.IsStop();
        });
    } catch (...) {
        FProgress = nullptr;
        throw;
    }
    FProgress = nullptr;
    dialog.close();
    return result;
}

bool TLinkToolCommands::ReplaceFileLinkPath()
{
    TReplaceFileLinkDialog dialog(FParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString source = dialog.SourceText();
    const QString dest = dialog.DestText();
    TPathReplacePlan plan;
    {
        const TWaitCursor wait;
        // The plan only counts matching and refused links, so nothing changes if the user stops at
        // one of the next boxes.
        plan = PlanFileLinkPathReplacement(FDiary.FileList(), source, dest);
    }
    if (plan.Count == 0) {
        Tell(tr("「%1」を含むファイルリンクはありません").arg(source));
        return false;
    }
    // A path that loses its file name would leave a link that leads nowhere.
    if (!plan.Refused.isEmpty()) {
        // At most five refused paths are listed; with 8 refused, the box gives 8 and names the
        // first five.
        const QStringList shown = plan.Refused.mid(0, 5);
        QMessageBox::warning(FParent, qApp->applicationDisplayName(),
                             tr("置換すると %1 個のファイルリンクのファイル名がなくなるため、置換しません。\n%2")
                                 .arg(plan.Refused.size())
                                 .arg(shown.join(QLatin1Char('\n'))));
        return false;
    }
    if (!Ask(tr("%1 個のファイルリンクのパスで「%2」を「%3」に置き換えます").arg(plan.Count).arg(source, dest)))
        return false;
    int changed = 0;
    {
        const TWaitCursor wait;
        changed = ReplaceFileLinkPaths(FDiary.FileList(), source, dest);
    }
    Tell(tr("%1 個のファイルリンクのパスを置き換えました").arg(changed));
    // A confirmed replacement that changed nothing still reports 0 and returns false.
    return changed > 0;
}

bool TLinkToolCommands::JpegLatLong()
{
    if (!Ask(tr("JPEGファイルの緯度経度をアクションに記録します")))
        return false;
    const TLinkToolResult result = RunWithProgress(
        [this](const TLinkToolProgress &progress) { return CopyJpegPositions(FDiary.DayDataList(), progress); });
    // A stopped run shows no summary but still reports a change when some actions were written.
    if (!result.Stopped)
        ReportDone(result, tr("%1 件のアクションに緯度経度を記録しました").arg(result.Done),
                   tr("緯度経度を取得しませんでした"));
    return result.Done > 0;
}

bool TLinkToolCommands::MakeThumbnail()
{
    // The command toggles: with thumbnails already on, it deletes them instead.
    if (FAppData.IsMakeThumbnail)
        return DeleteThumbnail();
    if (!Ask(tr("リンクの縮小ファイルを作成します\nファイル数によっては時間がかかります")))
        return false;
    const QSize box = ThumbnailBox(FAppData.ChildWindowInfo.LinkViewInfo);
    TLinkToolResult result;
    try {
        result = RunWithProgress([this, box](const TLinkToolProgress &progress) {
            return MakeAllViewFiles(FDiary.DayDataList(), box.width(), box.height(), FAppData.ThumbnailFolder,
                                    progress);
        });
    } catch (const ENuvikError &e) {
        QMessageBox::critical(FParent, qApp->applicationDisplayName(), e.Message());
        // The view files made before the failure are in their links.
        return true;
    }
    if (result.Stopped)
        return result.Done > 0;
    // Only a finished run turns automatic thumbnails on; a stopped one leaves the setting as it
    // was.
    FAppData.IsMakeThumbnail = true;
    ReportDone(result, tr("リンクの縮小ファイルを %1 個作成しました").arg(result.Done),
               tr("縮小ファイルを作成しませんでした"));
    return true;
}

bool TLinkToolCommands::DeleteThumbnail()
{
    if (!Ask(tr("縮小ファイルを削除します")))
        return false;
    const TLinkToolResult result = RunWithProgress(
        [this](const TLinkToolProgress &progress) { return DeleteAllViewFiles(FDiary.DayDataList(), progress); });
    if (result.Stopped)
        return result.Done > 0;
    FAppData.IsMakeThumbnail = false;
    ReportDone(result, tr("リンクの縮小ファイルを %1 個削除しました").arg(result.Done), QString());
    return true;
}
