#pragma once
// Frame of the list dialogs (category list, thing list, person list): the list with "▲" and
// "▼" at its left, a tool bar with "追加(&A)", "削除(&D)" and "編集(&E)", and OK / Cancel.
// A double-click on a line edits it.
#include <QDialog>

class QListWidget;
class QToolBar;

class TListSetDialog : public QDialog
{
    Q_OBJECT
public:
    QListWidget *ListBox() const { return FListBox; }

    // The commands of the buttons; each works on the selected line.
    void MoveUp();
    void MoveDown();
    void AddItems();
    void DeleteItem();
    void EditItem();

protected:
    void showEvent(QShowEvent *Event) override;
    explicit TListSetDialog(QWidget *Parent = nullptr);

    // Adds lines (and what they stand for) after a choice of the user.
    virtual void DoAdd() = 0;
    // Forgets what line Row stands for; the line itself is removed afterwards.
    virtual void DoDelete(int Row) = 0;
    // Edits what line Row stands for.
    virtual void DoEdit(int Row) = 0;
    // Moves what the line From stands for to To; the line itself moves afterwards.
    virtual void DoMove(int From, int To);

private:
    void MoveRow(int Delta);

    QListWidget *FListBox;
};
