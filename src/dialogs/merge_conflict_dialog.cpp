/*
 * Lists merge conflicts, shows this diary's text and the other version's text side by side, and
 * records which one to keep in each item's Choice. It works on the caller's vector by reference,
 * so the vector must outlive the dialog. A choice is written the moment its button is pressed, and
 * it stays even if the dialog is later cancelled. List row i always shows conflict i, and OK is
 * enabled only while every conflict has a side.
 */
#include "merge_conflict_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "dialogs/dialog_tools.h"

TMergeConflictDialog::TMergeConflictDialog(QWidget *Parent, std::vector<TMergeConflict> &Conflicts, const QString &TheirsName)
    : QDialog(Parent), FConflicts(Conflicts)
{
    setObjectName(QStringLiteral("MergeConflictDialog"));
    setWindowTitle(tr("マージの競合"));
    resize(900, 560);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("次の %1 件は、この日記と %2 の両方で別々に変更されています。\n"
                                "項目ごとに残す版を選んでください。選ぶまで何も書き込みません。")
                                 .arg(Conflicts.size())
                                 .arg(QDir::toNativeSeparators(TheirsName)),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    FList = new QListWidget(splitter);
    FList->setObjectName(QStringLiteral("ConflictList"));
    auto *right = new QWidget(splitter);
    auto *grid = new QGridLayout(right);
    grid->setContentsMargins(0, 0, 0, 0);
    FFields = new QLabel(right);
    FFields->setObjectName(QStringLiteral("ConflictFields"));
    FFields->setWordWrap(true);
    grid->addWidget(FFields, 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("この日記"), right), 1, 0);
    grid->addWidget(new QLabel(tr("相手の版"), right), 1, 1);
    FMine = new QPlainTextEdit(right);
    FMine->setObjectName(QStringLiteral("MineText"));
    FMine->setReadOnly(true);
    FTheirs = new QPlainTextEdit(right);
    FTheirs->setObjectName(QStringLiteral("TheirsText"));
    FTheirs->setReadOnly(true);
    grid->addWidget(FMine, 2, 0);
    grid->addWidget(FTheirs, 2, 1);
    FMineButton = new QPushButton(tr("この日記の版を残す(&M)"), right);
    FMineButton->setObjectName(QStringLiteral("MineButton"));
    FTheirsButton = new QPushButton(tr("相手の版を残す(&T)"), right);
    FTheirsButton->setObjectName(QStringLiteral("TheirsButton"));
    grid->addWidget(FMineButton, 3, 0);
    grid->addWidget(FTheirsButton, 3, 1);
    // Stretch factors 1 and 3 share extra width between the list and the comparison.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);

    auto *bottom = new QHBoxLayout();
    auto *allMine = new QPushButton(tr("すべてこの日記の版(&A)"), this);
    allMine->setObjectName(QStringLiteral("AllMineButton"));
    auto *allTheirs = new QPushButton(tr("すべて相手の版(&L)"), this);
    allTheirs->setObjectName(QStringLiteral("AllTheirsButton"));
    bottom->addWidget(allMine);
    bottom->addWidget(allTheirs);
    bottom->addStretch(1);
    // The row is kept so that UpdateOk can reach its OK button.
    FButtons = MakeOkCancelButtons(this);
    bottom->addWidget(FButtons);
    layout->addLayout(bottom);

    for (int i = 0; i < static_cast<int>(FConflicts.size()); ++i) {
        // Empty rows are added first so that UpdateRow can fill in the mark and title of row i.
        FList->addItem(QString());
        UpdateRow(i);
    }
    connect(FList, &QListWidget::currentRowChanged, this, &TMergeConflictDialog::ShowItem);
    connect(FMineButton, &QPushButton::clicked, this, [this] { ChooseShown(msMine); });
    connect(FTheirsButton, &QPushButton::clicked, this, [this] { ChooseShown(msTheirs); });
    connect(allMine, &QPushButton::clicked, this, [this] { ChooseAll(msMine); });
    connect(allTheirs, &QPushButton::clicked, this, [this] { ChooseAll(msTheirs); });
    // ShowItem is connected before this line, so selecting row 0 fills the comparison.
    if (!FConflicts.empty())
        FList->setCurrentRow(0);
    // With no conflicts every check passes, and OK starts enabled.
    UpdateOk();
}

QString TMergeConflictDialog::SideText(const TMergeConflict &Conflict, bool IsMine) const
{
    const bool deleted = IsMine ? Conflict.IsDeletedMine : Conflict.IsDeletedTheirs;
    // A deleted side shows a note instead of its lines.
    if (deleted)
        return tr("（削除されています）");
    return (IsMine ? Conflict.Mine : Conflict.Theirs).join(QLatin1Char('\n'));
}

void TMergeConflictDialog::ShowItem(int Row)
{
    // currentRowChanged can report -1, which shows nothing new.
    if (Row < 0 || Row >= static_cast<int>(FConflicts.size()))
        return;
    const TMergeConflict &c = FConflicts[static_cast<size_t>(Row)];
    // The title and the names of the differing fields head the comparison.
    FFields->setText(c.Title + QStringLiteral("\n") + tr("違う項目: %1").arg(c.Fields.join(tr("、"))));
    FMine->setPlainText(SideText(c, true));
    FTheirs->setPlainText(SideText(c, false));
}

void TMergeConflictDialog::UpdateRow(int Row)
{
    const TMergeConflict &c = FConflicts[static_cast<size_t>(Row)];
    QString mark;
    // Each row's mark shows at a glance whether a side was chosen, and which one.
    if (c.Choice == msMine)
        mark = tr("［この日記］");
    else if (c.Choice == msTheirs)
        mark = tr("［相手］");
    else
        mark = tr("［未選択］");
    FList->item(Row)->setText(mark + QLatin1Char(' ') + c.Title);
}

void TMergeConflictDialog::UpdateOk()
{
    bool all = true;
    for (const TMergeConflict &c : FConflicts)
        all = all && c.Choice != msNone;
    OkButton(FButtons)->setEnabled(all);
}

void TMergeConflictDialog::ChooseShown(TMergeSide Side)
{
    const int row = FList->currentRow();
    // Nothing is chosen when no row is current.
    if (row < 0)
        return;
    FConflicts[static_cast<size_t>(row)].Choice = Side;
    UpdateRow(row);
    UpdateOk();
    // Searches onward from the next row and wraps round. With 4 conflicts, choosing row 2 checks
    // rows 3, 0, 1 and 2 in turn. Row 2 itself is already decided, so the current row stays put
    // only when nothing is left undecided.
    for (int i = 1; i <= static_cast<int>(FConflicts.size()); ++i) {
        const int next = (row + i) % static_cast<int>(FConflicts.size());
        if (FConflicts[static_cast<size_t>(next)].Choice == msNone) {
            FList->setCurrentRow(next);
            return;
        }
    }
}

void TMergeConflictDialog::ChooseAll(TMergeSide Side)
{
    // Overwrites earlier choices too, and leaves the shown item where it is.
    for (int i = 0; i < static_cast<int>(FConflicts.size()); ++i) {
        FConflicts[static_cast<size_t>(i)].Choice = Side;
        UpdateRow(i);
    }
    UpdateOk();
}
