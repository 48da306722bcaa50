// The two registration dialogs on their own: which controls are enabled when, the options they
// give the registering, and the options kept in the diary's window record.
#include "app/add_action_find_file_dialog.h"
#include "app/drop_file_dialog.h"
#include "dialog_answers.h"
#include "model/category.h"
#include "model/child_window_info.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fills the box in the fixed order the tests rely on: index 0 is a user-defined category name,
// index 1 the user kind's own name, index 2 the file kind and index 3 jogging.
void FillCategories(QComboBox *Combo)
{
    Combo->addItems({QStringLiteral("散歩"), CategoryName(ctUserCategory), CategoryName(ctFile),
                     CategoryName(ctJogging)});
    // No entry is selected at first, so the first setCurrentIndex a test makes is a real change
    // and the dialog reacts to it.
    Combo->setCurrentIndex(-1);
}

// Types Text into the file-name dialog and accepts it.
TDialogAnswers::TAnswer TypeName(const QString &Text)
{
    // The answer runs later, when the name dialog opens, so Text is captured by value; it fills
    // the box named Edit and presses OK.
    return [Text](QWidget *w) {
        auto *edit = w->findChild<QLineEdit *>(QStringLiteral("Edit"));
        // Without the box the failure is recorded and the dialog rejected, so its modal loop ends
        // instead of holding up the test.
        if (!edit) {
            ADD_FAILURE() << "no name box";
            RejectDialog()(w);
            return;
        }
        edit->setText(Text);
        Click(QStringLiteral("OK"))(w);
    };
}

// On the round mark: a radio button only takes clicks on its mark and its text.
void ClickRadio(QRadioButton *Radio)
{
    // x = 8 lands on the mark at the button's left edge, halfway down; QTest's default click at
    // the widget's centre can fall beside the text and do nothing.
    QTest::mouseClick(Radio, Qt::LeftButton, {}, QPoint(8, Radio->height() / 2));
}

} // namespace

// By default the update-date radio is chosen, so the JPEG check is enabled and the date picker
// disabled; choosing the date radio turns both checks off and the picker on.
TEST(DropFileDialog, RadiosEnableTheirControlsAndTheUserCategoryFollowsTheKind)
{
    TDropFileDialog dialog;
    FillCategories(dialog.CategoryCombo());
    dialog.show();
    Drain();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ファイル登録"));
    EXPECT_TRUE(dialog.UpdateDateRadio()->isChecked());
    EXPECT_TRUE(dialog.JpegCheck()->isEnabled());
    EXPECT_FALSE(dialog.DatePicker()->isEnabled());

    ClickRadio(dialog.DateSelectRadio());
    EXPECT_FALSE(dialog.JpegCheck()->isEnabled());
    EXPECT_FALSE(dialog.GpsCheck()->isEnabled());
    EXPECT_TRUE(dialog.DatePicker()->isEnabled());
    // Choosing today disables the picker again, and RegisterOptions takes its Destination from
    // whichever radio is checked.
    ClickRadio(dialog.TodayRadio());
    EXPECT_FALSE(dialog.DatePicker()->isEnabled());
    EXPECT_EQ(dialog.RegisterOptions().Destination, rdToday);

    // A user category's name goes into the box; the user kind's own name does not.
    dialog.CategoryCombo()->setCurrentIndex(0);
    EXPECT_TRUE(dialog.UserCategoryEdit()->isEnabled());
    EXPECT_EQ(dialog.UserCategoryEdit()->text(), QStringLiteral("散歩"));
    // Index 1 is the user kind's own name: the box stays enabled but keeps the name taken from
    // index 0.
    dialog.CategoryCombo()->setCurrentIndex(1);
    EXPECT_TRUE(dialog.UserCategoryEdit()->isEnabled());
    EXPECT_EQ(dialog.UserCategoryEdit()->text(), QStringLiteral("散歩"));
    // Index 2 is the file kind, which takes no user category name, so the box is disabled.
    dialog.CategoryCombo()->setCurrentIndex(2);
    EXPECT_FALSE(dialog.UserCategoryEdit()->isEnabled());
}

