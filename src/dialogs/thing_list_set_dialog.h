#pragma once
// "物リスト設定" and "人リスト設定": the diary's things or persons, edited in a working list.
// Edits of an entry go into the shared entry at once; adding, removing and the order take
// effect on OK. The entries removed on OK stay alive until the dialog is destroyed, so that
// the caller can first take them out of every action's links.
#include <QList>

#include "dialogs/list_set_dialog.h"
#include "model/category_info.h"

class TDayDataList;
class TLinkDataList;
class TThingLink;

class TThingListSetDialog : public TListSetDialog
{
    Q_OBJECT
public:
    explicit TThingListSetDialog(QWidget *Parent = nullptr);
    // After OK frees the removed entries (with their thumbnails); after Cancel frees the entries
    // that were added in this run.
    ~TThingListSetDialog() override;

    // The document's thing (or person) list; it owns its entries. Not owned.
    void SetThingList(TLinkDataList *Value);
    void SetCategoryList(const TCategoryList *Value) { FCategoryList = Value; }
    // The days a thing's uses are counted over, shown in its dialog.
    void SetDayDataList(const TDayDataList *Value) { FDayDataList = Value; }
    // The entries removed from the list (valid after OK until the dialog is destroyed).
    const QList<TThingLink *> &DeleteList() const { return FDeleteList; }
    // Takes the entries removed on OK from the dialog, which then neither frees them nor deletes
    // their thumbnails: the caller settles them.
    QList<TThingLink *> TakeDeleteList();
    // The working list as it stands.
    const QList<TThingLink *> &TempThingList() const { return FTempThingList; }
    // Whether an entry of the document was changed through "編集(&E)"; such a change stays
    // even when the list dialog is cancelled, so the diary has changed either way.
    bool IsEntryEdited() const { return FEntryEdited; }

    // Fills the working list and the lines from the document's list; runs on show.
    void Prepare();

public slots:
    void accept() override;

protected:
    // A new, empty entry of the list's class.
    virtual TThingLink *NewLink() const;
    // Runs the entry's dialog; true when it closed with OK.
    virtual bool EditLink(TThingLink *Link);
    const TCategoryList *CategoryList() const { return FCategoryList; }

    void DoAdd() override;
    void DoDelete(int Row) override;
    void DoEdit(int Row) override;
    void DoMove(int From, int To) override;
    void showEvent(QShowEvent *Event) override;

private:
    TLinkDataList *FThingList = nullptr;
    const TCategoryList *FCategoryList = nullptr;
    const TDayDataList *FDayDataList = nullptr;
    QList<TThingLink *> FTempThingList;
    QList<TThingLink *> FDeleteList;
    // Entries made in this run; they belong to no list until OK.
    QList<TThingLink *> FNewList;
    bool FPrepared = false;
    bool FEntryEdited = false;
};

class TPersonListSetDialog : public TThingListSetDialog
{
    Q_OBJECT
public:
    explicit TPersonListSetDialog(QWidget *Parent = nullptr);

protected:
    TThingLink *NewLink() const override;
    bool EditLink(TThingLink *Link) override;
};
