// The Search menu's result windows, and registering files as actions: files dropped on the
// window and files changed within a range of days. The deciding is media/file_register's; this
// file asks, shows progress and brings the views up to date.
#include "app/main_form.h"

#include "edit/diary_editor.h"

#include "app/act_form.h"
#include "app/add_action_find_file_dialog.h"
#include "app/dock_layout.h"
#include "widgets/docking_form.h"
#include "app/drop_file_dialog.h"
#include "widgets/drop_tree_widget.h"
#include "app/main_form_helpers.h"
#include "widgets/messages.h"
#include "widgets/progress_dialog.h"
#include "media/file_register.h"
#include "model/child_window_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "settings/app_data.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

namespace {

// Local files and folders named by a drop, in drop order.
QStringList DroppedPaths(const QMimeData *Data)
{
    QStringList paths;
    // A null mime data or one without URLs gives an empty list, which the drag handlers take as
    // not theirs; URLs that are not local files are left out, so a drop of web links alone goes on
    // to QMainWindow.
    if (!Data || !Data->hasUrls())
        return paths;
    for (const QUrl &url : Data->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

} // namespace

// --- search windows ------------------------------------------------------------------------

void TMainForm::WireSearchAndRegisterCommands()
{
    // Each command has one window, which stays open beside the main window; asked again, it
    // comes to the front as it was.
    connect(SearchTextAction, &QAction::triggered, this, [this] {
        // In this file the form stored under SearchTextAction is made only by the maker passed
        // here, a TActStringForm, which is why the returned form can be cast to it.
        auto *form = static_cast<TActStringForm *>(OpenActForm(SearchTextAction, [this] { return new TActStringForm(this); }));
        // Ready for the text: what is typed next goes into the search box.
        form->SearchEdit()->setFocus(Qt::ShortcutFocusReason);
        form->SearchEdit()->selectAll();
    });
    connect(SearchCategoryAction, &QAction::triggered, this, [this] {
        // The maker runs only when no window for the command exists yet, so the category list and
        // combo are filled once, when the window is made.
        OpenActForm(SearchCategoryAction, [this] {
            auto *form = new TActCategoryForm(this);
            form->SetCategoryInfoList(&FDiary->CategoryInfoList());
            FillCategoryCombo(form->CategoryCombo());
            return form;
        });
    });
    connect(SearchFileLinkAction, &QAction::triggered, this,
            [this] { OpenActForm(SearchFileLinkAction, [this] { return new TActFileLinkForm(this); }); });
    // Things and persons use the same form class, told apart by object name and by the list each
    // is given.
    connect(SearchThingAction, &QAction::triggered, this, [this] {
        OpenActForm(SearchThingAction, [this] {
            auto *form = new TActThingLinkForm(this);
            form->setObjectName(QStringLiteral("ActThingForm"));
            form->SetThingList(&FDiary->ThingList());
            return form;
        });
    });
    connect(SearchPersonAction, &QAction::triggered, this, [this] {
        OpenActForm(SearchPersonAction, [this] {
            auto *form = new TActThingLinkForm(this);
            form->setObjectName(QStringLiteral("ActPersonForm"));
            form->SetThingList(&FDiary->PersonList());
            return form;
        });
    });
    connect(RegisterFilesAction, &QAction::triggered, this, &TMainForm::RegisterUpdatedFiles);
}

// FActForms holds QPointers keyed by the menu command: a window closed with WA_DeleteOnClose turns
// its entry null, and the next trigger makes a new one through Make.
TActForm *TMainForm::OpenActForm(QAction *Command, const std::function<TActForm *()> &Make)
{
    // The day being edited goes into the diary first, so the search sees it.
    StoreDayEdits(FDayListView->currentItem());
    TActForm *form = FActForms.value(Command);
    if (!form) {
        form = Make();
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->SetDayDataList(&FDiary->DayDataList());
        form->SetCategoryInfoList(&FDiary->CategoryInfoList());
        form->SetMessageTarget(this);
        // Where a search window was last, or else beside the main window.
        const TChildWindowInfo &info = FAppData->ChildWindowInfo;
        const QRect stored(info.ActFormLeft, info.ActFormTop, info.ActFormWidth, info.ActFormHeight);
        // A width of 0 means no place has been stored yet; a stored place that no longer meets the
        // screen area also falls back to beside the main window.
        if (info.ActFormWidth != 0 && ScreenArea().intersects(stored))
            form->setGeometry(stored);
        else
            form->move(BesideWindow(frameGeometry(), form->size(), ScreenArea()).topLeft());
        // Search windows open at the same place would hide one another: each further one steps aside.
        const int open = static_cast<int>(std::count_if(FActForms.cbegin(), FActForms.cend(),
                                                        [](const QPointer<TActForm> &f) { return f && f->isVisible(); }));
        // The new form is not in FActForms yet, so it is not counted: with two search windows
        // visible it moves by (64, 64) from its place.
        if (open > 0)
            form->move(form->pos() + QPoint(32, 32) * open);
        // The place is stored when a window closes, so the next new search window opens where the
        // last one was.
        connect(form, &QDialog::finished, this, [this, form] {
            TChildWindowInfo &stored = FAppData->ChildWindowInfo;
            const QRect r = form->geometry();
            stored.ActFormLeft = r.left();
            stored.ActFormTop = r.top();
            stored.ActFormWidth = r.width();
            stored.ActFormHeight = r.height();
        });
        FActForms.insert(Command, form);
    }
    // Both a new and an existing window are shown, raised and given focus.
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

void TMainForm::RefreshSearchWindows()
{
    // Entries whose windows were closed and deleted are null and skipped.
    for (const QPointer<TActForm> &form : std::as_const(FActForms))
        if (form)
            PostWindowMessage(form, WM_DATA_CHANGED);
}

// --- registering files ---------------------------------------------------------------------

void TMainForm::dragEnterEvent(QDragEnterEvent *Event)
{
    // A drag is accepted only if it carries at least one local path; enter and move must agree, or
    // the drop cursor would flicker.
    if (!DroppedPaths(Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
    else
        QMainWindow::dragEnterEvent(Event);
}

void TMainForm::dragMoveEvent(QDragMoveEvent *Event)
{
    if (!DroppedPaths(Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
    else
        QMainWindow::dragMoveEvent(Event);
}

void TMainForm::dropEvent(QDropEvent *Event)
{
    const QStringList paths = DroppedPaths(Event->mimeData());
    if (paths.isEmpty()) {
        QMainWindow::dropEvent(Event);
        return;
    }
    // The paths are copied into the queued call, since the mime data belongs to the drop event.
    Event->acceptProposedAction();
    // The drop's sender waits until the event returns: the dialog opens after it.
    QMetaObject::invokeMethod(this, [this, paths] { RegisterDroppedFiles(paths); }, Qt::QueuedConnection);
}

void TMainForm::RegisterDroppedFiles(const QStringList &FileNames)
{
    TDropFileDialog dialog(this);
    FillCategoryCombo(dialog.CategoryCombo());
    dialog.SetOptions(FAppData->ChildWindowInfo);
    // Cancelled: nothing changed.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TFileRegisterOptions options = dialog.RegisterOptions();
    // The open day's edits go into the diary before the files are added to it; shownDate stays 0
    // when no day is active.
    StoreDayEdits(FDayListView->currentItem());
    const TDateTime shownDate = FActiveDayData ? FActiveDayData->DateData() : 0;

    TRegisterSummary summary;
    {
        const TWaitCursor wait;
        TProgressDialog progress(this);
        // The first maximum is the number of dropped paths; the step callback replaces it with the
        // count the registering reports.
        progress.SetMax(FileNames.size());
        progress.show();
        const TInputBlocker blocker(&progress);
        // The links and actions refer into the diary: the windows showing them let go first.
        ShowActionLinks(nullptr);
        // processEvents lets the progress dialog's stop be pressed; returning false asks the
        // registering to stop.
        auto step = [&progress](int Position, int Max, const QString &FileName) {
            progress.SetMax(Max);
            progress.SetPosition(Position);
            progress.SetFileName(FileName);
            QCoreApplication::processEvents();
            return !progress.IsStop();
        };
        // One step, however many files, with the view files made for them.
        summary = FEditor->RegisterFiles<TRegisterSummary>([&](Diary &Document) {
            // The leading :: calls the free function from media/file_register, not this member of
            // the same name.
            TRegisterSummary result = ::RegisterDroppedFiles(Document, FileNames, options, step);
            // View files are made inside the same editor step, and not at all once stop has been
            // pressed.
            if (FAppData->IsMakeThumbnail && !FAppData->ThumbnailFolder.isEmpty() && !progress.IsStop()) {
                const TLinkViewInfo &view = FAppData->ChildWindowInfo.LinkViewInfo;
                progress.SetFileName(FAppData->ThumbnailFolder);
                MakeRegisteredViewFiles(result, view.ThumbnailWidth(), view.ThumbnailHeight(),
                                        FAppData->ThumbnailFolder, [&progress](int Done, int Total) {
                                            progress.SetMax(Total);
                                            progress.SetPosition(Done);
                                            QCoreApplication::processEvents();
                                            return !progress.IsStop();
                                        });
            }
            return result;
        });
        progress.close();
    }
    dialog.StoreOptions(FAppData->ChildWindowInfo);
    // The day shown afterwards is the last registered date, or the day shown before when LastDate
    // is 0 (nothing was registered).
    AfterRegister(summary, options.CategoryText, summary.LastDate > 0 ? summary.LastDate : shownDate);
}

void TMainForm::RegisterUpdatedFiles()
{
    TAddActionFindFileDialog dialog(this);
    FillCategoryCombo(dialog.CategoryCombo());
    dialog.SetOptions(FAppData->ChildWindowInfo);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TFileRegisterOptions options = dialog.RegisterOptions();
    StoreDayEdits(FDayListView->currentItem());
    const TDateTime shownDate = FActiveDayData ? FActiveDayData->DateData() : 0;

    TRegisterSummary summary;
    {
        const TWaitCursor wait;
        TProgressDialog progress(this);
        progress.show();
        const TInputBlocker blocker(&progress);
        // Set by the search when it is stopped; the files found so far are still registered.
        bool stopped = false;
        const QList<TFoundFile> files = FindUpdatedFiles(
            dialog.Folders(), dialog.SubFolderCheck()->isChecked(), dialog.Patterns(), dialog.StartDate(),
            dialog.EndDate(),
            [&progress](const QString &Folder) {
                progress.SetFileName(Folder);
                QCoreApplication::processEvents();
                return !progress.IsStop();
            },
            &stopped);
        // As with dropped files, the windows showing the links let go before the diary is changed.
        ShowActionLinks(nullptr);
        summary = FEditor->RegisterFiles<TRegisterSummary>([&](Diary &Document) {
            return ::RegisterFoundFiles(Document, files, options, [&progress](int Position, int Max, const QString &FileName) {
                progress.SetMax(Max);
                progress.SetPosition(Position);
                progress.SetFileName(FileName);
                QCoreApplication::processEvents();
                return !progress.IsStop();
            });
        });
        // A stop during the search counts in the summary as a stop of the whole run.
        summary.Stopped = summary.Stopped || stopped;
        progress.close();
    }
    dialog.StoreOptions(FAppData->ChildWindowInfo);
    // Unlike a drop, this stays on the day that was shown before.
    AfterRegister(summary, options.CategoryText, shownDate);
}

void TMainForm::AfterRegister(const TRegisterSummary &Summary, const QString &CategoryText, TDateTime SelectDate)
{
    // The day list is rebuilt before a day is selected, so new days can be found; a SelectDate of
    // 0 leaves the selection to the rebuild.
    RebuildDayList();
    FillCategoryCombos();
    SetCategoryText(CategoryText);
    if (SelectDate > 0) {
        SelectDay(SelectDate);
        if (FDayListView->currentItem())
            FDayListView->scrollToItem(FDayListView->currentItem());
    }
    UpdateCaption();
    for (TDockingForm *form : FDockingFormList)
        PostWindowMessage(form, WM_DATA_CHANGED);
    RefreshSearchWindows();
    UpdateEnabled();
    // The summary is shown last, once every view shows the new actions.
    QMessageBox::information(this, AppTitle(), Summary.Text());
}
