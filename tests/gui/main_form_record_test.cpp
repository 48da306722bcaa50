// Adding and editing actions from the main window through the action dialog, saved and read
// back. Dialogs are answered as a person would.
#include "app/main_form.h"
#include "dialog_answers.h"
#include "file/diary_io.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/record_data.h"
#include "settings/app_data.h"
#include "sample_diary.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Types into the action dialog's entries, then clicks one of its buttons.
TDialogAnswers::TAnswer FillRecord(const QList<QPair<QString, QString>> &Entries, const QString &Button)
{
    // The closure captures Entries and Button by value because it runs later, when the dialog is
    // shown. A missing entry is reported but does not stop the loop, so the button is still
    // clicked and the dialog closes.
    return [Entries, Button](QWidget *w) {
        for (const auto &[name, text] : Entries) {
            if (auto *edit = w->findChild<QLineEdit *>(name))
                edit->setText(text);
            else
                ADD_FAILURE() << "no entry " << name.toStdString();
        }
        // Click builds an answer, and it is applied at once to the same dialog.
        Click(Button)(w);
    };
}

class TMainFormRecordTest : public ::testing::Test
{
protected:
    // Unlike the merge fixture, SetUp opens the window itself and selects 2024-05-12. Every test
    // starts on that day of the sample with its actions listed.
    void SetUp() override
    {
        // A private copy of the sample and its photo, so saving never touches the bundled files.
        Sample = Folder.filePath(QStringLiteral("sample.nvk"));
        ASSERT_TRUE(QFile::copy(SampleDiaryPath(), Sample));
        Photo = Folder.filePath(QStringLiteral("park.jpg"));
        // The photo is taken from the bundled sample's folder and copied next to the private
        // sample.
        ASSERT_TRUE(QFile::copy(QFileInfo(SampleDiaryPath()).dir().filePath(QStringLiteral("park.jpg")), Photo));
        TMainFormOptions options;
        options.Arguments = {Sample};
        options.ProgramFolder = Folder.path();
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        Form = std::make_unique<TMainForm>(options);
        Form->show();
        Drain();
        Form->SelectDay(EncodeDate(2024, 5, 12));
        Drain();
        // The tests below all act on the selected day. If the sample has no such date, the test
        // stops here.
        ASSERT_NE(Form->ActiveDayData(), nullptr);
    }

    // The action list of the selected day. Its columns 0 to 3 are checked below as title,
    // category, record and unit.
    QTreeWidget *ActList() const { return Form->findChild<QTreeWidget *>(QStringLiteral("ActListView")); }
    QAction *Action(const char *Name) const { return Form->findChild<QAction *>(QString::fromLatin1(Name)); }
    void Run(QAction *A)
    {
        A->trigger();
        Drain();
    }
    void ChooseCategory(const QString &Text)
    {
        auto *combo = Form->centralWidget()->findChild<QComboBox *>(QStringLiteral("CategoryCombo"));
        // findText gives -1 for a name not in the combo, which clears the selection. The assert
        // then fails instead of the test adding under another category.
        combo->setCurrentIndex(combo->findText(Text));
        ASSERT_EQ(combo->currentText(), Text);
    }
    // topLevelItem returns null for an index outside the list.
    QTreeWidgetItem *Row(int Index) const { return ActList()->topLevelItem(Index); }
    int RowCount() const { return ActList()->topLevelItemCount(); }

    TDialogAnswers Answers;
    QTemporaryDir Folder;
    QString Sample;
    QString Photo;
    std::unique_ptr<TMainForm> Form;
};

