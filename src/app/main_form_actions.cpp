// The action list of the selected day, the category box above it, and the route text pasted
// into it.
#include "app/main_form.h"

#include "app/act_form.h"
#include "app/category_conv_dialog.h"
#include "widgets/drop_tree_widget.h"
#include "app/route_text.h"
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

TActData *TMainForm::ActOfRow(const QTreeWidgetItem *Row) const
{
    return Row ? static_cast<TActData *>(Row->data(0, Qt::UserRole).value<void *>()) : nullptr;
}

void TMainForm::SetActRow(QTreeWidgetItem *Row, TActData *Act)
{
    Row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(Act)));
    Row->setText(0, Act->Title());
    Row->setText(1, ShownCategoryText(Act->CategoryStr()));
    TRecordData *record = Act->RecordData();
    Row->setText(2, record->ViewDataStr());
    Row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    Row->setText(3, ShownText(record->ViewTani()));
    TCategoryInfo *info = FDiary->CategoryInfo(Act->Category());
    // A time never entered (a weight without a time) shows as nothing, not as 00:00.
    Row->setText(4, HasEnteredTime(*Act, info) ? record->TimeStr() : QString());
    Row->setText(5, ActValuesText(*Act, info, &FDiary->DayDataList()));
    QString hint;
    if (info)
        hint = Act->GetHint(*info);
    for (int c = 0; c < 6; ++c)
        Row->setToolTip(c, hint);
}

void TMainForm::ShowDayActions(TDayData *Day)
{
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
    QTreeWidgetItem *row = FActListView->topLevelItem(Index);
    if (!row)
        return;
    FActListView->setCurrentItem(row);
    row->setSelected(true);
    FActListView->scrollToItem(row);
}

