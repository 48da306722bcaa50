#pragma once
// The backups of a diary, newest first, to open one of them: the diary as it was before one of
// its saves. Another diary's backups can be listed too, e.g. when the open diary is not the one
// whose older version is wanted, or when a damaged diary no longer opens at all.
#include <QDialog>

#include "file/diary_backup.h"

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class TBackupListDialog : public QDialog
{
    Q_OBJECT
public:
    TBackupListDialog(const QString &DiaryFileName, const TBackupSettings &Settings, QWidget *Parent = nullptr);

    const QString &DiaryFileName() const { return FDiaryFileName; }
    // Lists the backups of another diary.
    void SetDiaryFileName(const QString &FileName);
    // The backup to open: the selected row once the dialog was accepted.
    QString SelectedFileName() const;

private:
    void Fill();
    void ChooseDiary();
    void OpenFolder();
    void UpdateButtons();

    QString FDiaryFileName;
    TBackupSettings FSettings;
    QLabel *FDiaryLabel = nullptr;
    QTreeWidget *FList = nullptr;
    QLabel *FEmptyLabel = nullptr;
    QPushButton *FOpenButton = nullptr;
    QPushButton *FFolderButton = nullptr;
};
