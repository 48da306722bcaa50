#pragma once
// The search windows: lists of the diary's actions that meet a condition (a text, a category with
// a text or formula filter, a linked file, a linked thing or person). Each row shows the date and
// the action; selecting a row makes the main window select that day and action. The rows sort by
// any column and copy to the clipboard as tab-separated text.
//
// The conditions themselves live in the core (calc/category_search.h); these windows only ask
// for them and list what they accept.
#include <QDialog>
#include <QList>
#include <QString>

#include "calc/category_search.h"
#include "model/date_time.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TActData;
class TCategoryInfoList;
class TDayDataList;
class TLinkData;
class TLinkDataList;

class TActForm : public QDialog
{
    Q_OBJECT
public:
    explicit TActForm(QWidget *Parent = nullptr);

    // The diary's day list (not owned).
    TDayDataList *DayDataList() const { return FDayDataList; }
    void SetDayDataList(TDayDataList *Value) { FDayDataList = Value; }
    // Where the selection messages go; the parent window when not set.
    void SetMessageTarget(QObject *Target) { FMessageTarget = Target; }

    // Lists the actions the window's condition accepts, day by day in list order. The columns
    // are set up from the first one; with none the columns stay as they were.
    void ShowActions();
    // Lists them again after the diary changed (the window stays open beside the main window):
    // the rows of deleted actions go, changed ones show their new values, the selected action
    // stays selected and the sort and the scroll position stay. Says nothing of a formula it
    // cannot read, and tells the main window of no selection. The window receives
    // WM_DATA_CHANGED for it.
    virtual void Refresh();

    // Sorts by the column; the column already sorted turns its order round.
    void SortByColumn(int Column);
    int ColumnToSort() const { return FColumnToSort; }
    int ColumnSortCoefficient() const { return FColumnSortCoefficient; }

    // The column captions, then every row in shown order, tab-separated, each line ending CR LF.
    QString CopyText() const;
    // Puts CopyText on the clipboard ("すべてをコピー").
    void CopyAll();

    QToolBar *ToolPanel() const { return FToolPanel; }
    QTreeWidget *ListView() const { return FListView; }
    QAction *CopyAllAction() const { return FCopyAllAction; }
    // The action a row refers to.
    static TActData *ActOfRow(const QTreeWidgetItem *Row);
    // The main window's category settings (not owned): they tell which columns a category
    // shows and whether an action's time was entered.
    void SetCategoryInfoList(TCategoryInfoList *Value) { FCategoryInfoList = Value; }

protected:
    // The start time as the list shows it: nothing for a time never entered.
    QString TimeText(const TActData *Act) const;
    TCategoryInfoList *FCategoryInfoList = nullptr;
    virtual void AddActionRow(const QString &DateText, TActData *Act);
    // Raises EExpressionError for a formula the evaluator rejects (category window).
    virtual bool IsTargetAction(TActData *Act);
    virtual void SetColumns(TActData *Act);
    // The row's action was selected: tell the main window.
    virtual void ActionSelected(TActData *Act);

    // How a column sorts: by date and time, by its own text, or by the record value of an
    // indication kind (1 and above).
    enum { ckDateTime = -1, ckText = 0 };
    // Replaces the columns; Kinds gives each column's sort (ckDateTime, ckText or a kind).
    void SetColumnList(const QStringList &Captions, const QList<int> &Widths, const QList<int> &Kinds,
                       const QList<bool> &RightAligned);
    // Column index of the time shown next to the date (for the date-and-time sort); -1 = none.
    void SetTimeColumn(int Column) { FTimeColumn = Column; }
    QTreeWidgetItem *NewRow(const QString &DateText, TActData *Act, const QStringList &SubItems);
    void PostSelection(int Msg);

    void showEvent(QShowEvent *Event) override;
    void customEvent(QEvent *Event) override;

private:
    // What a row sorts by in the sorted column: its text (letter case folded) or record value.
    struct TSortKey
    {
        QTreeWidgetItem *Row = nullptr;
        QString Text;
        Extended Value = 0;
        int Order = 0; // place in diary order
    };
    TSortKey SortKey(QTreeWidgetItem *Row) const;
    void Resort();
    void DropGoneRows();
    void CurrentRowChanged(QTreeWidgetItem *Current);

