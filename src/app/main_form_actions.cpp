// The action list of the selected day, the category box above it, and the route text pasted
// into it.
#include "app/main_form.h"

#include "edit/diary_editor.h"

#include "app/act_form.h"
#include "app/category_conv_dialog.h"
#include "widgets/drop_tree_widget.h"
#include "calc/route_text.h"
#include "graph/multi_graph_form.h"
#include "map/google_map_form.h"
#include "model/act_data.h"
#include "model/act_values.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/record_data.h"
#include "model/record_values.h"
#include "model/shown_text.h"

#include <QComboBox>
#include <QTreeWidget>

#include <algorithm>

// Reads back the action pointer that SetActRow stored in the first column's user role; a null row
// gives nullptr, so callers may pass currentItem() unchecked.
TActData *TMainForm::ActOfRow(const QTreeWidgetItem *Row) const
{
    return Row ? static_cast<TActData *>(Row->data(0, Qt::UserRole).value<void *>()) : nullptr;
}

// Fills the row's six columns: title, shown category, value (right-aligned), unit, time and the
// values text. It also stores Act in the row, which is how ActOfRow and SelectedActions get the
// action back.
void TMainForm::SetActRow(QTreeWidgetItem *Row, TActData *Act)
{
    Row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(Act)));
    Row->setText(0, Act->Title());
    Row->setText(1, ShownCategoryText(Act->CategoryStr()));
    TRecordData *record = Act->RecordData();
    Row->setText(2, record->ViewDataStr());
    Row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    Row->setText(3, ShownText(record->ViewTani()));
    // Can be null for a category the diary has no info for; the time column then goes through
    // HasEnteredTime with null, and the tooltip stays empty.
    TCategoryInfo *info = FDiary->CategoryInfo(Act->Category());
    // A time never entered (a weight without a time) shows as nothing, not as 00:00.
    Row->setText(4, HasEnteredTime(*Act, info) ? record->TimeStr() : QString());
    Row->setText(5, ActValuesText(*Act, info, &FDiary->DayDataList()));
    QString hint;
    if (info)
        hint = Act->GetHint(*info);
    // Every column gets the same hint, so hovering anywhere on the row shows it.
    for (int c = 0; c < 6; ++c)
        Row->setToolTip(c, hint);
}

// Rebuilds the whole list from the day's actions, in the day's own order; a null Day leaves it
// empty. The selection is lost, so callers that need one select a row afterwards.
void TMainForm::ShowDayActions(TDayData *Day)
{
    // Clearing and refilling emit no selection signals while the blocker lives.
    const QSignalBlocker blocker(FActListView);
    // Calories follow the latest weight, which any change may have moved.
    UpdateBodyWeights(*FDiary);
    FActListView->setUpdatesEnabled(false);
    FActListView->clear();
    if (Day)
        for (TActData *act : *Day->ActDataList())
            SetActRow(new QTreeWidgetItem(FActListView), act);
    FActListView->setUpdatesEnabled(true);
}

// Walks the rows top to bottom, so the result is in list order, not the order of clicking, and
// first() is the topmost selected action.
QList<TActData *> TMainForm::SelectedActions() const
{
    QList<TActData *> acts;
    for (int i = 0; i < FActListView->topLevelItemCount(); ++i)
        if (FActListView->topLevelItem(i)->isSelected())
            acts.append(ActOfRow(FActListView->topLevelItem(i)));
    return acts;
}

void TMainForm::SelectActionRow(int Index)
{
    // topLevelItem gives null for an index out of range, so a stale or negative index does
    // nothing.
    QTreeWidgetItem *row = FActListView->topLevelItem(Index);
    if (!row)
        return;
    FActListView->setCurrentItem(row);
    row->setSelected(true);
    FActListView->scrollToItem(row);
}

