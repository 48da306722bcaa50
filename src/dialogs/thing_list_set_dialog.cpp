/*
 * Edits a thing or person list through a working list of pointers to the same entries. Adding,
 * deleting and moving change only that working list and the lines; accept rewrites the document's
 * list from it in the working order. The destructor settles ownership according to the result.
 * After OK it frees the removed entries that were not taken; after Cancel it frees the entries
 * added in this run. The person dialog differs only in the class it creates and the dialog it runs
 * for an entry.
 */
#include "dialogs/thing_list_set_dialog.h"

#include "dialogs/person_dialog.h"
#include "dialogs/thing_dialog.h"
#include "model/link_data.h"

#include <QListWidget>

TThingListSetDialog::TThingListSetDialog(QWidget *Parent) : TListSetDialog(Parent)
{
    setObjectName(QStringLiteral("ThingListSetDialog"));
    setWindowTitle(tr("物リスト設定"));
}

TThingListSetDialog::~TThingListSetDialog()
{
    if (result() == QDialog::Accepted) {
        for (TThingLink *link : FDeleteList) {
            // The thumbnail goes first, while the entry still knows its name.
            link->DeleteViewFile();
            delete link;
        }
    } else {
        // After Cancel the document's list was never rewritten, so it still holds the removed
        // entries. Only the added ones belong to nobody.
        qDeleteAll(FNewList);
    }
}

QList<TThingLink *> TThingListSetDialog::TakeDeleteList()
{
    QList<TThingLink *> links;
    // Before OK, or after Cancel, this returns nothing and leaves FDeleteList in place.
    if (result() == QDialog::Accepted)
        links.swap(FDeleteList);
    return links;
}

void TThingListSetDialog::SetThingList(TLinkDataList *Value)
{
    FThingList = Value;
    FPrepared = false;
}

void TThingListSetDialog::Prepare()
{
    FPrepared = true;
    // Lines and working list are refilled together, so row numbers match indexes. DoDelete, DoEdit
    // and DoMove rely on this.
    ListBox()->clear();
    FTempThingList.clear();
    if (!FThingList)
        return;
    for (TLinkData *link : *FThingList)
        if (auto *thing = dynamic_cast<TThingLink *>(link)) {
            FTempThingList.append(thing);
            ListBox()->addItem(thing->Title());
        }
}

void TThingListSetDialog::showEvent(QShowEvent *Event)
{
    if (!FPrepared)
        Prepare();
    TListSetDialog::showEvent(Event);
}

TThingLink *TThingListSetDialog::NewLink() const
{
    return new TThingLink;
}

bool TThingListSetDialog::EditLink(TThingLink *Link)
{
    TThingDialog dialog(this);
    dialog.SetThingLink(Link);
    dialog.SetCategoryList(FCategoryList);
    dialog.SetDayDataList(FDayDataList);
    return dialog.exec() == QDialog::Accepted;
}

void TThingListSetDialog::DoAdd()
{
    TThingLink *link = NewLink();
    // A new entry whose dialog is cancelled is freed at once and never listed.
    if (!EditLink(link)) {
        delete link;
        return;
    }
    FNewList.append(link);
    FTempThingList.append(link);
    ListBox()->addItem(link->Title());
    // The new last line becomes current.
    ListBox()->setCurrentRow(ListBox()->count() - 1);
}

void TThingListSetDialog::DoDelete(int Row)
{
    // An entry that was added and then deleted in the same run is in both FNewList and
    // FDeleteList. The destructor frees only one of these lists for each result, so the entry is
    // freed once either way.
    FDeleteList.append(FTempThingList.takeAt(Row));
}

void TThingListSetDialog::DoEdit(int Row)
{
    TThingLink *link = FTempThingList.at(Row);
    if (!EditLink(link))
        return;
    ListBox()->item(Row)->setText(link->Title());
    // Edits to entries added in this run are not counted, because those entries vanish on Cancel.
    if (!FNewList.contains(link))
        FEntryEdited = true;
}

void TThingListSetDialog::DoMove(int From, int To)
{
    FTempThingList.move(From, To);
}

void TThingListSetDialog::accept()
{
    if (FThingList) {
        // The document's list is rebuilt in working order. Added entries join it, and removed ones
        // leave it.
        FThingList->Clear();
        for (TThingLink *link : FTempThingList)
            FThingList->Add(link);
    }
    TListSetDialog::accept();
}

TPersonListSetDialog::TPersonListSetDialog(QWidget *Parent) : TThingListSetDialog(Parent)
{
    setObjectName(QStringLiteral("PersonListSetDialog"));
    setWindowTitle(tr("人リスト設定"));
}

TThingLink *TPersonListSetDialog::NewLink() const
{
    return new TPersonLink;
}

bool TPersonListSetDialog::EditLink(TThingLink *Link)
{
    auto *person = dynamic_cast<TPersonLink *>(Link);
    if (!person)
        return false;
    TPersonDialog dialog(this);
    dialog.SetPersonLink(person);
    dialog.SetCategoryList(CategoryList());
    return dialog.exec() == QDialog::Accepted;
}
