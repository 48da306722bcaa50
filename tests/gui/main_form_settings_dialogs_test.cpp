// The main window's settings commands with the sample diary: the category list (F8), one kind's
// settings from the action panel, the thing and person lists, the map start-up view and the
// version dialog. Dialogs are answered as a person would.
#include "app/main_form.h"
#include "dialog_answers.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/record_data.h"
#include "sample_diary.h"
#include "settings/app_data.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Selects the line Text in a list dialog and runs one of its commands.
void ListCommand(QWidget *Dialog, const QString &Text, const char *Command)
{
    // ASSERT_* inside a void helper returns only from the helper, so a missing list box or an
    // ambiguous line ends this helper early and records the failure without running the command.
    auto *list = Dialog->findChild<QListWidget *>(QStringLiteral("ListBox"));
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem *> found = list->findItems(Text, Qt::MatchExactly);
    // Exactly one exact match is required so that the command acts on a single, known line; on
    // failure the searched text is streamed into the message.
    ASSERT_EQ(found.size(), 1) << Text.toStdString();
    // The line is made current before the command is triggered, so the command sees this line as
    // the one selected.
    list->setCurrentItem(found.first());
    // The command is a QAction found by object name on the dialog and triggered directly, as a
    // press of its button would be.
    Dialog->findChild<QAction *>(QLatin1String(Command))->trigger();
}

class TMainFormSettingsDialogsTest : public ::testing::Test
{
protected:
    // Each test opens a copy of the sample diary in a fresh temporary folder, so whatever the form
    // changes or writes never reaches the shared sample; the program and app-data folders point
    // into the same temporary folder.
    void SetUp() override
    {
        Sample = Folder.filePath(QStringLiteral("sample.nvk"));
        // If the copy fails, the ASSERT stops the test before any form is built.
        ASSERT_TRUE(QFile::copy(SampleDiaryPath(), Sample));
        TMainFormOptions options;
        // The copied diary is passed as the only start-up argument, so the form opens it when it
        // is built.
        options.Arguments = {Sample};
        options.ProgramFolder = Folder.path();
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        Form = std::make_unique<TMainForm>(options);
        Form->show();
        // Drain processes pending events, so the form is fully shown and laid out before a test
        // acts on it.
        Drain();
    }
    void TearDown() override
    {
        // The change flag is cleared before closing, so the close does not meet a diary marked as
        // changed by the test.
        Form->SetChange(false);
        Form->close();
        Drain();
        Form.reset();
    }
    void Run(const char *Name)
    {
        // Run triggers a main-window command by object name and then drains events; any dialog the
        // command opens meets the handlers queued in Answers, taken in the order the dialogs
        // appear, before the test checks results.
        Form->findChild<QAction *>(QLatin1String(Name))->trigger();
        Drain();
    }
    QStringList CategoryBoxItems() const
    {
        // The combo is found by object name under the central widget, and its captions are read in
        // index order from 0 to count-1.
        auto *box = Form->centralWidget()->findChild<QComboBox *>(QStringLiteral("CategoryCombo"));
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        return items;
    }
    // The unit that the weight records of the diary carry.
    QStringList WeightUnits() const
    {
        QStringList units;
        // Every act of every day is visited; only weight acts count, and QList::value(1) yields an
        // empty string when a record has fewer than two units. A unit already collected is
        // skipped, so a sample whose weight records all say "kg" gives exactly {"kg"}.
        for (TDayData *day : Form->Document().DayDataList())
            for (TActData *act : *day->ActDataList())
                if (act->Category() == ctWeight && !units.contains(act->RecordData()->Tani.value(1)))
                    units.append(act->RecordData()->Tani.value(1));
        return units;
    }

    // Declared before Form, the folder is destroyed after it, so the diary copy outlives the
    // window that has it open.
    QTemporaryDir Folder;
    QString Sample;
    std::unique_ptr<TMainForm> Form;
    // Handlers queued here answer dialogs in turn; Texts collects the messages they dismissed.
    TDialogAnswers Answers;
};

