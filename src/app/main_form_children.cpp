// The child windows: their creation, the View menu's toggles and the window messages between
// them and the main window.
#include "app/main_form.h"

#include "edit/diary_editor.h"

#include "app/dock_layout.h"
#include "widgets/docking_form.h"
#include "widgets/drop_tree_widget.h"
#include "app/main_form_helpers.h"
#include "widgets/messages.h"
#include "graph/calendar_form.h"
#include "graph/graph_form.h"
#include "graph/on_this_day_form.h"
#include "graph/records_form.h"
#include "graph/totals_form.h"
#include "graph/month_graph_form.h"
#include "graph/multi_graph_form.h"
#include "graph/year_graph_form.h"
#include "links/link_form.h"
#include "links/link_preview_form.h"
#include "map/google_map_form.h"
#include "map/speed_form.h"
#include "model/act_data.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "settings/app_data.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

void TMainForm::CreateChildWindows()
{
    // The child windows, one line each, in list order (the order of the layout records and of
    // DockingFormList); the View menu shows them in its own order below.
    FGraphForm = new TGraphForm(this);
    FMonthGraphForm = new TMonthGraphForm(this);
    FYearGraphForm = new TYearGraphForm(this);
    FMultiGraphForm = new TMultiGraphForm(this);
    for (TGraphForm *graph : {FGraphForm, FMonthGraphForm, FYearGraphForm, static_cast<TGraphForm *>(FMultiGraphForm)}) {
        graph->SetDayDataList(&FDiary->DayDataList());
        graph->SetCategoryInfoList(&FDiary->CategoryInfoList());
    }
    FMultiGraphForm->SetGraphInfoData(FDiary->MultiGraphInfo1());
    FMultiGraphForm->SetGraphInfoData2(FDiary->MultiGraphInfo2());
    AddChildWindow(FGraphForm, tr("日グラフ(&D)"));
    AddChildWindow(FMonthGraphForm, tr("月グラフ(&M)"));
    AddChildWindow(FYearGraphForm, tr("年グラフ(&Y)"));
    AddChildWindow(FMultiGraphForm, tr("グラフ(2データ)(&2)"));
    AddChildWindow(FLinkForm = new TLinkForm(this), tr("リンク(&F)"));
    AddChildWindow(FLinkPreviewForm = new TLinkPreviewForm(this), tr("リンクプレビュー(&P)"));
    AddChildWindow(FMapForm = new TGoogleMapForm(this), tr("地図(&G)"));
    AddChildWindow(FSpeedForm = new TSpeedForm(this), tr("リンク速度グラフ(&S)"));
    FMapForm->SetCategoryInfoList(&FDiary->CategoryInfoList());
    // The start view and the map services of the settings read at start-up.
    FMapForm->SetMapDefaultInfo(FAppData->ChildWindowInfo.MapDefaultInfo);
    FMapForm->SetMapServiceInfo(FAppData->MapServiceInfo);
    FSpeedForm->SetCategoryInfoList(&FDiary->CategoryInfoList());
    FSpeedForm->SetMapForm(FMapForm);
    // The windows that look back over the diary: they only read it.
    const QList<QPair<TLookBackForm *, QString>> lookBack{
        {new TCalendarForm(this), tr("カレンダー(&C)")},
        {new TTotalsForm(this), tr("集計(&T)")},
        {new TRecordsForm(this), tr("記録(&R)")},
        {new TOnThisDayForm(this), tr("この日(&O)")}};
    for (const auto &[form, caption] : lookBack) {
        form->SetDiary(FDiary.get());
        AddChildWindow(form, caption);
        connect(form, &TLookBackForm::Announce, this, [this](const QString &Text) { statusBar()->showMessage(Text, 15000); });
    }
    connect(FDayListView, &QTreeWidget::currentItemChanged, this, [this, lookBack](QTreeWidgetItem *Current) {
        if (TDayData *day = DayOfRow(Current))
            for (const auto &entry : lookBack)
                entry.first->SetSelectedDate(day->DateData());
    });

    // View menu: day, month, year, two-data graph | link, preview, speed | map | full screen.
    FViewMenu->addActions({FViewActions[0], FViewActions[1], FViewActions[2], FViewActions[3]});
    FViewMenu->addSeparator();
    FViewMenu->addActions({FViewActions[4], FViewActions[5], FViewActions[7]});
    FViewMenu->addSeparator();
    FViewMenu->addAction(FViewActions[6]);
    FViewMenu->addSeparator();
    FViewMenu->addActions({FViewActions[8], FViewActions[9], FViewActions[10], FViewActions[11]});
    FViewMenu->addSeparator();
    FViewMenu->addActions({ViewGraphAllAction, ViewWeightCalorieAction, FullScreenAction});
    connect(FLeftSplitter, &QSplitter::splitterMoved, this, [this] {
        if (!FLayoutBusy)
            FIsChange.MarkLayout();
    });
    connect(FDataSetSplitter, &QSplitter::splitterMoved, this, [this] {
        if (!FLayoutBusy)
            FIsChange.MarkLayout();
    });
    WireLinkWindows();
}