// The topmost selected action drives the map, the category box and the link window. With nothing
// selected the map is cleared and the link window is given nullptr.
void TMainForm::ActRowChanged()
{
    const QList<TActData *> acts = SelectedActions();
    if (!acts.isEmpty()) {
        TActData *act = acts.first();
        // The link window and the map show the action; the box follows.
        const QString text = act->Category() == ctUserCategory ? act->UserCategory() : CategoryName(act->Category());
        ShowActionOnMap(act, text);
        // findText gives -1 when the shown name is not among the items, which leaves the box
        // blank.
        FCategoryCombo->setCurrentIndex(FCategoryCombo->findText(ShownCategoryText(text), Qt::MatchExactly));
    } else if (FMapForm) {
        FMapForm->ClearShown();
    }
    ShowActionLinks(acts.isEmpty() ? nullptr : acts.first());
    UpdateEnabled();
}

void TMainForm::ShowActionOnMap(TActData *Act, const QString &CategoryText)
{
    const TPlace *place = Act->Place();
    if (!FMapForm)
        return;
    // Nothing of the action shown before stays on the map.
    if (place->Latitude() == 0 && place->Longitude() == 0) {
        FMapForm->ClearShown();
        return;
    }
    const double latitude = static_cast<double>(place->Latitude());
    const double longitude = static_cast<double>(place->Longitude());
    FMapForm->SetCategory(CategoryText);
    FMapForm->PanTo(latitude, longitude, true);
    FMapForm->CreateMarker(latitude, longitude, true);
}