TEST_F(TMainFormSettingsDialogsTest, CategoryListDropsAKindFromTheCategoryBox)
{
    // The precondition is asserted so that the later absence proves a removal rather than a sample
    // that never had the kind.
    ASSERT_TRUE(CategoryBoxItems().contains(QStringLiteral("体重")));
    // One handler answers the category list: delete the line, then confirm with OK.
    Answers.Add([](QWidget *w) {
        ListCommand(w, QStringLiteral("体重"), "DeleteBtn");
        Click(QStringLiteral("OK"))(w);
    });
    Run("CategorySettingsAction");
    EXPECT_FALSE(CategoryBoxItems().contains(QStringLiteral("体重")));
    // The removal must reach the diary's code list and mark the diary changed, not only vanish
    // from the combo.
    EXPECT_FALSE(Form->Document().CategoryCodes().contains(ctWeight));
    EXPECT_TRUE(Form->IsChange());
}

TEST_F(TMainFormSettingsDialogsTest, CancelledCategoryListChangesNothing)
{
    // The codes are copied before the dialog so that the delete followed by cancel can be compared
    // against them.
    const QList<int> codes = Form->Document().CategoryCodes();
    Answers.Add([](QWidget *w) {
        ListCommand(w, QStringLiteral("体重"), "DeleteBtn");
        Click(QStringLiteral("キャンセル"))(w);
    });
    Run("CategorySettingsAction");
    EXPECT_EQ(Form->Document().CategoryCodes(), codes);
    EXPECT_FALSE(Form->IsChange());
}

TEST_F(TMainFormSettingsDialogsTest, KindSettingsEditedInTheListReachEveryRecord)
{
    ASSERT_EQ(WeightUnits(), QStringList{QStringLiteral("kg")});
    // Three dialogs in order: the list, whose handler leaves it open and presses edit; the kind's
    // settings, opened from it; then the list again, closed with OK.
    Answers.Add([](QWidget *w) { ListCommand(w, QStringLiteral("体重"), "EditBtn"); });
    Answers.Add([](QWidget *w) {
        w->findChild<QLineEdit *>(QStringLiteral("Tani1Edit"))->setText(QStringLiteral("キロ"));
        Click(QStringLiteral("OK"))(w);
    });
    // The list dialog comes back to the front after the settings dialog closed.
    Answers.Add(Click(QStringLiteral("OK")));
    Run("CategorySettingsAction");
    EXPECT_EQ(WeightUnits(), QStringList{QStringLiteral("キロ")});
    // The new unit must reach both every weight record and the kind's stored settings.
    EXPECT_EQ(Form->Document().CategoryInfo(ctWeight)->Tani.value(1), QStringLiteral("キロ"));
    EXPECT_TRUE(Form->IsChange());
}

TEST_F(TMainFormSettingsDialogsTest, KindSettingsFromTheActionPanelOpenOnTheDisplayPage)
{
    // The first day is selected and the weight kind chosen in the action panel before the command,
    // so the settings dialog opens for that kind.
    Form->SelectDay(Form->Document().DayDataList()[0]->DateData());
    Form->SetCategoryText(QStringLiteral("体重"));
    Drain();
    Answers.Add([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("カテゴリ設定 - 体重"));
        auto *pages = w->findChild<QTabWidget *>(QStringLiteral("PageControl"));
        EXPECT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("表示設定"));
        w->findChild<QLineEdit *>(QStringLiteral("Tani1Edit"))->setText(QStringLiteral("lb"));
        Click(QStringLiteral("OK"))(w);
    });
    Run("ActCategorySetAction");
    EXPECT_EQ(WeightUnits(), QStringList{QStringLiteral("lb")});
    EXPECT_TRUE(Form->IsChange());
}

