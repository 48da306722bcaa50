/*
 * Builds a picker that lists the things of a link list fitting the action's kind, with the photo
 * of the current line shown beside the list. The setters only store their input and mark the lines
 * stale. The lines are refilled on the next show, or by an explicit Prepare, so a setter called
 * while the dialog is open takes effect only on the following show. Each line keeps a raw pointer
 * to its thing in its user data, which LineLink reads back, so the list must keep its entries
 * while the dialog is used. OK is refused while nothing is selected.
 */
#include "dialogs/thing_list_select_dialog.h"

#include "dialogs/dialog_tools.h"
#include "dialogs/photo_view.h"
#include "model/category.h"
#include "model/link_data.h"
#include "widgets/reading_order.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>

bool IsThingForCategory(const QString &ThingCategory, const QString &KindName)
{
    if (ThingCategory.isEmpty())
        return true;
    // The names are matched whole and case-sensitively. For example, "Walk;Bike" fits "Bike" but
    // not "bike" or "Bik".
    return ThingCategory.split(QLatin1Char(';')).contains(KindName);
}

TThingListSelectDialog::TThingListSelectDialog(QWidget *Parent)
    : QDialog(Parent), FListBox(new QListWidget(this)), FPhoto(new TPhotoView(this))
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("ThingListSelectDialog"));
    setWindowTitle(tr("物リスト選択"));
    FListBox->setObjectName(QStringLiteral("ListBox"));
    FListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    FListBox->setMinimumSize(220, 240);
    FPhoto->setObjectName(QStringLiteral("PhotoView"));
    FPhoto->setFixedSize(145, 180);
    FPhoto->SetRotateMenuEnabled(false);
    connect(FListBox, &QListWidget::itemSelectionChanged, this, &TThingListSelectDialog::ShowSelectedPhoto);
    connect(FListBox, &QListWidget::itemDoubleClicked, this, &TThingListSelectDialog::accept);

    auto *layout = new QGridLayout(this);
    layout->addWidget(FListBox, 0, 0);
    layout->addWidget(FPhoto, 0, 1, Qt::AlignTop);
    layout->addWidget(MakeOkCancelButtons(this), 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TThingListSelectDialog::SetThingList(const TLinkDataList *Value)
{
    FThingList = Value;
    FPrepared = false;
}

void TThingListSelectDialog::SetCategory(int Value)
{
    FCategory = Value;
    FPrepared = false;
}

void TThingListSelectDialog::SetThingLink(const TLinkData *Value)
{
    // A link that is not a GUID link, or null, leaves the code empty, so Prepare preselects
    // nothing.
    auto *guid = dynamic_cast<const TGuidLink *>(Value);
    FThingCode = guid ? guid->GuidCode() : QString();
    FPrepared = false;
}

void TThingListSelectDialog::SetMultiSelect(bool Value)
{
    FListBox->setSelectionMode(Value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TThingListSelectDialog::Prepare()
{
    FPrepared = true;
    // Clearing first means repeated fills never duplicate lines. The photo is reset along with
    // them.
    FListBox->clear();
    FPhoto->Clear();
    if (!FThingList)
        return;
    const QString kindName = CategoryName(FCategory);
    for (TLinkData *link : *FThingList) {
        auto *thing = dynamic_cast<TThingLink *>(link);
        // Entries that are not things are skipped, and so are things whose category text does not
        // fit the kind.
        if (!thing || !IsThingForCategory(thing->Category(), kindName))
            continue;
        auto *item = new QListWidgetItem(thing->Title(), FListBox);
        // The pointer is stored untyped and cast back in LineLink. It stays valid only while
        // FThingList keeps the entry alive.
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(thing)));
        // Codes are compared without case. When several entries share the code, only the first of
        // them is selected, because of the empty-selection check.
        if (!FThingCode.isEmpty() && thing->GuidCode().compare(FThingCode, Qt::CaseInsensitive) == 0
            && FListBox->selectedItems().isEmpty()) {
            FListBox->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    // Shows the preselected entry's photo, or clears the area when there is none.
    ShowSelectedPhoto();
}

int TThingListSelectDialog::GetSelCount() const
{
    return FListBox->selectedItems().size();
}

bool TThingListSelectDialog::GetSelected(int AIndex) const
{
    QListWidgetItem *item = FListBox->item(AIndex);
    return item && item->isSelected();
}

TThingLink *TThingListSelectDialog::LineLink(int AIndex) const
{
    QListWidgetItem *item = FListBox->item(AIndex);
    return item ? static_cast<TThingLink *>(item->data(Qt::UserRole).value<void *>()) : nullptr;
}

TThingLink *TThingListSelectDialog::GetThingLink() const
{
    const QList<TThingLink *> links = SelectedLinks();
    return links.isEmpty() ? nullptr : links.first();
}

QList<TThingLink *> TThingListSelectDialog::SelectedLinks() const
{
    QList<TThingLink *> links;
    // Walking the lines by index gives the selected entries in list order, not in the order they
    // were clicked.
    for (int i = 0; i < FListBox->count(); ++i)
        if (GetSelected(i))
            links.append(LineLink(i));
    return links;
}

void TThingListSelectDialog::accept()
{
    // This also guards a double-click, which is connected to accept.
    if (GetSelCount() == 0) {
        ShowErrorBox(this, tr("リストを選択してください"));
        return;
    }
    QDialog::accept();
}

void TThingListSelectDialog::showEvent(QShowEvent *Event)
{
    // Without a setter call in between, a second show keeps the earlier lines and selection.
    if (!FPrepared)
        Prepare();
    QDialog::showEvent(Event);
}

void TThingListSelectDialog::ShowSelectedPhoto()
{
    // The photo of the line last clicked (the current line) when it is selected.
    QListWidgetItem *item = FListBox->currentItem();
    // When the current line is not selected, the first selected line's photo is shown instead.
    // This happens, for example, after Ctrl-clicking the current line off in extended selection.
    TThingLink *thing = item && item->isSelected() ? LineLink(FListBox->row(item)) : GetThingLink();
    if (!thing || thing->PhotoFileName().isEmpty()) {
        FPhoto->Clear();
        return;
    }
    // An unreadable photo leaves the area empty; the choice itself still works.
    FPhoto->ShowPhoto(thing->PhotoFileName(), thing->PhotoRotate());
}
