#pragma once
// "物リスト選択" / "人リスト選択": picks things or persons for an action. Only the entries
// meant for the action's kind are offered (an empty category text means every kind), each with
// its photo beside the list. With multiple selection it adds links; with one selection and a
// preset link it replaces one.
#include <QDialog>
#include <QList>

class QListWidget;
class TLinkData;
class TLinkDataList;
class TPhotoView;
class TThingLink;

class TThingListSelectDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TThingListSelectDialog(QWidget *Parent = nullptr);

    // The thing or person list to pick from (persons are things too); not owned.
    void SetThingList(const TLinkDataList *Value);
    // The kind code of the action.
    void SetCategory(int Value);
    // The entry to preselect (matched by its code), or none.
    void SetThingLink(const TLinkData *Value);
    void SetMultiSelect(bool Value);

    // Fills the list for the kind and selects the preset entry; runs on show.
    void Prepare();

    int GetSelCount() const;
    // Whether line AIndex is selected; false outside the list.
    bool GetSelected(int AIndex) const;
    // The entry of line AIndex, or null outside the list.
    TThingLink *LineLink(int AIndex) const;
    // The entry of the (first) selected line, or null.
    TThingLink *GetThingLink() const;
    // Every selected entry, in list order.
    QList<TThingLink *> SelectedLinks() const;

    QListWidget *ListBox() const { return FListBox; }
    TPhotoView *PhotoView() const { return FPhoto; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void ShowSelectedPhoto();

    QListWidget *FListBox;
    TPhotoView *FPhoto;
    const TLinkDataList *FThingList = nullptr;
    int FCategory = 0;
    QString FThingCode;
    bool FPrepared = false;
};

// True when a thing with this category text is offered for the kind named KindName: an empty
// text fits every kind, otherwise one of its ";"-separated names must equal KindName.
bool IsThingForCategory(const QString &ThingCategory, const QString &KindName);
