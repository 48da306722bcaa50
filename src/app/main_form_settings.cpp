// The window's settings and the arrangement of its panes and child windows, kept across runs.
#include "app/main_form.h"
#include "dialogs/record_dialog.h"

#include "app/dock_layout.h"
#include "widgets/docking_form.h"
#include "widgets/drop_tree_widget.h"
#include "app/history_menu.h"
#include "graph/graph_form.h"
#include "media/track_summary.h"
#include "model/link_path.h"
#include "settings/app_data.h"
#include "model/shown_text.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTimer>

namespace {

QRect VirtualDesktop()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
}

// The window names of a dock list.
QStringList DockNames(const QStringList &Entries)
{
    QStringList names;
    for (const QString &entry : Entries)
        names.append(entry.section(QLatin1Char('\t'), 0, 0));
    return names;
}

// Whether the record holds no arrangement of its own, only what the settings start with: the
// windows then take the default arrangement.
bool IsStartLayout(const TChildWindowInfo &c)
{
    return c.RightPanelDockInfo.isEmpty() && c.BottomPanelDockInfo.isEmpty() && c.FloatingList.isEmpty() &&
           c.RightTabDockClientList.isEmpty() && c.BottomTabDockClientList.isEmpty() &&
           DockNames(c.RightPanelDockClientList) == QStringList{QStringLiteral("GraphForm")} &&
           DockNames(c.BottomPanelDockClientList) ==
               (QStringList{QStringLiteral("LinkForm"), QStringLiteral("LinkPreviewForm")});
}

} // namespace

