// The window's settings and the arrangement of its panes and child windows, kept across runs.
#include "app/main_form.h"

#include "app/dock_layout.h"
#include "widgets/docking_form.h"
#include "widgets/drop_tree_widget.h"
#include "app/history_menu.h"
#include "graph/graph_form.h"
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

} // namespace

void TMainForm::ApplySettings()
{
    const TAppData &a = *FAppData;
    if (a.Width != 0 && a.Height != 0) {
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
    RestoreDockLayout(this, FDockingFormList, c, VirtualDesktop());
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
    FIsChange = false;
    // Saved, or let go on purpose: nothing is left to recover.
    RemoveRecoveryCopy();
    GatherLayout();
    Event->accept();
}

void TMainForm::CommitData()
{
    // The session is ending: a named diary is saved without asking, a new one is not. Nobody
    // is left to read a message now; a diary that cannot be saved must still not cost the
    // settings and the recent files, so each part is tried on its own.
    try {
        if (FIsChange && !FFileName.isEmpty()) {
            SaveDiaryFile(FFileName);
            FIsChange = false;
        }
    } catch (const std::exception &) {
    }
    // What could not be saved (a diary never saved, or a failed save) is kept for the next
    // start instead.
    if (FIsChange)
        WriteRecoveryCopy(true);
    try {
        GatherLayout();
        SaveSettings();
        FHistoryMenu->SetFileName(FAppData->GetIniFileName());
        FHistoryMenu->Save();
    } catch (const std::exception &) {
    }
}
