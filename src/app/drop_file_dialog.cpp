/*
 * Builds the file-registration dialog and moves its choices between the window record, the
 * controls and the registering. The three destination radios share one button group; the JPEG and
 * GPS checks sit indented under the file-date radio and the date picker under the chosen-date one,
 * and UpdateEnabled keeps each enabled only while its radio is checked. UpdateUserCategoryEdit
 * keeps the user-category box in step with the category combo. SetOptions loads the record into
 * the controls before the dialog shows, RegisterOptions reads the controls back, and StoreOptions
 * writes them into the record.
 */
#include "app/drop_file_dialog.h"

#include "dialogs/dialog_tools.h"
#include "model/category.h"
#include "model/child_window_info.h"
#include "widgets/reading_order.h"
#include "model/shown_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

void UpdateUserCategoryEdit(const QComboBox *CategoryCombo, QLineEdit *UserCategoryEdit, QLabel *UserCategoryLabel)
{
    const QString text = CategoryCombo->currentText();
    // An empty combo text, as with nothing chosen and the placeholder showing, counts as not the
    // user kind.
    const bool isUser = !text.isEmpty() && GetCategoryType(text) == ctUserCategory;
    UserCategoryEdit->setEnabled(isUser);
    UserCategoryLabel->setEnabled(isUser);
    // The text is copied only when its stored form differs from the name of the user kind itself,
    // so choosing the generic user entry leaves whatever was typed in the box.
    if (isUser && StoredCategoryText(text) != CategoryName(ctUserCategory))
        UserCategoryEdit->setText(text);
}