QRect TMainForm::ScreenArea() const
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void TMainForm::ApplySettings()
{
    const TAppData &a = *FAppData;
    // Only files in this folder, made by the program, are ever deleted as view files.
    SetViewFileFolder(a.ThumbnailFolder);
    SetTrackMaxHeartRate(a.MaxHeartRate);
    if (a.Width == 0 || a.Height == 0) {
        // The first start: four fifths of the screen, in its middle.
        const QRect area = ScreenArea();
        const QSize size = QSize(area.width() * 4 / 5, area.height() * 4 / 5).expandedTo(minimumSizeHint()).boundedTo(area.size());
        resize(size);
        move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
    } else {
        const QRect desktop = VirtualDesktop();
        QPoint pos = this->pos();
        if (a.Top >= desktop.top() - 10 && a.Top <= desktop.bottom())
            pos.setY(a.Top);
        if (a.Left >= desktop.left() - a.Width && a.Left <= desktop.right())
            pos.setX(a.Left);
        move(pos);
        resize(a.Width, a.Height);
    }
    const TChildWindowInfo &c = a.ChildWindowInfo;
    if (c.ActListTitle != 0) {
        FActListView->setColumnWidth(0, c.ActListTitle);
        FActListView->setColumnWidth(1, c.ActListCategory);
        FActListView->setColumnWidth(2, c.ActListData);
        FActListView->setColumnWidth(3, c.ActListTani);
        // The time column stretches to the list's width; its stored width is only what it
        // last had.
    }
    if (a.WindowState == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
    else if (a.WindowState == 1)
        setWindowState(windowState() | Qt::WindowMinimized);
}

void TMainForm::StoreWindowSettings()
{
    TAppData &a = *FAppData;
    a.FileName = FFileName;
    const QRect bounds = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    const QPoint framePos = isMaximized() || isFullScreen() ? bounds.topLeft() : pos();
    a.Left = framePos.x();
    a.Top = framePos.y();
    a.Width = bounds.width();
    a.Height = bounds.height();
    a.WindowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    TChildWindowInfo &c = a.ChildWindowInfo;
    c.ActListTitle = FActListView->columnWidth(0);
    c.ActListCategory = FActListView->columnWidth(1);
    c.ActListData = FActListView->columnWidth(2);
    c.ActListTani = FActListView->columnWidth(3);
    c.ActListTime = FActListView->columnWidth(4);
    a.ComboCategory = StoredCategoryText(FCategoryCombo->currentText());
    a.DayGraphCategory = FGraphForm->Category();
    a.MonthGraphCategory = FMonthGraphForm->Category();
    a.YearGraphCategory = FYearGraphForm->Category();
}

void TMainForm::SaveSettings()
{
    StoreWindowSettings();
    FAppData->Write();
}

void TMainForm::GatherLayout()
{
    TChildWindowInfo &c = FAppData->ChildWindowInfo;
    GatherDockLayout(this, FDockingFormList, c);
    c.LeftPanelWidth = FLeftPanel->width();
    c.MemoPanelHeight = FDaySetPanel->height();
    int right = 0, bottom = 0;
    for (TDockingForm *form : FDockingFormList) {
        if (form->isHidden() || form->isFloating())
            continue;
        if (dockWidgetArea(form) == Qt::RightDockWidgetArea)
            right = qMax(right, form->width());
        else if (dockWidgetArea(form) == Qt::BottomDockWidgetArea)
            bottom = qMax(bottom, form->height());
    }
    // A site without windows keeps the size it will open with again.
    if (right > 0)
        c.RightPanelWidth = right;
    if (bottom > 0)
        c.BottomPanelHeight = bottom;
}

void TMainForm::RestoreLayout()
{
    FLayoutBusy = true;
    const TChildWindowInfo &c = FAppData->ChildWindowInfo;
    const int left = qMax(165, c.LeftPanelWidth);
    FLeftSplitter->setSizes({left, qMax(100, FLeftSplitter->width() - left)});
    if (c.MemoPanelHeight > 0)
        FDataSetSplitter->setSizes({c.MemoPanelHeight, qMax(100, FDataSetSplitter->height() - c.MemoPanelHeight)});
    if (IsStartLayout(c)) {
        // The first start: every window docked in the default arrangement, sized to the window.
        DefaultDockLayout(this, FDockingFormList, qBound(300, width() * 3 / 10, 560), qBound(150, height() * 3 / 10, 320));
        FLeftSplitter->setSizes({left, qMax(100, FLeftSplitter->width() - left)});
        UpdateViewChecks();
        QTimer::singleShot(0, this, [this] { FLayoutBusy = false; });
        return;
    }
    const QRect beside = BesideWindow(frameGeometry(), TDockingForm::ClosedFloatRect().size(), ScreenArea());
    RestoreDockLayout(this, FDockingFormList, c, VirtualDesktop(), beside.topLeft());
    // A window the stored layout did not place waits hidden in its default place, so that it
    // comes up docked there instead of floating in a corner.
    for (TDockingForm *form : FDockingFormList)
        if (form->isHidden() && form->isFloating())
            DockAtDefaultPlace(this, FDockingFormList, form);
    if (c.RightPanelDockInfo.isEmpty() && c.BottomPanelDockInfo.isEmpty()) {
        // Without a saved arrangement the sites open with their stored sizes.
        QList<QDockWidget *> right, bottom;
        for (TDockingForm *form : FDockingFormList) {
            if (form->isHidden() || form->isFloating())
                continue;
            if (dockWidgetArea(form) == Qt::RightDockWidgetArea)
                right.append(form);
            else if (dockWidgetArea(form) == Qt::BottomDockWidgetArea)
                bottom.append(form);
        }
        if (!right.isEmpty() && c.RightPanelWidth > 0)
            resizeDocks({right.first()}, {c.RightPanelWidth}, Qt::Horizontal);
        if (!bottom.isEmpty() && c.BottomPanelHeight > 0)
            resizeDocks({bottom.first()}, {c.BottomPanelHeight}, Qt::Vertical);
    }
    UpdateViewChecks();
    QTimer::singleShot(0, this, [this] { FLayoutBusy = false; });
}

void TMainForm::closeEvent(QCloseEvent *Event)
{
    if (!QuerySaveChanges()) {
        Event->ignore();
        return;
    }
    SetChange(false);
    // Saved, or let go on purpose: nothing is left to recover.
    RemoveRecoveryCopy();
    // A map still starting did not end the program: its start is no longer under way.
    BrowserStarted();
    GatherLayout();
    // The diary is closed: another program may open it without a question.
    FLock->Unlock();
    Event->accept();
}

void TMainForm::CommitData()
{
    // The session is ending: a named diary is saved without asking, a new one is not. Nobody
    // is left to read a message now; a diary that cannot be saved must still not cost the
    // settings and the recent files, so each part is tried on its own.
    // An action dialog still open has set its turns and track ranges on the diary's links
    // already; they are not the diary's until its OK, so the diary is kept without them.
    const QList<TRecordDialog *> dialogs = findChildren<TRecordDialog *>();
    for (TRecordDialog *dialog : dialogs)
        dialog->SwapLinkStates();
    try {
        // Never over a file open read-only, nor over one someone else changed meanwhile: the
        // recovery copy below keeps the work instead.
        if (IsChange() && !FFileName.isEmpty() && !FIsReadOnly && !IsChangedOnDisk(FFileName)) {
            SaveDiaryFile(FFileName);
            SetChange(false);
        }
    } catch (const std::exception &) {
    }
    // What could not be saved (a diary never saved, or a failed save) is kept for the next
    // start instead.
    if (IsChange())
        WriteRecoveryCopy(true);
    for (TRecordDialog *dialog : dialogs)
        dialog->SwapLinkStates();
    try {
        GatherLayout();
        SaveSettings();
        FHistoryMenu->SetFileName(FAppData->GetIniFileName());
        FHistoryMenu->Save();
    } catch (const std::exception &) {
    }
}