TEST_F(TMainFormRecordTest, AddEditSaveAndReopen)
{
    // A new action is appended, so it appears at row index before.
    const int before = RowCount();
    // The document's file list gains one entry for each photo linked to an action.
    const int files = Form->Document().FileList().Count();

    // Add a weight with a photo, the photo chosen in the file dialog of the action dialog.
    ChooseCategory(QStringLiteral("体重"));
    // Triggering AddFileAction opens the file dialog from inside this answer. The next queued
    // answer, ChooseFile(Photo), handles it before OK is clicked here.
    Answers.Add([](QWidget *w) {
        w->findChild<QLineEdit *>(QStringLiteral("TitleEdit"))->setText(QStringLiteral("夕方の体重"));
        w->findChild<QLineEdit *>(QStringLiteral("RecordEdit"))->setText(QStringLiteral("65.5"));
        w->findChild<QAction *>(QStringLiteral("AddFileAction"))->trigger();
        Click(QStringLiteral("OK"))(w);
    });
    Answers.Add(ChooseFile(Photo));
    Run(Action("AddActAction"));
    Answers.Verify();
    ASSERT_EQ(RowCount(), before + 1);
    EXPECT_EQ(Row(before)->text(0), QStringLiteral("夕方の体重"));
    EXPECT_EQ(Row(before)->text(1), QStringLiteral("体重"));
    EXPECT_EQ(Row(before)->text(2), QStringLiteral("65.5"));
    EXPECT_EQ(Row(before)->text(3), QStringLiteral("kg"));
    // The new row is left selected, which is what lets Return below edit it.
    EXPECT_TRUE(Row(before)->isSelected());
    EXPECT_TRUE(Form->IsChange());
    EXPECT_EQ(Form->Document().FileList().Count(), files + 1);

    // Enter edits the selected action.
    Answers.Add(FillRecord({{QStringLiteral("TitleEdit"), QStringLiteral("夜の体重")}}, QStringLiteral("OK")));
    // Return in the list opens the action dialog for the selected row.
    QTest::keyClick(ActList(), Qt::Key_Return);
    Drain();
    Answers.Verify();
    EXPECT_EQ(Row(before)->text(0), QStringLiteral("夜の体重"));

    // A double-click edits too; cancel changes nothing.
    Answers.Add(FillRecord({{QStringLiteral("TitleEdit"), QStringLiteral("消える")},
                            {QStringLiteral("RecordEdit"), QStringLiteral("99")}},
                           QStringLiteral("キャンセル")));
    // Scrolling first makes visualItemRect give the row's on-screen position for the clicks.
    ActList()->scrollToItem(Row(before));
    // A double-click is a click and a second press, as the mouse sends them.
    QTest::mouseClick(ActList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      ActList()->visualItemRect(Row(before)).center());
    QTest::mouseDClick(ActList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                       ActList()->visualItemRect(Row(before)).center());
    Drain();
    Answers.Verify();
    // Cancel leaves the title from the earlier edit and the record unchanged.
    EXPECT_EQ(Row(before)->text(0), QStringLiteral("夜の体重"));
    EXPECT_EQ(Row(before)->text(2), QStringLiteral("65.5"));

    // Saved and read back, the action is as typed, photo and all.
    Run(Action("FileSaveAction"));
    EXPECT_FALSE(Form->IsChange());
    Diary saved;
    LoadDiary(saved, Sample);
    const TDayData *day = saved.DayDataList().FindDate(EncodeDate(2024, 5, 12));
    ASSERT_NE(day, nullptr);
    ASSERT_EQ(day->ActDataList()->Count(), before + 1);
    const TActData *act = day->ActDataList()->Last();
    EXPECT_EQ(act->Category(), ctWeight);
    EXPECT_EQ(act->Title(), QStringLiteral("夜の体重"));
    // 65.5 is exactly representable in binary, so exact equality with 65.5L holds after the save
    // and load.
    EXPECT_EQ(act->RecordData()->Data(), 65.5L);
    EXPECT_EQ(act->RecordData()->Tani.value(1), QStringLiteral("kg"));
    ASSERT_EQ(act->LinkDataList()->Count(), 1);
    // The saved link holds the photo's full path with native separators.
    EXPECT_EQ(static_cast<const TFileLink *>(act->LinkDataList()->Get(0))->FileName(), QDir::toNativeSeparators(Photo));
}

TEST_F(TMainFormRecordTest, AUserCategoryActionStartsWithTheBoxNameAndOffersTheNamesInUse)
{
    // These are the user category names known to the window. The dialog's combo must offer exactly
    // these, in this order.
    const QStringList names = Form->UserCategoryNames();
    ASSERT_FALSE(names.isEmpty());
    ChooseCategory(names.first());
    QString shown;
    QStringList offered;
    Answers.Add([&](QWidget *w) {
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("CategoryCombo"));
        shown = combo->currentText();
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        w->findChild<QLineEdit *>(QStringLiteral("TitleEdit"))->setText(QStringLiteral("夜のヨガ"));
        Click(QStringLiteral("OK"))(w);
    });
    const int before = RowCount();
    Run(Action("AddActAction"));
    Answers.Verify();
    EXPECT_EQ(shown, names.first());
    EXPECT_EQ(offered, names);
    ASSERT_EQ(RowCount(), before + 1);
    EXPECT_EQ(Row(before)->text(1), names.first());
}