// Collects the user category names of every action in the diary. Names differing only in case
// count as one, keeping the first spelling met; the result is sorted without regard to case.
// Example: "run", "Bike", "Run" gives "Bike", "run".
QStringList TMainForm::UserCategoryNames() const
{
    QStringList names;
    for (TDayData *day : FDiary->DayDataList())
        for (TActData *act : *day->ActDataList())
            if (act->Category() == ctUserCategory) {
                const QString name = act->UserCategory();
                const bool known = std::any_of(names.cbegin(), names.cend(), [&](const QString &n) {
                    return n.compare(name, Qt::CaseInsensitive) == 0;
                });
                if (!known)
                    names.append(name);
            }
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// Lists the user category names first, then the diary's built-in categories in CategoryList order.
// It then selects the topmost selected action's category, or nothing. The blocker keeps the clear,
// the adds and the selection from reaching the box's handlers.
void TMainForm::FillCategoryCombo(QComboBox *Combo)
{
    const QSignalBlocker blocker(Combo);
    Combo->clear();
    Combo->addItems(UserCategoryNames());
    for (const TCategoryData *c : FDiary->CategoryList())
        Combo->addItem(ShownCategoryName(c->Category()));
    Combo->setCurrentIndex(-1);
    const QList<TActData *> acts = SelectedActions();
    if (!acts.isEmpty()) {
        TActData *act = acts.first();
        const QString text = act->Category() == ctUserCategory ? act->UserCategory() : ShownCategoryName(act->Category());
        Combo->setCurrentIndex(Combo->findText(text, Qt::MatchExactly));
    }
}

// Refills the main box, every open category search, the date graphs and both boxes of the two-data
// graph. Each box's choice is read before its refill and restored after, since the refill clears
// it.
void TMainForm::FillCategoryCombos()
{
    FillCategoryCombo(FCategoryCombo);
    // An open category search keeps its choice among the new items.
    for (const QPointer<TActForm> &form : std::as_const(FActForms))
        if (auto *search = qobject_cast<TActCategoryForm *>(form.data())) {
            const QString text = search->CategoryCombo()->currentText();
            FillCategoryCombo(search->CategoryCombo());
            // The restored choice reaches the search window without firing its handler;
            // FillCategoryCombo's own blocker has already ended here.
            const QSignalBlocker blocker(search->CategoryCombo());
            search->CategoryCombo()->setCurrentIndex(search->CategoryCombo()->findText(text, Qt::MatchExactly));
        }
    // Each graph window keeps its category (and the two-data window its data items) across
    // the refill.
    for (TGraphForm *graph : DateGraphForms()) {
        const QString category = graph->Category();
        FillCategoryCombo(graph->CategoryCombo());
        graph->SetCategory(category);
    }
    const QString category = FMultiGraphForm->Category();
    const int kind = FMultiGraphForm->RecordKind();
    FillCategoryCombo(FMultiGraphForm->CategoryCombo());
    FMultiGraphForm->SetCategory(category);
    FMultiGraphForm->SetRecordKind(kind);
    const QString category2 = FMultiGraphForm->Category2();
    const int kind2 = FMultiGraphForm->RecordKind2();
    FillCategoryCombo(FMultiGraphForm->CategoryCombo2());
    FMultiGraphForm->SetCategory2(category2);
    FMultiGraphForm->SetRecordKind2(kind2);
}

// Text is the stored category name: the box is matched by its shown form, while the graphs take
// Text as given.
void TMainForm::SetCategoryText(const QString &Text)
{
    FCategoryCombo->setCurrentIndex(FCategoryCombo->findText(ShownCategoryText(Text), Qt::MatchExactly));
    for (TGraphForm *graph : DateGraphForms())
        graph->SetCategory(Text);
}

void TMainForm::CategoryComboChosen(int Index)
{
    // -1 arrives when the box is cleared, and is ignored.
    if (Index < 0)
        return;
    // Each window recomputes as it takes the category.
    const QString text = FCategoryCombo->itemText(Index);
    for (TGraphForm *graph : DateGraphForms())
        graph->SetCategory(text);
}

void TMainForm::DeleteActions()
{
    if (!FActiveDayData)
        return;
    // The first selected row's position is kept so that the selection can land near the deleted
    // rows afterwards.
    int first = -1;
    for (int i = 0; i < FActListView->topLevelItemCount(); ++i)
        if (FActListView->topLevelItem(i)->isSelected()) {
            first = i;
            break;
        }
    if (first < 0)
        return;
    // No question: the deletion can be undone.
    ShowActionLinks(nullptr);
    // Read before the rows go, because SelectedActions reads the rows.
    const QList<TActData *> acts = SelectedActions();
    {
        const QSignalBlocker blocker(FActListView);
        // Walking from the bottom keeps the indices of the rows not yet visited valid while rows
        // are deleted.
        for (int i = FActListView->topLevelItemCount() - 1; i >= 0; --i)
            if (FActListView->topLevelItem(i)->isSelected())
                delete FActListView->topLevelItem(i);
    }
    // The history keeps the actions, and the view files of their links that no other action
    // uses, while the deletion can be undone.
    FEditor->DeleteActions(acts);
    const int count = FActListView->topLevelItemCount();
    // Example: with five rows and rows 3 and 4 deleted, two rows are left and min(3, 2) selects
    // row 2, the new last row.
    if (count > 0)
        SelectActionRow(qMin(first, count - 1));
    RefreshGraphs();
    // Called directly because the blocker kept the deletions from reporting the selection change.
    ActRowChanged();
}

void TMainForm::ChangeCategory()
{
    if (!FActiveDayData || SelectedActions().isEmpty())
        return;
    TCategoryConvDialog dialog(this);
    FillCategoryCombo(dialog.CategoryCombo());
    // The dialog starts at the topmost selected action's category.
    dialog.SetCategory(SelectedActions().first()->Category());
    if (dialog.exec() != QDialog::Accepted)
        return;
    QList<QTreeWidgetItem *> rows;
    QList<TActData *> acts;
    for (int i = 0; i < FActListView->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *row = FActListView->topLevelItem(i); row->isSelected()) {
            rows.append(row);
            acts.append(ActOfRow(row));
        }
    const QList<TActData *> changed = FEditor->ChangeCategory(acts, dialog.Category(), dialog.CategoryText());
    FActListView->setUpdatesEnabled(false);
    // Row i is given the i-th action the editor returned, for as many as both lists hold.
    for (int i = 0; i < rows.size() && i < changed.size(); ++i)
        SetActRow(rows[i], changed[i]);
    FActListView->setUpdatesEnabled(true);
    RefreshGraphs();
}

void TMainForm::SortActionsByTime()
{
    if (!FActiveDayData)
        return;
    FEditor->SortActionsByTime(FActiveDayData);
    // Sorting goes through the editor as one undoable step, and the list is then rebuilt, which
    // drops the selection.
    ShowDayActions(FActiveDayData);
    UpdateEnabled();
}

void TMainForm::MoveActionRow(int From, int To)
{
    if (!FActiveDayData)
        return;
    TActDataList *list = FActiveDayData->ActDataList();
    if (From < 0 || From >= list->Count())
        return;
    // The moved action is kept so that its new position can be found after the move and selected
    // again.
    TActData *act = list->Get(From);
    FEditor->MoveAction(FActiveDayData, From, To);
    ShowDayActions(FActiveDayData);
    SelectActionRow(list->IndexOf(act));
}

void TMainForm::MoveSelectedActionsToDay(TDayData *Day)
{
    if (!FActiveDayData || !Day)
        return;
    const QList<TActData *> acts = SelectedActions();
    if (acts.isEmpty())
        return;
    FEditor->MoveActionsToDay(acts, Day);
    // The shown day's list is rebuilt, so the actions that moved away leave it.
    ShowDayActions(FActiveDayData);
    RefreshGraphs();
    UpdateEnabled();
}

void TMainForm::DropOnActList(QTreeWidget *Source, QTreeWidgetItem *Target)
{
    // Only rows dragged within this list are reordered here.
    if (Source != FActListView)
        return;
    const QList<QTreeWidgetItem *> selected = FActListView->selectedItems();
    if (selected.isEmpty())
        return;
    int from = -1;
    // Only the topmost selected row is moved, even when several are selected.
    for (int i = 0; i < FActListView->topLevelItemCount() && from < 0; ++i)
        if (FActListView->topLevelItem(i)->isSelected())
            from = i;
    // A drop below the last row has no target and passes -1 as the destination.
    MoveActionRow(from, Target ? FActListView->indexOfTopLevelItem(Target) : -1);
}

void TMainForm::DropOnDayList(QTreeWidget *Source, QTreeWidgetItem *Target)
{
    // Actions dragged onto a day row move to that day; a drop on empty space does nothing.
    if (Source == FActListView && Target)
        MoveSelectedActionsToDay(DayOfRow(Target));
}

void TMainForm::PasteRouteText(const QString &Text)
{
    const TRouteText route = ParseRouteText(Text);
    // Text that is not a route, or a route without legs, leaves the diary untouched.
    if (!route.IsRouteText || route.Legs.isEmpty())
        return;
    // The memo of the shown day is stored before the editor changes the diary.
    StoreDayEdits(FDayListView->currentItem());
    TDayData *shown = FActiveDayData;
    const int days = FDiary->DayDataList().Count();
    const QList<TActData *> acts = FEditor->PasteRoute(route);
    // A changed day count means the paste made new days.
    if (FDiary->DayDataList().Count() != days) {
        // New days: the list shows them, and the last one made is selected, as adding a day does.
        TDayData *last = nullptr;
        // DayRow still looks at the old rows here, so an action without a row belongs to a new
        // day; the last such action decides which day to select.
        for (TActData *act : acts)
            if (!DayRow(act->DayData()))
                last = act->DayData();
        {
            const QSignalBlocker blocker(FDayListView);
            // No day counts as shown until SelectDay picks one from the rebuilt list.
            FActiveDayData = nullptr;
            FDayListView->clear();
            for (TDayData *day : FDiary->DayDataList())
                AppendDayRow(day);
        }
        if (last)
            SelectDay(last->DateData());
        else if (shown)
            SelectDay(shown->DateData());
    } else if (shown) {
        const QSignalBlocker blocker(FActListView);
        // With no new days, each pasted action on the shown day gets a new row at the end of the
        // list.
        for (TActData *act : acts)
            if (act->DayData() == shown)
                SetActRow(new QTreeWidgetItem(FActListView), act);
    }
    RefreshGraphs();
    UpdateEnabled();
}