void TMainForm::ActRowChanged()
{
    const QList<TActData *> acts = SelectedActions();
    if (!acts.isEmpty()) {
        TActData *act = acts.first();
        // The link window and the map show the action; the box follows.
        const QString text = act->Category() == ctUserCategory ? act->UserCategory() : CategoryName(act->Category());
        ShowActionOnMap(act, text);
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

void TMainForm::FillCategoryCombos()
{
    FillCategoryCombo(FCategoryCombo);
    // An open category search keeps its choice among the new items.
    for (const QPointer<TActForm> &form : std::as_const(FActForms))
        if (auto *search = qobject_cast<TActCategoryForm *>(form.data())) {
            const QString text = search->CategoryCombo()->currentText();
            FillCategoryCombo(search->CategoryCombo());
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

void TMainForm::SetCategoryText(const QString &Text)
{
    FCategoryCombo->setCurrentIndex(FCategoryCombo->findText(ShownCategoryText(Text), Qt::MatchExactly));
    for (TGraphForm *graph : DateGraphForms())
        graph->SetCategory(Text);
}

void TMainForm::CategoryComboChosen(int Index)
{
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
    int first = -1;
    for (int i = 0; i < FActListView->topLevelItemCount(); ++i)
        if (FActListView->topLevelItem(i)->isSelected()) {
            first = i;
            break;
        }
    if (first < 0)
        return;
    // No question: the deletion can be undone.
    TDiaryChange change(*FDiary, UndoFocus());
    change.AddDay(FActiveDayData);
    ShowActionLinks(nullptr);
    {
        const QSignalBlocker blocker(FActListView);
        QList<TActData *> acts;
        for (int i = FActListView->topLevelItemCount() - 1; i >= 0; --i) {
            QTreeWidgetItem *row = FActListView->topLevelItem(i);
            if (!row->isSelected())
                continue;
            TActData *act = ActOfRow(row);
            FActiveDayData->ActDataList()->Remove(act);
            acts.append(act);
            delete row;
        }
        // The history keeps the actions, and the view files of their links that no other
        // action uses, while the deletion can be undone.
        change.ForgetViewFiles(acts);
    }
    const int count = FActListView->topLevelItemCount();
    if (count > 0)
        SelectActionRow(qMin(first, count - 1));
    RefreshGraphs();
    ActRowChanged();
    CommitChange(change, tr("アクション削除"));
}

void TMainForm::ChangeCategory()
{
    if (!FActiveDayData || SelectedActions().isEmpty())
        return;
    TCategoryConvDialog dialog(this);
    FillCategoryCombo(dialog.CategoryCombo());
    dialog.SetCategory(SelectedActions().first()->Category());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int code = dialog.Category();
    const QString text = dialog.CategoryText();
    TCategoryInfo *info = FDiary->CategoryInfo(code);
    TDiaryChange change(*FDiary, UndoFocus());
    change.AddDay(FActiveDayData);
    FActListView->setUpdatesEnabled(false);
    for (int i = 0; i < FActListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = FActListView->topLevelItem(i);
        if (!row->isSelected())
            continue;
        TActData *old = ActOfRow(row);
        TActData *changed = CreateActData(code);
        const int kind = changed->RecordData()->IndicationKind();
        changed->Assign(*old);
        changed->RecordData()->SetIndicationKind(kind);
        changed->SetCategory(static_cast<TCategoryType>(code));
        if (code == ctUserCategory && StoredCategoryText(text) != CategoryName(ctUserCategory))
            changed->SetUserCategory(text);
        TActDataList *list = FActiveDayData->ActDataList();
        list->Put(list->IndexOf(old), changed);
        changed->SetDayData(old->DayData());
        // The old action stays with the history, which frees it.
        if (info)
            for (int k = 0; k < changed->RecordData()->Tani.size() && k < info->Tani.size(); ++k)
                changed->RecordData()->Tani[k] = info->Tani[k];
        SetActRow(row, changed);
    }
    FActListView->setUpdatesEnabled(true);
    RefreshGraphs();
    CommitChange(change, tr("カテゴリ変更"));
}

void TMainForm::SortActionsByTime()
{
    if (!FActiveDayData)
        return;
    TDiaryChange change(*FDiary, UndoFocus());
    change.AddDay(FActiveDayData);
    FActiveDayData->ActDataList()->DateSort();
    ShowDayActions(FActiveDayData);
    UpdateEnabled();
    CommitChange(change, tr("時刻で並び替え"));
}

void TMainForm::MoveActionRow(int From, int To)
{
    if (!FActiveDayData)
        return;
    TActDataList *list = FActiveDayData->ActDataList();
    if (From < 0 || From >= list->Count())
        return;
    TActData *act = list->Get(From);
    // Dropped on a row, the action ends before that row; below the last row, at the end.
    if (To < 0 || To > list->Count())
        To = list->Count();
    TDiaryChange change(*FDiary, UndoFocus());
    change.AddDay(FActiveDayData);
    list->Insert(To, act);
    list->Delete(To <= From ? From + 1 : From);
    ShowDayActions(FActiveDayData);
    SelectActionRow(list->IndexOf(act));
    CommitChange(change, tr("アクションの移動"));
}

void TMainForm::MoveSelectedActionsToDay(TDayData *Day)
{
    if (!FActiveDayData || !Day)
        return;
    const QList<TActData *> acts = SelectedActions();
    if (acts.isEmpty())
        return;
    TDiaryChange change(*FDiary, UndoFocus());
    change.AddDay(FActiveDayData);
    change.AddDay(Day);
    for (TActData *act : acts) {
        FActiveDayData->ActDataList()->Remove(act);
        Day->ActDataList()->Add(act);
        act->SetDayData(Day);
    }
    ShowDayActions(FActiveDayData);
    RefreshGraphs();
    UpdateEnabled();
    CommitChange(change, tr("アクションを別の日へ移動"));
}

void TMainForm::DropOnActList(QTreeWidget *Source, QTreeWidgetItem *Target)
{
    if (Source != FActListView)
        return;
    const QList<QTreeWidgetItem *> selected = FActListView->selectedItems();
    if (selected.isEmpty())
        return;
    int from = -1;
    for (int i = 0; i < FActListView->topLevelItemCount() && from < 0; ++i)
        if (FActListView->topLevelItem(i)->isSelected())
            from = i;
    MoveActionRow(from, Target ? FActListView->indexOfTopLevelItem(Target) : -1);
}

void TMainForm::DropOnDayList(QTreeWidget *Source, QTreeWidgetItem *Target)
{
    if (Source == FActListView && Target)
        MoveSelectedActionsToDay(DayOfRow(Target));
}

void TMainForm::PasteRouteText(const QString &Text)
{
    const TRouteText route = ParseRouteText(Text);
    if (!route.IsRouteText || route.Legs.isEmpty())
        return;
    TDiaryChange change(*FDiary, UndoFocus());
    change.AddDayList();
    for (const TRouteLeg &leg : route.Legs)
        change.AddDay(FDiary->DayDataList().FindDate(DateOf(leg.Departure)));
    TDayData *shown = FActiveDayData;
    for (const TRouteLeg &leg : route.Legs) {
        TDayData *day = FDiary->DayDataList().FindDate(DateOf(leg.Departure));
        if (!day) {
            day = FindOrAddDay(DateOf(leg.Departure), true);
            shown = FActiveDayData;
        }
        auto *act = static_cast<TVehicleAct *>(CreateActData(ctVehicle));
        act->SetTitle(leg.From + QStringLiteral(" － ") + leg.To);
        act->SetDeparturePlace(leg.From);
        act->SetArrivalPlace(leg.To);
        act->Memo() = RouteLineMemo(leg.Line);
        TTimeRecord *record = act->TimeRecord();
        record->SetStartTime(leg.Departure);
        record->SetEndTime(leg.Arrival);
        FDiary->AddAction(day, act);
        if (day == shown) {
            const QSignalBlocker blocker(FActListView);
            SetActRow(new QTreeWidgetItem(FActListView), act);
        }
    }
    SortDays();
    RefreshGraphs();
    UpdateEnabled();
    CommitChange(change, tr("経路の貼り付け"));
}
