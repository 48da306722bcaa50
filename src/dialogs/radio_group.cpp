/*
 * Wraps a QButtonGroup of radio buttons inside a titled box and exposes them by index. SetItems
 * rebuilds the buttons with their index as the group id, so the group's checked id is the item
 * index and -1 means none. The group's toggled signal becomes ItemIndexChanged only for the button
 * that became checked; SetItemIndex sends -1 itself when it clears the check.
 */
#include "dialogs/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString &Caption, QWidget *Parent)
    : QGroupBox(Caption, Parent), FGroup(new QButtonGroup(this)), FLayout(new QGridLayout(this))
{
    // idToggled fires for the button losing the check and for the one gaining it; only the latter
    // is passed on, so one change gives one signal.
    connect(FGroup, &QButtonGroup::idToggled, this, [this](int Id, bool Checked) {
        if (Checked)
            emit ItemIndexChanged(Id);
    });
    connect(FGroup, &QButtonGroup::idClicked, this, &TRadioGroup::ItemClicked);
}

void TRadioGroup::SetItems(const QStringList &Items, int Columns)
{
    // Deleting the buttons also takes them out of the group and the layout.
    qDeleteAll(FButtons);
    FButtons.clear();
    const int columns = qMax(1, Columns);
    // Rows needed to hold all items: 5 items in 2 columns give 3 rows, so items 0 to 2 fill column
    // 0 and items 3 and 4 column 1.
    const int rows = (static_cast<int>(Items.size()) + columns - 1) / columns;
    for (int i = 0; i < Items.size(); ++i) {
        auto *button = new QRadioButton(Items.at(i), this);
        button->setObjectName(objectName() + QString::number(i));
        FGroup->addButton(button, i);
        // qMax guards the division when Items is empty and rows is 0.
        FLayout->addWidget(button, i % qMax(1, rows), i / qMax(1, rows));
        FButtons.append(button);
    }
}

QStringList TRadioGroup::Items() const
{
    QStringList items;
    for (QRadioButton *b : FButtons)
        items.append(b->text());
    return items;
}

QRadioButton *TRadioGroup::Button(int Index) const
{
    return Index >= 0 && Index < Count() ? FButtons.at(Index) : nullptr;
}

int TRadioGroup::ItemIndex() const
{
    return FGroup->checkedId();
}

void TRadioGroup::SetItemIndex(int Index)
{
    // An index within the items checks its button; the group unchecks the previous one and sends
    // the signal.
    if (QRadioButton *button = Button(Index)) {
        button->setChecked(true);
        return;
    }
    // Nothing checked already: no change and no signal.
    if (ItemIndex() < 0)
        return;
    // An exclusive group will not let its checked button be unchecked, so exclusivity is off while
    // all are cleared.
    FGroup->setExclusive(false);
    for (QRadioButton *b : FButtons)
        b->setChecked(false);
    FGroup->setExclusive(true);
    // Sent by hand, since unchecking sends no ItemIndexChanged through the connection above.
    emit ItemIndexChanged(-1);
}
