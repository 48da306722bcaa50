#pragma once
// "ファイル検索登録": the folders to look through, the file-name patterns and the range of days;
// every file changed on one of those days is registered on its day (media/file_register).
#include <QDialog>

#include "media/file_register.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class TChildWindowInfo;

class TAddActionFindFileDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TAddActionFindFileDialog(QWidget *Parent = nullptr);

    QListWidget *FolderListBox() const { return FFolderListBox; }
    QListWidget *FileListBox() const { return FFileListBox; }
    QAction *FolderAddItem() const { return FFolderAddItem; }
    QAction *FolderDelItem() const { return FFolderDelItem; }
    QAction *FolderEditItem() const { return FFolderEditItem; }
    QAction *FileAddItem() const { return FFileAddItem; }
    QAction *FileDelItem() const { return FFileDelItem; }
    QAction *FileEditItem() const { return FFileEditItem; }
    QCheckBox *SubFolderCheck() const { return FSubFolderCheck; }
    QComboBox *CategoryCombo() const { return FCategoryCombo; }
    QLineEdit *UserCategoryEdit() const { return FUserCategoryEdit; }
    QCheckBox *OneActCheck() const { return FOneActCheck; }
    QDateEdit *StartDatePicker() const { return FStartDatePicker; }
    QDateEdit *EndDatePicker() const { return FEndDatePicker; }

    // The folder list, pattern list and the two checks kept in the diary's window record.
    void SetOptions(const TChildWindowInfo &Info);
    void StoreOptions(TChildWindowInfo &Info) const;

    QStringList Folders() const;
    QStringList Patterns() const;
    // The first and the last day (whole days), in order.
    TDateTime StartDate() const;
    TDateTime EndDate() const;
    TFileRegisterOptions RegisterOptions() const;

    // OK: the dates go in order; with no folder the dialog says so and stays.
    void accept() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void AddFolder();
    void EditFolder();
    void DeleteFolder();
    void AddPattern();
    void EditPattern();
    void DeletePattern();
    // A folder chosen in the folder browser starting at Start; empty when cancelled.
    QString ChooseFolder(const QString &Start);
    void UpdateEnabled();

    QListWidget *FFolderListBox = nullptr;
    QListWidget *FFileListBox = nullptr;
    QAction *FFolderAddItem = nullptr;
    QAction *FFolderDelItem = nullptr;
    QAction *FFolderEditItem = nullptr;
    QAction *FFileAddItem = nullptr;
    QAction *FFileDelItem = nullptr;
    QAction *FFileEditItem = nullptr;
    QCheckBox *FSubFolderCheck = nullptr;
    QComboBox *FCategoryCombo = nullptr;
    QLabel *FUserCategoryLabel = nullptr;
    QLineEdit *FUserCategoryEdit = nullptr;
    QCheckBox *FOneActCheck = nullptr;
    QDateEdit *FStartDatePicker = nullptr;
    QDateEdit *FEndDatePicker = nullptr;
};
