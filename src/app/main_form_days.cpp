// The day pane: the day list, and the selected day's date, weather and memo.
#include "app/main_form.h"

#include "edit/diary_editor.h"

#include "app/date_set_dialog.h"
#include "widgets/drop_tree_widget.h"
#include "app/main_form_helpers.h"
#include "graph/multi_graph_form.h"
#include "map/google_map_form.h"
#include "map/speed_form.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/shown_text.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The first line of a memo; empty when the memo has no lines.
QString FirstLine(const QStringList &Memo)
{
    return Memo.isEmpty() ? QString() : Memo.first();
}

} // namespace

TDayData *TMainForm::DayOfRow(const QTreeWidgetItem *Row) const
{
    return Row ? static_cast<TDayData *>(Row->data(0, Qt::UserRole).value<void *>()) : nullptr;
}

QTreeWidgetItem *TMainForm::DayRow(TDayData *Day) const
{
    for (int i = 0; i < FDayListView->topLevelItemCount(); ++i)
        if (DayOfRow(FDayListView->topLevelItem(i)) == Day)
            return FDayListView->topLevelItem(i);
    return nullptr;
}

void TMainForm::AppendDayRow(TDayData *Day)
{
    auto *row = new QTreeWidgetItem(FDayListView);
    row->setText(0, Day->DateStr());
    row->setText(1, FirstLine(Day->Memo()));
    row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(Day)));
}

void TMainForm::RebuildDayList()
{
    const QSignalBlocker blocker(FDayListView);
    FActiveDayData = nullptr;
    FDayListView->clear();
    ClearDayViews(true);
    RefreshGraphs();
    FDayListView->setUpdatesEnabled(false);
    for (TDayData *day : FDiary->DayDataList())
        AppendDayRow(day);
    FDayListView->setUpdatesEnabled(true);
}

void TMainForm::ClearDayViews(bool ClearGraphs)
{
    const bool loading = FLoadingDay;
    FLoadingDay = true;
    FDayMemo->clear();
    FWeatherCombo->setEditText(QString());
    FActListView->clear();
    FLoadingDay = loading;
    ShowActionLinks(nullptr);
    if (ClearGraphs) {
        for (TGraphForm *graph : DateGraphForms())
            graph->ClearCategory();
        FMultiGraphForm->ClearCategory();
    }
    // The map and the speed graph forget the links of the day they showed, which may go.
    FMapForm->ClearShown();
    FSpeedForm->SetLinkData(nullptr);
    FSpeedForm->Clear();
}

void TMainForm::StoreDayEdits(QTreeWidgetItem *Row)
{
    if (!FActiveDayData)
        return;
    // The memo follows the typing already; a memo shown as it was loaded is kept as it is.
    const QString memo = FDayMemo->toPlainText();
    if (memo != FActiveDayData->Memo().join(QLatin1Char('\n')))
        FActiveDayData->Memo() = MemoEditorLines(memo);
    // The weather goes to the day through the editor as it is typed.
    if (Row)
        Row->setText(1, FirstLine(FActiveDayData->Memo()));
}

void TMainForm::SetDateLabel(TDateTime Date)
{
    FDateLabel->setText(DateToStr(Date) + QStringLiteral(" (") + ShownText(ShortDayName(Date)) + QLatin1Char(')'));
}

void TMainForm::LoadDay(TDayData *Day)
{
    FLoadingDay = true;
    FDayMemo->setPlainText(Day->Memo().join(QLatin1Char('\n')));
    FWeatherCombo->setEditText(ShownText(Day->Weather()));
    FLoadingDay = false;
    ShowDayActions(Day);
    if (FActListView->topLevelItemCount() > 0)
        SelectActionRow(0);
    FActiveDayData = Day;
}

void TMainForm::DayRowChanged(QTreeWidgetItem *Current, QTreeWidgetItem *Previous)
{
    StoreDayEdits(Previous);
    ClearDayViews(false);
    FActiveDayData = nullptr;
    if (TDayData *day = DayOfRow(Current)) {
        LoadDay(day);
        SetDateLabel(day->DateData());
    } else
        FDateLabel->clear();
    UpdateEnabled();
}