    TDayDataList *FDayDataList = nullptr;
    QObject *FMessageTarget = nullptr;
    int FColumnToSort = 0;
    int FColumnSortCoefficient = 1;
    bool FIsFirstColumnsSet = false;
    bool FIsSorted = false;
    bool FIsShown = false;
    bool FIsQuiet = false;
    bool FRefreshPending = false;
    QList<int> FColumnKinds;
    QList<QTreeWidgetItem *> FPendingRows; // rows of the search under way
    int FTimeColumn = 1;
    QToolBar *FToolPanel = nullptr;
    QTreeWidget *FListView = nullptr;
    QAction *FCopyAllAction = nullptr;
};

// A text filter: the actions whose texts contain the search text (every action for none).
class TActStringForm : public TActForm
{
    Q_OBJECT
public:
    explicit TActStringForm(QWidget *Parent = nullptr);

    QLineEdit *SearchEdit() const { return FSearchEdit; }
    QToolButton *SearchBtn() const { return FSearchBtn; }

protected:
    // Without WithControls the subclass adds the search box itself (AddSearchControls).
    TActStringForm(QWidget *Parent, bool WithControls);
    bool IsTargetAction(TActData *Act) override;
    // "検索" or Enter in the search box.
    virtual void SearchClicked();
    // The search box and its button, added to the tool panel after the subclass's own controls.
    void AddSearchControls(bool WithLabel);

private:
    QLineEdit *FSearchEdit = nullptr;
    QToolButton *FSearchBtn = nullptr;
};

// The actions of one category, with a text or formula filter ("=[距離] >= 10;公園").
class TActCategoryForm : public TActStringForm
{
    Q_OBJECT
public:
    explicit TActCategoryForm(QWidget *Parent = nullptr);

    QComboBox *CategoryCombo() const { return FCategoryCombo; }
    int CategoryType() const { return FSearch.CategoryType(); }
    TRecordExpressionCalc &ExpressionCalc() { return FSearch.ExpressionCalc(); }

protected:
    void AddActionRow(const QString &DateText, TActData *Act) override;
    bool IsTargetAction(TActData *Act) override;
    void SetColumns(TActData *Act) override;
    void SearchClicked() override;
    void showEvent(QShowEvent *Event) override;

private:
    void CategoryChosen();
    // Runs the search, then says so when nothing was found, with a hint where "&" or "|" were
    // likely meant as "and" or "or".
    void SearchAndTell();
    // The value names of the chosen kind, the operators and examples, below the tool bar.
    void UpdateReference();

    QComboBox *FCategoryCombo = nullptr;
    QLabel *FReferenceLabel = nullptr;
    QLabel *FHintLabel = nullptr;
    TCategorySearch FSearch;
    bool FIsTimeColumn = false;
    bool FIsEndTimeColumn = false;
    QList<int> FKinds; // indication kinds shown, in column order
};

// The actions that link a file: by a file-name pattern, or by a path.
class TActFileLinkForm : public TActForm
{
    Q_OBJECT
public:
    explicit TActFileLinkForm(QWidget *Parent = nullptr);

    QLineEdit *PathEdit() const { return FPathEdit; }
    QToolButton *FileNameBtn() const { return FFileNameBtn; }
    QToolButton *SearchBtn() const { return FSearchBtn; }

protected:
    bool IsTargetAction(TActData *Act) override;
    void ActionSelected(TActData *Act) override;

private:
    void ChooseFile();

    QLineEdit *FPathEdit = nullptr;
    QToolButton *FFileNameBtn = nullptr;
    QToolButton *FSearchBtn = nullptr;
};

// The actions that link one thing (or one person), with a text filter.
class TActThingLinkForm : public TActStringForm
{
    Q_OBJECT
public:
    explicit TActThingLinkForm(QWidget *Parent = nullptr);

    QComboBox *LinkCombo() const { return FLinkCombo; }
    // The diary's thing or person list (not owned); fills the link box with its entries.
    void SetThingList(TLinkDataList *Value);
    TLinkDataList *ThingList() const { return FThingList; }
    // The list's entries may have changed too: the link box is filled again first, keeping the
    // chosen entry while it is in the list.
    void Refresh() override;

protected:
    bool IsTargetAction(TActData *Act) override;
    void ActionSelected(TActData *Act) override;
    void SearchClicked() override;

private:
    TLinkData *ChosenLink() const;

    QComboBox *FLinkCombo = nullptr;
    TLinkDataList *FThingList = nullptr;
};