void TMainForm::AddChildWindow(TDockingForm *Form, const QString &MenuCaption)
{
    // Every window starts as a hidden floating window, so showing one that no layout
    // placed brings it up as a window of its own.
    addDockWidget(Qt::RightDockWidgetArea, Form);
    Form->setFloating(true);
    Form->resize(TDockingForm::ClosedFloatRect().size());
    Form->move(TDockingForm::ClosedFloatRect().topLeft());
    Form->hide();
    FDockingFormList.append(Form);

    QAction *toggle = MakeAction(this, Form->objectName() + QStringLiteral("Action"), MenuCaption);
    toggle->setCheckable(true);
    connect(toggle, &QAction::triggered, this, [this, Form] { ToggleChildWindow(Form); });
    FViewActions.append(toggle);
    connect(Form, &QDockWidget::visibilityChanged, this, [this] { UpdateViewChecks(); });
    auto changed = [this] {
        if (!FLayoutBusy)
            FIsChange.MarkLayout();
    };
    connect(Form, &QDockWidget::dockLocationChanged, this, changed);
    connect(Form, &QDockWidget::topLevelChanged, this, changed);
}

QList<QSize> TMainForm::DockedSizes() const
{
    QList<QSize> sizes;
    for (TDockingForm *form : FDockingFormList)
        sizes.append(form->isHidden() || form->isFloating() ? QSize() : form->size());
    return sizes;
}

bool TMainForm::event(QEvent *Event)
{
    // The separators of the dock sites belong to the window itself: it moves them on its own
    // mouse events and says nothing. A drag that resized a docked window changes the layout,
    // as moving a window between the sites does.
    if (Event->type() == QEvent::MouseButtonPress)
        FDockSizesAtPress = DockedSizes();
    const bool result = QMainWindow::event(Event);
    if (Event->type() == QEvent::MouseButtonRelease && !FDockSizesAtPress.isEmpty()) {
        // The window applies the last step of a drag from a zero timer of its own.
        QTimer::singleShot(0, this, [this, before = FDockSizesAtPress] {
            if (!FLayoutBusy && DockedSizes() != before)
                FIsChange.MarkLayout();
        });
        FDockSizesAtPress.clear();
    }
    return result;
}

TDockingForm *TMainForm::DockingForm(const QString &Name) const
{
    for (TDockingForm *form : FDockingFormList)
        if (form->objectName() == Name)
            return form;
    return nullptr;
}

void TMainForm::ToggleChildWindow(TDockingForm *Form)
{
    if (Form->isVisible())
        Form->close();
    else {
        // A floating window opens where it was, when that is on the screen, and otherwise
        // beside the main window.
        if (Form->isFloating() && !ScreenArea().contains(QRect(Form->pos(), Form->size())))
            Form->move(BesideWindow(frameGeometry(), Form->size(), ScreenArea(), FDockingFormList.indexOf(Form))
                           .topLeft());
        Form->show();
        Form->raise();
        FIsChange.MarkLayout();
    }
    UpdateViewChecks();
}

void TMainForm::UpdateViewChecks()
{
    for (int i = 0; i < FDockingFormList.size(); ++i)
        FViewActions[i]->setChecked(!FDockingFormList[i]->isHidden());
}

QList<TGraphForm *> TMainForm::DateGraphForms() const
{
    return {FGraphForm, FMonthGraphForm, FYearGraphForm};
}

void TMainForm::RefreshGraphs()
{
    for (int i = 0; i < 4 && i < FDockingFormList.size(); ++i)
        FDockingFormList[i]->RefreshHook();
    for (TDockingForm *form : FDockingFormList)
        if (qobject_cast<TLookBackForm *>(form))
            form->RefreshHook();
    RefreshSearchWindows();
}

