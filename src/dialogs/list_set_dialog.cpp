/*
 * Runs the list and button logic shared by the list dialogs and leaves the data to subclasses
 * through DoAdd, DoDelete, DoEdit and DoMove. The base class only changes the list widget. Each
 * command first checks that a line is current and selected. It then calls the matching Do hook
 * while row numbers still refer to the unchanged list, and moves or removes the line itself
 * afterwards.
 */
#include "dialogs/list_set_dialog.h"

#include "dialogs/dialog_tools.h"
#include "widgets/reading_order.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TListSetDialog::TListSetDialog(QWidget *Parent) : QDialog(Parent), FListBox(new QListWidget(this))
{
    TReadingOrder::Install(this);
    FListBox->setObjectName(QStringLiteral("ListBox"));
    FListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    FListBox->setMinimumSize(240, 280);
    connect(FListBox, &QListWidget::itemDoubleClicked, this, [this] { EditItem(); });

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolBar"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto addTool = [&](const char *Name, const QString &Text, void (TListSetDialog::*Command)()) {
        QAction *a = tools->addAction(Text, this, Command);
        a->setObjectName(QString::fromLatin1(Name));
    };
    addTool("AddBtn", tr("追加(&A)"), &TListSetDialog::AddItems);
    addTool("DeleteBtn", tr("削除(&D)"), &TListSetDialog::DeleteItem);
    addTool("EditBtn", tr("編集(&E)"), &TListSetDialog::EditItem);
    // Called after all three actions exist, since it only touches actions already on the bar.
    ShowToolBarMnemonics(tools);

    auto *up = new QToolButton(this);
    up->setObjectName(QStringLiteral("UpBtn"));
    up->setText(tr("▲"));
    up->setToolTip(tr("上"));
    auto *down = new QToolButton(this);
    down->setObjectName(QStringLiteral("DownBtn"));
    down->setText(tr("▼"));
    down->setToolTip(tr("下"));
    connect(up, &QToolButton::clicked, this, &TListSetDialog::MoveUp);
    connect(down, &QToolButton::clicked, this, &TListSetDialog::MoveDown);
    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(up);
    arrows->addWidget(down);
    arrows->addStretch();

    auto *grid = new QGridLayout(this);
    grid->addWidget(tools, 0, 1);
    grid->addLayout(arrows, 1, 0);
    grid->addWidget(FListBox, 1, 1);
    grid->addWidget(MakeOkCancelButtons(this), 2, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void TListSetDialog::showEvent(QShowEvent *Event)
{
    // A line is chosen from the start, so that Alt+E and Alt+D work before any click.
    if (FListBox->count() > 0 && !FListBox->currentItem())
        FListBox->setCurrentRow(0);
    QDialog::showEvent(Event);
}

void TListSetDialog::MoveUp()
{
    MoveRow(-1);
}

void TListSetDialog::MoveDown()
{
    MoveRow(1);
}

void TListSetDialog::MoveRow(int Delta)
{
    const int from = FListBox->currentRow();
    const int to = from + Delta;
    // Example: on the first of three lines, MoveUp gives to = -1 and nothing happens; MoveDown
    // gives to = 1 and the line swaps with the second.
    if (from < 0 || !FListBox->currentItem()->isSelected() || to < 0 || to >= FListBox->count())
        return;
    DoMove(from, to);
    QListWidgetItem *item = FListBox->takeItem(from);
    FListBox->insertItem(to, item);
    // Keeping the moved line current lets repeated presses carry it further.
    FListBox->setCurrentItem(item);
}

// Does nothing by default, so only the line moves unless a subclass overrides it.
void TListSetDialog::DoMove(int From, int To)
{
    (void)From;
    (void)To;
}

void TListSetDialog::AddItems()
{
    // DoAdd adds the lines itself; the base class does nothing after it.
    DoAdd();
}

void TListSetDialog::DeleteItem()
{
    const int row = FListBox->currentRow();
    if (row < 0 || !FListBox->currentItem()->isSelected())
        return;
    DoDelete(row);
    delete FListBox->takeItem(row);
    // The line that moved into the gap (or the new last line) is the next to work on.
    if (FListBox->count() > 0)
        FListBox->setCurrentRow(qMin(row, FListBox->count() - 1));
}

void TListSetDialog::EditItem()
{
    const int row = FListBox->currentRow();
    if (row < 0 || !FListBox->currentItem()->isSelected())
        return;
    DoEdit(row);
}
