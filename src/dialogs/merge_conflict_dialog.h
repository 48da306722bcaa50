#pragma once
// The conflicts of a merge, item by item: what this diary and the other version hold side by
// side, and which one to keep, for each item or for all at once.
#include <QDialog>
#include <vector>

#include "file/diary_merge.h"

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TMergeConflictDialog : public QDialog
{
    Q_OBJECT
public:
    // Conflicts is changed in place: each item's Choice is the side chosen. TheirsName names the
    // other version.
    TMergeConflictDialog(QWidget *Parent, std::vector<TMergeConflict> &Conflicts, const QString &TheirsName);

    // Chooses a side for the item shown, and goes on to the next undecided one.
    void ChooseShown(TMergeSide Side);
    void ChooseAll(TMergeSide Side);

private:
    void ShowItem(int Row);
    void UpdateRow(int Row);
    void UpdateOk();
    QString SideText(const TMergeConflict &Conflict, bool IsMine) const;

    std::vector<TMergeConflict> &FConflicts;
    QListWidget *FList;
    QLabel *FFields;
    QPlainTextEdit *FMine;
    QPlainTextEdit *FTheirs;
    QPushButton *FMineButton;
    QPushButton *FTheirsButton;
    QDialogButtonBox *FButtons;
};