TEST_F(TMainFormSettingsDialogsTest, RemovedThingLeavesEveryActionThatReferredToIt)
{
    // The first handler presses add inside the thing list; that opens the thing's own dialog,
    // which the second handler names and confirms before control returns and the list is closed
    // with OK.
    Answers.Add([](QWidget *w) {
        w->findChild<QAction *>(QStringLiteral("AddBtn"))->trigger();
        Click(QStringLiteral("OK"))(w);
    });
    Answers.Add([](QWidget *w) {
        w->findChild<QLineEdit *>(QStringLiteral("NameEdit"))->setText(QStringLiteral("傘"));
        Click(QStringLiteral("OK"))(w);
    });
    Run("ThingListAction");
    // Asserting a count of one makes the index 0 below valid.
    ASSERT_EQ(Form->Document().ThingList().Count(), 1);
    TLinkData *umbrella = Form->Document().ThingList()[0];
    EXPECT_EQ(umbrella->Title(), QStringLiteral("傘"));
    EXPECT_TRUE(Form->IsChange());

    // The same thing is linked twice from the first act of the first day, so the delete must drop
    // every reference, duplicates included: 2 links go to 0.
    TActData *act = (*Form->Document().DayDataList()[0]->ActDataList())[0];
    act->LinkDataList()->Add(umbrella);
    act->LinkDataList()->Add(umbrella);
    // The flag is cleared so that the final check proves the delete itself marked the diary.
    Form->SetChange(false);
    Answers.Add([](QWidget *w) {
        ListCommand(w, QStringLiteral("傘"), "DeleteBtn");
        Click(QStringLiteral("OK"))(w);
    });
    Run("ThingListAction");
    EXPECT_EQ(Form->Document().ThingList().Count(), 0);
    EXPECT_EQ(act->LinkDataList()->Count(), 0);
    EXPECT_TRUE(Form->IsChange());
}

TEST_F(TMainFormSettingsDialogsTest, PersonEditedThenListCancelledStillMarksTheDiaryChanged)
{
    // The person is added to the list directly, which leaves the change flag as SetUp left it.
    auto *person = new TPersonLink;
    person->SetLastName(QStringLiteral("山田"));
    Form->Document().PersonList().Add(person);
    Answers.Add([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("人リスト設定"));
        // This handler only starts the edit; the list stays open until the third handler cancels
        // it.
        ListCommand(w, QStringLiteral("山田"), "EditBtn");
    });
    Answers.Add([](QWidget *w) {
        w->findChild<QLineEdit *>(QStringLiteral("FirstNameEdit"))->setText(QStringLiteral("花子"));
        Click(QStringLiteral("OK"))(w);
    });
    Answers.Add(Click(QStringLiteral("キャンセル")));
    Run("PersonListAction");
    // The title joins last and first name, "山田" and "花子"; the edit holds and the diary is marked
    // changed even though the list itself was cancelled.
    EXPECT_EQ(person->Title(), QStringLiteral("山田花子"));
    EXPECT_EQ(Form->Document().PersonList().Count(), 1);
    EXPECT_TRUE(Form->IsChange());
}

TEST_F(TMainFormSettingsDialogsTest, MapStartUpViewIsKeptInTheSettings)
{
    // The first handler sets the zoom and confirms; the second dismisses the message that follows,
    // whose text Answers records.
    Answers.Add([](QWidget *w) {
        w->findChild<QLineEdit *>(QStringLiteral("ZoomEdit"))->setText(QStringLiteral("15"));
        Click(QStringLiteral("OK"))(w);
    });
    Answers.Add(Click(QStringLiteral("OK")));
    Run("MapDefaultAction");
    EXPECT_EQ(Answers.Texts, QStringList{QStringLiteral("地図初期表示設定は次回起動時から有効になります")});
    // The zoom is checked in the application settings, not in the diary.
    EXPECT_EQ(Form->AppData().ChildWindowInfo.MapDefaultInfo.Zoom(), 15);
}

TEST_F(TMainFormSettingsDialogsTest, VersionDialogOpensAndCloses)
{
    // The handler checks the caption and closes the dialog; the test passes if the command returns
    // after that.
    Answers.Add([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("バージョン情報"));
        Click(QStringLiteral("OK"))(w);
    });
    Run("AboutAction");
}

} // namespace