void TMainForm::SelectDay(TDateTime Date)
{
    const QString caption = DateToStr(Date);
    for (int i = 0; i < FDayListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = FDayListView->topLevelItem(i);
        if (row->text(0) == caption) {
            if (FDayListView->currentItem() != row)
                FDayListView->setCurrentItem(row);
            row->setSelected(true);
            SetDateLabel(Date);
            UpdateEnabled();
            return;
        }
    }
    // No such day: nothing selected, the day views empty.
    StoreDayEdits(FDayListView->currentItem());
    {
        const QSignalBlocker blocker(FDayListView);
        FDayListView->setCurrentItem(nullptr);
        FDayListView->clearSelection();
    }
    FActiveDayData = nullptr;
    ClearDayViews(false);
    FDateLabel->clear();
    UpdateEnabled();
}

TDayData *TMainForm::FindOrAddDay(TDateTime Date)
{
    const int before = FDiary->DayDataList().Count();
    TDayData *day = FEditor->AddDay(Date);
    if (FDiary->DayDataList().Count() != before) {
        AppendDayRow(day);
        FDayListView->sortItems(0, Qt::AscendingOrder);
    }
    SelectDay(Date);
    FActiveDayData = day;
    return day;
}

void TMainForm::SortDays()
{
    FDiary->DayDataList().DateSort();
    FDayListView->sortItems(0, Qt::AscendingOrder);
}

void TMainForm::AddDay()
{
    StoreDayEdits(nullptr);
    TDateSetDialog dialog(this);
    dialog.SetDate(Today());
    if (dialog.exec() != QDialog::Accepted)
        return;
    FindOrAddDay(DateOf(dialog.Date()));
    if (FDayListView->currentItem())
        FDayListView->scrollToItem(FDayListView->currentItem());
    UpdateEnabled();
}

void TMainForm::DeleteDay()
{
    QTreeWidgetItem *row = FDayListView->currentItem();
    TDayData *day = DayOfRow(row);
    if (!day)
        return;
    if (Ask(this, tr("%1 削除してもよろしいですか？").arg(day->DateStr()), QMessageBox::Ok | QMessageBox::Cancel) !=
        QMessageBox::Ok)
        return;
    StoreDayEdits(row);
    const int index = FDayListView->indexOfTopLevelItem(row);
    FActiveDayData = nullptr;
    {
        // The next row becomes current once the row is gone; its loading must not store the
        // deleted day's edits.
        const QSignalBlocker blocker(FDayListView);
        delete row;
        FDayListView->setCurrentItem(nullptr);
        FDayListView->clearSelection();
    }
    ClearDayViews(false);
    FDateLabel->clear();
    // The history keeps the day, and the view files of its links, while the deletion can be undone.
    FEditor->DeleteDay(day);
    RefreshGraphs();
    UpdateEnabled();
    // The day that took its place (or the new last one) is chosen, ready for the next step.
    if (QTreeWidgetItem *next = FDayListView->topLevelItem(qMin(index, FDayListView->topLevelItemCount() - 1)))
        FDayListView->setCurrentItem(next);
}

void TMainForm::ChangeDayDate()
{
    QTreeWidgetItem *row = FDayListView->currentItem();
    TDayData *day = DayOfRow(row);
    if (!day)
        return;
    TDateSetDialog dialog(this);
    dialog.SetDate(day->DateData());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TDateTime date = DateOf(dialog.Date());
    if (static_cast<qint64>(date) == static_cast<qint64>(day->DateData()))
        return;
    StoreDayEdits(row);
    if (!FEditor->ChangeDayDate(day, date)) {
        ShowError(tr("すでに存在する日には変更できません"));
        return;
    }
    row->setText(0, day->DateStr());
    row->setText(1, FirstLine(day->Memo()));
    SetDateLabel(date);
    SortDays();
    FDayListView->scrollToItem(row);
    RefreshGraphs();
}
