#pragma once
// "ファイル登録": asks where files dropped on the main window go (their own date, today or a
// chosen date), in which category and whether one action per day collects them. The
// registering itself is media/file_register's.
#include <QDialog>

#include "media/file_register.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class TChildWindowInfo;

// Enables the user-category box (and its label) only for the user kind, and copies a user
// category's name into it; shared by both registration dialogs.
void UpdateUserCategoryEdit(const QComboBox *CategoryCombo, QLineEdit *UserCategoryEdit, QLabel *UserCategoryLabel);

class TDropFileDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TDropFileDialog(QWidget *Parent = nullptr);

    QRadioButton *UpdateDateRadio() const { return FUpdateDateRadio; }
    QCheckBox *JpegCheck() const { return FJpegCheck; }
    QCheckBox *GpsCheck() const { return FGpsCheck; }
    QRadioButton *TodayRadio() const { return FTodayRadio; }
    QRadioButton *DateSelectRadio() const { return FDateSelectRadio; }
    QDateTimeEdit *DatePicker() const { return FDatePicker; }
    QComboBox *CategoryCombo() const { return FCategoryCombo; }
    QLineEdit *UserCategoryEdit() const { return FUserCategoryEdit; }
    QCheckBox *OneActCheck() const { return FOneActCheck; }

    // The options kept in the diary's window record, put into the dialog before it shows; the
    // category item with the stored text is selected.
    void SetOptions(const TChildWindowInfo &Info);
    void StoreOptions(TChildWindowInfo &Info) const;
    // What the dialog asks for, as the registering takes it.
    TFileRegisterOptions RegisterOptions() const;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void UpdateEnabled();

    QRadioButton *FUpdateDateRadio = nullptr;
    QCheckBox *FJpegCheck = nullptr;
    QCheckBox *FGpsCheck = nullptr;
    QRadioButton *FTodayRadio = nullptr;
    QRadioButton *FDateSelectRadio = nullptr;
    QDateTimeEdit *FDatePicker = nullptr;
    QComboBox *FCategoryCombo = nullptr;
    QLabel *FUserCategoryLabel = nullptr;
    QLineEdit *FUserCategoryEdit = nullptr;
    QCheckBox *FOneActCheck = nullptr;
};
