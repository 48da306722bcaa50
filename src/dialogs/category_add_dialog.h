#pragma once
// "カテゴリリスト": the category kinds not yet in the caller's list, in groups, each with a
// check box; the checked ones are added.
#include <QDialog>
#include <QStringList>

class QTreeWidget;

class TCategoryAddDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TCategoryAddDialog(QWidget *Parent = nullptr);

    // The kind names already listed; they are not offered.
    void SetListedNames(const QStringList &Names) { FListedNames = Names; }
    // The checked kind names in display order.
    QStringList CheckedNames() const;
    // The kind names offered, in display order.
    QStringList OfferedNames() const;

    QTreeWidget *ListView() const { return FListView; }

    // Fills the list with the kinds not yet listed; runs on show. When none is left the user
    // is told so once the dialog is on screen.
    void Prepare();

protected:
    void showEvent(QShowEvent *Event) override;

private:
    QTreeWidget *FListView;
    QStringList FListedNames;
    bool FPrepared = false;
};