TEST_F(TMainFormRecordTest, CancelledAddLeavesTheDayAsItWas)
{
    const int before = RowCount();
    const int files = Form->Document().FileList().Count();
    ChooseCategory(QStringLiteral("ジョギング"));
    Answers.Add([](QWidget *w) {
        w->findChild<QAction *>(QStringLiteral("AddFileAction"))->trigger();
        Click(QStringLiteral("キャンセル"))(w);
    });
    // The photo is chosen before cancelling. The cancel must drop it too, leaving the file list
    // count and the change flag as they were.
    Answers.Add(ChooseFile(Photo));
    Run(Action("AddActAction"));
    Answers.Verify();
    EXPECT_EQ(RowCount(), before);
    EXPECT_EQ(Form->Document().FileList().Count(), files);
    EXPECT_FALSE(Form->IsChange());
}

TEST_F(TMainFormRecordTest, SettingsChangedInTheDialogReachTheWholeDiaryAndTheEditStillLands)
{
    ASSERT_GT(RowCount(), 0);
    ActList()->clearSelection();
    ActList()->setCurrentItem(Row(0));
    Row(0)->setSelected(true);
    // The category code is kept so the setting can be checked on the document after the dialog
    // closes.
    const TActData *act = Form->SelectedActions().first();
    const int code = act->Category();
    // CategorySetBtn opens a second dialog while the action dialog is open, answered by the next
    // queued answer. Drain then lets the main window rebuild its rows before the title is typed,
    // and the edit must still reach row 0.
    Answers.Add([](QWidget *w) {
        w->findChild<QToolButton *>(QStringLiteral("CategorySetBtn"))->click();
        // The main window rebuilds its rows on the message while the dialog is still open.
        Drain();
        w->findChild<QLineEdit *>(QStringLiteral("TitleEdit"))->setText(QStringLiteral("書き換えた"));
        Click(QStringLiteral("OK"))(w);
    });
    Answers.Add([](QWidget *w) {
        w->findChild<QCheckBox *>(QStringLiteral("WeatherCheck"))->setChecked(true);
        Click(QStringLiteral("OK"))(w);
    });
    Run(Action("EditActAction"));
    Answers.Verify();
    // The weather setting made in the nested dialog is stored in the document's category info for
    // that code.
    EXPECT_TRUE(Form->Document().CategoryInfo(code)->IsWeather());
    EXPECT_EQ(Row(0)->text(0), QStringLiteral("書き換えた"));
    EXPECT_EQ(Form->ActiveDayData()->ActDataList()->Get(0)->Title(), QStringLiteral("書き換えた"));
    EXPECT_TRUE(Form->IsChange());
}

TEST_F(TMainFormRecordTest, WithAutomaticThumbnailsANewPhotoGetsItsViewFileAndThePlacementIsKept)
{
    const QString thumbnails = Folder.filePath(QStringLiteral("thumbnails"));
    // Thumbnails are turned on and pointed at a folder inside the temporary folder.
    Form->AppData().IsMakeThumbnail = true;
    Form->AppData().ThumbnailFolder = thumbnails;
    ChooseCategory(QStringLiteral("観光"));
    Answers.Add([](QWidget *w) {
        // The dialog is resized before OK, so the size kept in AppData after it closes must be 700
        // by 520.
        w->resize(700, 520);
        w->findChild<QAction *>(QStringLiteral("AddFileAction"))->trigger();
        Click(QStringLiteral("OK"))(w);
    });
    Answers.Add(ChooseFile(Photo));
    Run(Action("AddActAction"));
    Answers.Verify();
    const TActData *act = Form->SelectedActions().value(0);
    ASSERT_NE(act, nullptr);
    ASSERT_EQ(act->LinkDataList()->Count(), 1);
    // The photo's link is read as an image link to get the view file made for it.
    const QString view = static_cast<const TImageFileLink *>(act->LinkDataList()->Get(0))->ViewFileName();
    EXPECT_FALSE(view.isEmpty());
    EXPECT_TRUE(QFile::exists(view));
    // The view file must be written in the thumbnail folder set above.
    EXPECT_EQ(QFileInfo(view).absolutePath(), QFileInfo(thumbnails).absoluteFilePath());
    EXPECT_EQ(Form->AppData().ChildWindowInfo.RecordDialogWidth, 700);
    EXPECT_EQ(Form->AppData().ChildWindowInfo.RecordDialogHeight, 520);
}

} // namespace