TEST(DropFileDialog, OptionsComeFromAndGoBackToTheWindowRecord)
{
    TChildWindowInfo stored;
    stored.DropFileDialogDestination = rdSelectDate;
    stored.DropFileDialogJpeg = true;
    stored.DropFileDialogGps = false;
    // EncodeDate plus EncodeTime gives a day number with a fraction for 09:30; the exact
    // comparisons below expect that fraction back from both RegisterOptions and StoreOptions.
    stored.DropFileDialogDate = EncodeDate(2019, 8, 10) + EncodeTime(9, 30, 0);
    stored.DropFileDialogCategory = CategoryName(ctJogging);
    stored.DropFileDialogUserCategory = QStringLiteral("旅");
    stored.DropFileDialogOneAct = true;

    TDropFileDialog dialog;
    // Filled before SetOptions, so the stored jogging name is already an entry of the box when it
    // is applied.
    FillCategories(dialog.CategoryCombo());
    // SetOptions sets the controls from the record and RegisterOptions reads them back, so each
    // field checked here makes the round trip through a control.
    dialog.SetOptions(stored);
    const TFileRegisterOptions options = dialog.RegisterOptions();
    EXPECT_EQ(options.Destination, rdSelectDate);
    EXPECT_TRUE(options.IsJpegDate);
    EXPECT_FALSE(options.IsGpsDate);
    EXPECT_DOUBLE_EQ(options.SelectDate, stored.DropFileDialogDate);
    EXPECT_EQ(options.CategoryText, CategoryName(ctJogging));
    EXPECT_EQ(options.UserCategory, QStringLiteral("旅"));
    EXPECT_TRUE(options.IsOneAct);

    // A fresh record, so every field checked below can only have come from StoreOptions.
    TChildWindowInfo back;
    dialog.StoreOptions(back);
    EXPECT_EQ(back.DropFileDialogDestination, rdSelectDate);
    EXPECT_TRUE(back.DropFileDialogJpeg);
    EXPECT_DOUBLE_EQ(back.DropFileDialogDate, stored.DropFileDialogDate);
    EXPECT_EQ(back.DropFileDialogCategory, CategoryName(ctJogging));
    EXPECT_EQ(back.DropFileDialogUserCategory, QStringLiteral("旅"));
    EXPECT_TRUE(back.DropFileDialogOneAct);
}

TEST(AddActionFindFileDialog, ListsAreEditedThroughTheirToolBarsAndTheDatesGoInOrder)
{
    QTemporaryDir folder;
    TDialogAnswers answers;
    TAddActionFindFileDialog dialog;
    FillCategories(dialog.CategoryCombo());
    TChildWindowInfo stored;
    stored.FileLinkSearchFileNameList = QStringList{QStringLiteral("*.jpg")};
    stored.IsFileLinkSearchSubFolder = true;
    // One stored pattern and the subfolder flag; no folders are stored, so the folder list starts
    // empty.
    dialog.SetOptions(stored);
    dialog.show();
    Drain();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ファイル検索登録"));
    // The category box was left with no selection, yet the dialog shows the file kind.
    EXPECT_EQ(dialog.CategoryCombo()->currentText(), CategoryName(ctFile));
    EXPECT_EQ(dialog.StartDatePicker()->date(), QDate::currentDate());
    EXPECT_TRUE(dialog.SubFolderCheck()->isChecked());
    EXPECT_FALSE(dialog.FolderDelItem()->isEnabled()) << "no folder chosen";

    // Queued before the trigger because the folder chooser opens modally inside it; the queued
    // answer picks the temporary folder.
    answers.Add(ChooseFile(folder.path()));
    dialog.FolderAddItem()->trigger();
    Drain();
    ASSERT_EQ(dialog.Folders().size(), 1);
    // Compared as canonical paths, so a link in the temporary folder's path does not fail the
    // check.
    EXPECT_EQ(QDir(dialog.Folders().at(0)).canonicalPath(), QDir(folder.path()).canonicalPath());

    answers.Add(TypeName(QStringLiteral("*.gpx")));
    // Adding appends after the stored pattern rather than replacing it.
    dialog.FileAddItem()->trigger();
    Drain();
    EXPECT_EQ(dialog.Patterns(), QStringList({"*.jpg", "*.gpx"}));
    dialog.FileListBox()->setCurrentRow(0);
    // The edit command is enabled once a row is current, and editing replaces that row in place.
    EXPECT_TRUE(dialog.FileEditItem()->isEnabled());
    answers.Add(TypeName(QStringLiteral("*.JPEG")));
    dialog.FileEditItem()->trigger();
    Drain();
    EXPECT_EQ(dialog.Patterns(), QStringList({"*.JPEG", "*.gpx"}));
    dialog.FileListBox()->setCurrentRow(1);
    // Deleting asks nothing, so no answer is queued for it.
    dialog.FileDelItem()->trigger();
    EXPECT_EQ(dialog.Patterns(), QStringList({"*.JPEG"}));

    // An end before the start: OK puts them in order.
    dialog.StartDatePicker()->setDate(QDate(2021, 5, 9));
    dialog.EndDatePicker()->setDate(QDate(2021, 5, 7));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.StartDate(), EncodeDate(2021, 5, 7));
    EXPECT_DOUBLE_EQ(dialog.EndDate(), EncodeDate(2021, 5, 9));

    TChildWindowInfo back;
    dialog.StoreOptions(back);
    EXPECT_EQ(back.FileLinkSearchFileNameList, QStringList({"*.JPEG"}));
    EXPECT_EQ(back.FileLinkSearchFolderList, dialog.Folders());
    EXPECT_TRUE(back.IsFileLinkSearchSubFolder);
    // Verify checks that each queued answer was taken by a dialog.
    answers.Verify();
}

// With no folder listed, accept() shows a message and the dialog stays open; the queued answer
// presses the message's OK and Texts keeps the message's text.
TEST(AddActionFindFileDialog, OkWithoutAFolderSaysSoAndStays)
{
    TDialogAnswers answers;
    TAddActionFindFileDialog dialog;
    dialog.show();
    Drain();
    answers.Add(Click(QStringLiteral("OK")));
    dialog.accept();
    Drain();
    answers.Verify();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(answers.Texts, QStringList({"検索フォルダを追加してください"}));
}
