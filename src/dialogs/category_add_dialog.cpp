/*
 * Builds a check-list dialog of category kinds in fixed groups, leaving out the kinds whose shown
 * names the caller has already listed. Prepare fills the tree on the first show: one bold,
 * non-checkable header per group that still has a kind to offer, with its kinds as checkable
 * children. It then sizes the view so every line fits. OfferedNames and CheckedNames walk the same
 * two-level tree in display order. When nothing is left to offer, an information box follows once
 * the dialog is on screen.
 */
#include "dialogs/category_add_dialog.h"

#include "dialogs/dialog_tools.h"
#include "model/category.h"
#include "widgets/reading_order.h"
#include "model/shown_text.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The groups of the list in display order, each with its kinds.
const struct
{
    // Untranslated group caption, marked with the dialog's context so the dialog's tr() finds its
    // translation.
    const char *Group;
    // Only the first Count entries of Kinds are read; the rest of the four slots are unused.
    TCategoryType Kinds[4];
    int Count;
} CategoryGroups[] = {
    {QT_TRANSLATE_NOOP("TCategoryAddDialog", "スポーツ"), {ctJogging, ctWalking, ctSwimming, ctBicycle}, 4},
    {QT_TRANSLATE_NOOP("TCategoryAddDialog", "評価"), {ctBook}, 1},
    {QT_TRANSLATE_NOOP("TCategoryAddDialog", "趣味"), {ctFishing}, 1},
    {QT_TRANSLATE_NOOP("TCategoryAddDialog", "マネー"), {ctShopping}, 1},
    {QT_TRANSLATE_NOOP("TCategoryAddDialog", "飲食"), {ctRestaurant, ctSweets}, 2},
    {QT_TRANSLATE_NOOP("TCategoryAddDialog", "交通"), {ctVehicle}, 1},
    {QT_TRANSLATE_NOOP("TCategoryAddDialog", "健康"), {ctWeight, ctCalorie, ctBloodPressure}, 3},
    {QT_TRANSLATE_NOOP("TCategoryAddDialog", "観光・出張"), {ctSightseeing, ctHotel}, 2},
    {QT_TRANSLATE_NOOP("TCategoryAddDialog", "コンピュータ"), {ctFile}, 1},
    {QT_TRANSLATE_NOOP("TCategoryAddDialog", "その他"), {ctUserCategory}, 1},
};

} // namespace

TCategoryAddDialog::TCategoryAddDialog(QWidget *Parent) : QDialog(Parent), FListView(new QTreeWidget(this))
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("CategoryAddDialog"));
    setWindowTitle(tr("カテゴリリスト"));
    FListView->setObjectName(QStringLiteral("ListView"));
    FListView->setHeaderHidden(true);
    FListView->setColumnCount(1);
    FListView->setRootIsDecorated(false);
    FListView->setItemsExpandable(false);
    FListView->setSelectionMode(QAbstractItemView::NoSelection);
    // Fixed width; the height is set by Prepare once the number of lines is known.
    FListView->setFixedWidth(200);
    FListView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A click anywhere on a kind's line turns its check, as on a check list.
    connect(FListView, &QTreeWidget::itemClicked, this, [](QTreeWidgetItem *Item, int Column) {
        (void)Column;
        // Group headers carry only ItemIsEnabled, so a click on a header changes nothing.
        if (Item->flags() & Qt::ItemIsUserCheckable)
            Item->setCheckState(0, Item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });

    auto *buttons = MakeOkCancelButtons(this);
    buttons->setOrientation(Qt::Vertical);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(FListView);
    layout->addWidget(buttons, 0, Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Rebuilds the list from scratch, so the checks made before a second call are lost. Kinds are
// matched by their shown name, so FListedNames must hold the same names that ShownCategoryName
// gives.
void TCategoryAddDialog::Prepare()
{
    FPrepared = true;
    FListView->clear();
    for (const auto &group : CategoryGroups) {
        QTreeWidgetItem *header = nullptr;
        for (int i = 0; i < group.Count; ++i) {
            const QString name = ShownCategoryName(group.Kinds[i]);
            // A kind that is already listed is skipped, and so is its group when all of the
            // group's kinds are skipped.
            if (FListedNames.contains(name))
                continue;
            // A group shows only while it has a kind to offer.
            if (!header) {
                header = new QTreeWidgetItem(FListView, {tr(group.Group)});
                header->setFlags(Qt::ItemIsEnabled);
                QFont font = header->font(0);
                font.setBold(true);
                header->setFont(0, font);
            }
            auto *item = new QTreeWidgetItem(header, {name});
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
        }
    }
    // Children are always shown expanded, since the items cannot be collapsed.
    FListView->expandAll();
    // Tall enough for every line offered, so the whole choice is in sight.
    int lines = FListView->topLevelItemCount();
    for (int i = 0; i < FListView->topLevelItemCount(); ++i)
        lines += FListView->topLevelItem(i)->childCount();
    // The row height is the larger of the font height plus 4 and the view's own hint for row 0.
    // With no lines, only the font measure is used.
    const int lineHeight = qMax(FListView->fontMetrics().height() + 4, lines ? FListView->sizeHintForRow(0) : 0);
    // The height is never less than six lines. For example, two groups holding three kinds make 5
    // lines, raised to 6, so the height is 6 × lineHeight plus both frames plus 4.
    FListView->setFixedHeight(qMax(6, lines) * lineHeight + 2 * FListView->frameWidth() + 4);
}

// Reads back the children of every group; the headers are not included.
QStringList TCategoryAddDialog::OfferedNames() const
{
    QStringList names;
    for (int g = 0; g < FListView->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = FListView->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            names.append(group->child(i)->text(0));
    }
    return names;
}

// A kind counts only when its check state is exactly Checked.
QStringList TCategoryAddDialog::CheckedNames() const
{
    QStringList names;
    for (int g = 0; g < FListView->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = FListView->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->checkState(0) == Qt::Checked)
                names.append(group->child(i)->text(0));
    }
    return names;
}

// Prepare runs only on the first show, so a dialog shown again keeps its list and checks.
// SetListedNames after that first show has no effect unless Prepare is called.
void TCategoryAddDialog::showEvent(QShowEvent *Event)
{
    if (!FPrepared)
        Prepare();
    QDialog::showEvent(Event);
    // No top-level items means every kind is already listed.
    if (FListView->topLevelItemCount() == 0) {
        // Told once the dialog stands on screen; the dialog stays open with its empty list.
        QPointer<TCategoryAddDialog> self(this);
        // The zero-delay timer runs after the show event has finished. QPointer and the visibility
        // test drop the message if the dialog was destroyed or closed first.
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible())
                ShowInfoBox(self, tr("すでにすべてのカテゴリが登録されています"));
        });
    }
}