void TMainForm::customEvent(QEvent *Event)
{
    if (IsWindowMessage(Event))
        HandleWindowMessage(static_cast<TWindowMessage *>(Event));
    else
        QMainWindow::customEvent(Event);
}

void TMainForm::HandleWindowMessage(TWindowMessage *Message)
{
    switch (Message->Msg()) {
    case WM_DOCK_CHANGED:
        // The dock sites collapse by themselves; the View menu follows, and the layout to
        // keep changed.
        UpdateViewChecks();
        if (!FLayoutBusy)
            FIsChange.MarkLayout();
        break;
    case WM_DATA_CHANGED:
        // A graph or the map window may have edited the category settings in their dialog: the
        // editor makes a change of them a step.
        FEditor->EndCategoryEdit();
        if (FActiveDayData) {
            const QList<QTreeWidgetItem *> selected = FActListView->selectedItems();
            const int row = selected.isEmpty() ? -1 : FActListView->indexOfTopLevelItem(selected.first());
            for (TCategoryInfo *info : FDiary->CategoryInfoList())
                FDiary->DayDataList().SetCategoryInfo(*info);
            ShowDayActions(FActiveDayData);
            if (row >= 0 && row < FActListView->topLevelItemCount()) {
                FActListView->clearSelection();
                SelectActionRow(row);
            }
        }
        for (TDockingForm *form : FDockingFormList)
            PostWindowMessage(form, WM_DATA_CHANGED);
        RefreshSearchWindows();
        break;
    case WM_LINKS_CHANGED:
    case WM_GPS_RANGE_CHANGED:
        // The changes of links that tell of them so are steps of the history already; a route
        // range told of this way (no window of the program does) is kept as a change.
        if (Message->Msg() == WM_GPS_RANGE_CHANGED)
            FIsChange = true;
        for (TDockingForm *form : FDockingFormList)
            PostWindowMessage(form, Message->Msg());
        // The file-link and thing searches look at the links.
        if (Message->Msg() == WM_LINKS_CHANGED)
            RefreshSearchWindows();
        break;
    case WM_LINKS_REORDERED:
        // A step of the history already.
        break;
    case WM_MODIFIED:
        // The link window's view settings and the thumbnails it made, and the two-data graph's
        // choices: kept in the diary file, but not steps of the history.
        FIsChange = true;
        break;
    case WM_SELECT_DAY:
        SelectDay(static_cast<TDateTime>(Message->WParam()));
        if (FDayListView->currentItem())
            FDayListView->scrollToItem(FDayListView->currentItem());
        break;
    case WM_SELECT_MONTH:
    case WM_SELECT_YEAR: {
        const TDateTime date = static_cast<TDateTime>(Message->WParam());
        TDayDataList &days = FDiary->DayDataList();
        if (TDayData *day = Message->Msg() == WM_SELECT_MONTH ? days.FindMonth(date) : days.FindYear(date)) {
            SelectDay(day->DateData());
            if (FDayListView->currentItem())
                FDayListView->scrollToItem(FDayListView->currentItem());
        }
        break;
    }
    case WM_SELECT_ACTION:
    case WM_SELECT_ACTION_LINK: {
        TActData *act = SelectedActData;
        TLinkData *link = Message->Msg() == WM_SELECT_ACTION_LINK ? SelectedLinkData : nullptr;
        SelectedActData = nullptr;
        SelectedLinkData = nullptr;
        SelectActionOf(act, link);
        break;
    }
    case WM_CATEGORY_SELECTED:
        // Only the advertisement followed the graph's category, and it is never shown.
        break;
    default:
        break;
    }
}

void TMainForm::SelectActionOf(TActData *Act, TLinkData *Link)
{
    if (!Act)
        return;
    // The action may have been deleted since the message was posted: look it up.
    for (TDayData *day : FDiary->DayDataList()) {
        const int index = day->ActDataList()->IndexOf(Act);
        if (index < 0)
            continue;
        SelectDay(day->DateData());
        FActListView->clearSelection();
        SelectActionRow(index);
        if (Link && Act->LinkDataList()->IndexOf(Link) >= 0)
            FLinkForm->SelectLink(Link);
        return;
    }
}