TDropFileDialog::TDropFileDialog(QWidget *Parent) : QDialog(Parent)
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("DropFileDialog"));
    setWindowTitle(tr("ファイル登録"));

    auto *group = new QGroupBox(tr("登録先"), this);
    FUpdateDateRadio = new QRadioButton(tr("ファイル更新日時(&U)"), group);
    FUpdateDateRadio->setObjectName(QStringLiteral("UpdateDateRadio"));
    // This radio starts checked, and the exclusive button group keeps exactly one of the three
    // checked from then on.
    FUpdateDateRadio->setChecked(true);
    FJpegCheck = new QCheckBox(tr("JPEGファイルは撮影日時"), group);
    FJpegCheck->setObjectName(QStringLiteral("JpegCheck"));
    FGpsCheck = new QCheckBox(tr("GPSファイルはGPS日時"), group);
    FGpsCheck->setObjectName(QStringLiteral("GpsCheck"));
    FTodayRadio = new QRadioButton(tr("今日(&T)"), group);
    FTodayRadio->setObjectName(QStringLiteral("TodayRadio"));
    FDateSelectRadio = new QRadioButton(tr("日指定(&D)"), group);
    FDateSelectRadio->setObjectName(QStringLiteral("DateSelectRadio"));
    FDatePicker = new QDateTimeEdit(QDateTime::currentDateTime(), group);
    FDatePicker->setObjectName(QStringLiteral("DatePicker"));
    FDatePicker->setCalendarPopup(true);
    FDatePicker->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm"));
    auto *radios = new QButtonGroup(this);
    for (QRadioButton *radio : {FUpdateDateRadio, FTodayRadio, FDateSelectRadio})
        radios->addButton(radio);
    // buttonClicked fires only on clicks, not on setChecked, which is why SetOptions and showEvent
    // call UpdateEnabled themselves.
    connect(radios, &QButtonGroup::buttonClicked, this, &TDropFileDialog::UpdateEnabled);

    auto *grid = new QGridLayout(group);
    grid->addWidget(FUpdateDateRadio, 0, 0, 1, 2);
    grid->addWidget(FJpegCheck, 1, 1);
    grid->addWidget(FGpsCheck, 2, 1);
    grid->addWidget(FTodayRadio, 3, 0, 1, 2);
    grid->addWidget(FDateSelectRadio, 4, 0, 1, 2);
    grid->addWidget(FDatePicker, 5, 1);
    // The narrow column 0 indents the checks and the picker under the radio they belong to.
    grid->setColumnMinimumWidth(0, 20);

    FCategoryCombo = new QComboBox(this);
    FCategoryCombo->setObjectName(QStringLiteral("CategoryCombo"));
    FCategoryCombo->setMaxVisibleItems(20);
    FCategoryCombo->setPlaceholderText(tr("カテゴリ"));
    FCategoryCombo->setToolTip(tr("カテゴリ"));
    FUserCategoryEdit = new QLineEdit(this);
    FUserCategoryEdit->setObjectName(QStringLiteral("UserCategoryEdit"));
    auto *categoryLabel = new QLabel(tr("カテゴリー(&C)"), this);
    categoryLabel->setBuddy(FCategoryCombo);
    FUserCategoryLabel = new QLabel(tr("ユーザーカテゴリー(&U)"), this);
    FUserCategoryLabel->setBuddy(FUserCategoryEdit);
    connect(FCategoryCombo, &QComboBox::currentIndexChanged, this,
            [this] { UpdateUserCategoryEdit(FCategoryCombo, FUserCategoryEdit, FUserCategoryLabel); });
    auto *form = new QFormLayout;
    form->addRow(categoryLabel, FCategoryCombo);
    form->addRow(FUserCategoryLabel, FUserCategoryEdit);

    FOneActCheck = new QCheckBox(tr("一日一つのアクションにまとめる(&O)"), this);
    FOneActCheck->setObjectName(QStringLiteral("OneActCheck"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(form);
    layout->addWidget(FOneActCheck);
    layout->addWidget(MakeOkCancelButtons(this));
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Run once so the checks and the picker match the default radio before any click.
    UpdateEnabled();
}

void TDropFileDialog::UpdateEnabled()
{
    const bool isFileDate = FUpdateDateRadio->isChecked();
    FJpegCheck->setEnabled(isFileDate);
    FGpsCheck->setEnabled(isFileDate);
    FDatePicker->setEnabled(FDateSelectRadio->isChecked());
}

void TDropFileDialog::showEvent(QShowEvent *Event)
{
    // Re-applied at each show, since the combo's choice may have been set without an index change;
    // with a named user category selected this puts the combo text into the box.
    UpdateUserCategoryEdit(FCategoryCombo, FUserCategoryEdit, FUserCategoryLabel);
    UpdateEnabled();
    QDialog::showEvent(Event);
}

void TDropFileDialog::SetOptions(const TChildWindowInfo &Info)
{
    switch (Info.DropFileDialogDestination) {
    case rdToday: FTodayRadio->setChecked(true); break;
    case rdSelectDate: FDateSelectRadio->setChecked(true); break;
    // Any other stored value, rdFileDate included, falls back to the file-date radio.
    default: FUpdateDateRadio->setChecked(true); break;
    }
    FJpegCheck->setChecked(Info.DropFileDialogJpeg);
    FGpsCheck->setChecked(Info.DropFileDialogGps);
    // A stored date of zero or less keeps the picker at the time the dialog was built.
    if (Info.DropFileDialogDate > 0)
        FDatePicker->setDateTime(DateTimeToQDateTime(Info.DropFileDialogDate));
    // The record keeps the stored form of the category, and the combo shows the shown form; when
    // no item matches, the current selection stays.
    const int index = FCategoryCombo->findText(ShownCategoryText(Info.DropFileDialogCategory), Qt::MatchExactly);
    if (index >= 0)
        FCategoryCombo->setCurrentIndex(index);
    // Set after the index so the record's text overrides what the index-change handler may just
    // have copied into the box.
    FUserCategoryEdit->setText(Info.DropFileDialogUserCategory);
    FOneActCheck->setChecked(Info.DropFileDialogOneAct);
    UpdateEnabled();
}

void TDropFileDialog::StoreOptions(TChildWindowInfo &Info) const
{
    // Built from RegisterOptions so that the record and the registering see the same choices.
    const TFileRegisterOptions options = RegisterOptions();
    Info.DropFileDialogDestination = options.Destination;
    Info.DropFileDialogJpeg = FJpegCheck->isChecked();
    Info.DropFileDialogGps = FGpsCheck->isChecked();
    // The picker's date is kept whatever the destination, so it is remembered for the next time.
    Info.DropFileDialogDate = QDateTimeToDateTime(FDatePicker->dateTime());
    Info.DropFileDialogCategory = StoredCategoryText(options.CategoryText);
    Info.DropFileDialogUserCategory = options.UserCategory;
    Info.DropFileDialogOneAct = options.IsOneAct;
}

TFileRegisterOptions TDropFileDialog::RegisterOptions() const
{
    TFileRegisterOptions options;
    // With exactly one radio checked, the final branch covers the file-date radio.
    options.Destination = FTodayRadio->isChecked()        ? rdToday
                          : FDateSelectRadio->isChecked() ? rdSelectDate
                                                          : rdFileDate;
    options.IsJpegDate = FJpegCheck->isChecked();
    options.IsGpsDate = FGpsCheck->isChecked();
    options.SelectDate = QDateTimeToDateTime(FDatePicker->dateTime());
    options.CategoryText = FCategoryCombo->currentText();
    options.UserCategory = FUserCategoryEdit->text();
    options.IsOneAct = FOneActCheck->isChecked();
    return options;
}
