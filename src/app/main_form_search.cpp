// The search box of the tool panel: finds the next day or action that holds its text.
#include "app/main_form.h"

#include "widgets/drop_tree_widget.h"
#include "app/main_form_helpers.h"
#include "model/act_data.h"
#include "model/day_data.h"

#include <QLineEdit>
#include <QTreeWidget>

// Searches the shown day's actions first, then the other days, and stops at the first hit by
// selecting it. If nothing holds the text, it shows an error naming the keyword.
void TMainForm::Search(bool IsDown)
{
    const int dayCount = FDayListView->topLevelItemCount();
    if (dayCount == 0)
        return;
    TWaitCursor wait;
    const QString keyword = FSearchEdit->text();
    // The shown day's edits are stored first, so the search reads what the fields show.
    StoreDayEdits(FDayListView->currentItem());

    // Within the shown actions first.
    QTreeWidgetItem *current = FDayListView->currentItem();
    // d is the row the days' wrap starts from; it is 0 when no day is current.
    const int d = current ? FDayListView->indexOfTopLevelItem(current) : 0;
    if (FActiveDayData) {
        const QList<QTreeWidgetItem *> selected = FActListView->selectedItems();
        // With no action selected p is 0, so a downward search starts at row 1 and an upward one
        // tests no row of this day.
        const int p = selected.isEmpty() ? 0 : FActListView->indexOfTopLevelItem(selected.first());
        const int count = FActListView->topLevelItemCount();
        // linkIndex is not used after the action's Find.
        int linkIndex = -1;
        if (IsDown) {
            for (int i = p + 1; i < count; ++i)
                if (ActOfRow(FActListView->topLevelItem(i))->Find(keyword, linkIndex)) {
                    FActListView->clearSelection();
                    SelectActionRow(i);
                    return;
                }
        } else {
            for (int i = p - 1; i >= 0; --i)
                if (ActOfRow(FActListView->topLevelItem(i))->Find(keyword, linkIndex)) {
                    FActListView->clearSelection();
                    SelectActionRow(i);
                    return;
                }
        }
    }

    // Then the other days, wrapping round; the selected day is not tested again.
    QList<int> order;
    // Example: with 5 days and d = 2, going down tests 3, 4, 0, 1 and going up tests 1, 0, 4, 3.
    if (IsDown) {
        for (int i = d + 1; i < dayCount; ++i)
            order.append(i);
        for (int i = 0; i < d; ++i)
            order.append(i);
    } else {
        for (int i = d - 1; i >= 0; --i)
            order.append(i);
        for (int i = dayCount - 1; i > d; --i)
            order.append(i);
    }
    for (int i : order) {
        TDayData *day = DayOfRow(FDayListView->topLevelItem(i));
        int actIndex = -1;
        // actIndex is the matching action's row; if it stays below 0, only the day is selected.
        if (day && day->Find(keyword, IsDown, actIndex)) {
            SelectDay(day->DateData());
            FDayListView->scrollToItem(FDayListView->topLevelItem(i));
            if (actIndex >= 0) {
                FActListView->clearSelection();
                SelectActionRow(actIndex);
            }
            return;
        }
    }
    ShowError(tr("[ %1 ]は見つかりませんでした").arg(keyword));
}
