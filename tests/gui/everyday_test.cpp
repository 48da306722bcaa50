// Everyday use of the main window and its dialogs: the values each action shows, new actions
// that start empty, questions about unlikely values, the kind search's reference and hints,
// and the keyboard paths through the panes.
#include "app/act_form.h"
#include "app/import_files.h"
#include "app/main_form.h"
#include "dialog_answers.h"
#include "dialogs/category_list_set_dialog.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/record_data.h"
#include "sample_diary.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TEverydayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sample = Folder.filePath(QStringLiteral("sample.nvk"));
        ASSERT_TRUE(QFile::copy(SampleDiaryPath(), Sample));
        TMainFormOptions options;
        options.Arguments = {Sample};
        options.ProgramFolder = Folder.path();
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        Form = std::make_unique<TMainForm>(options);
        Form->show();
        Drain();
        Form->SelectDay(EncodeDate(2024, 5, 12));
        Drain();
        ASSERT_NE(Form->ActiveDayData(), nullptr);
    }
    QTreeWidget *ActList() const { return Form->findChild<QTreeWidget *>(QStringLiteral("ActListView")); }
    QAction *Action(const char *Name) const { return Form->findChild<QAction *>(QString::fromLatin1(Name)); }
    void Run(const char *Name)
    {
        Action(Name)->trigger();
        Drain();
    }
    void ChooseCategory(int Code)
    {
        auto *combo = Form->centralWidget()->findChild<QComboBox *>(QStringLiteral("CategoryCombo"));
        combo->setCurrentIndex(combo->findText(CategoryName(Code)));
        ASSERT_GE(combo->currentIndex(), 0);
    }
    QTreeWidgetItem *LastRow() const { return ActList()->topLevelItem(ActList()->topLevelItemCount() - 1); }
    static QLineEdit *Edit(QWidget *Dialog, const char *Name)
    {
        auto *edit = Dialog->findChild<QLineEdit *>(QString::fromLatin1(Name));
        EXPECT_NE(edit, nullptr) << Name;
        return edit;
    }

    TDialogAnswers Answers;
    QTemporaryDir Folder;
    QString Sample;
    std::unique_ptr<TMainForm> Form;
};

// A weight, a jog and a blood pressure as a person enters them: the fields start empty (the
// weight and the pressure with the last values), an early OK names the empty field, and the
// list shows each action's values readably.
TEST_F(TEverydayTest, NewActionsStartEmptyAndTheListShowsTheirValues)
{
    ChooseCategory(ctWeight);
    QStringList shownAtFirst;
    Answers.Add([&](QWidget *w) {
        shownAtFirst << Edit(w, "RecordEdit")->text();
        Edit(w, "RecordEdit")->clear();
        Click(QStringLiteral("OK"))(w);
    });
    Answers.Add(Click(QStringLiteral("OK"))); // the message naming the empty field
    Answers.Add([](QWidget *w) {
        Edit(w, "RecordEdit")->setText(QStringLiteral("70.5"));
        Click(QStringLiteral("OK"))(w);
    });
    Run("AddActAction");
    Answers.Verify();
    ASSERT_EQ(Answers.Texts.size(), 1);
    EXPECT_EQ(Answers.Texts.takeFirst(), QStringLiteral("[体重]を入力してください"));
    // The sample holds weights: the new one starts with the last of them.
    EXPECT_FALSE(shownAtFirst.value(0).isEmpty());
    EXPECT_TRUE(LastRow()->text(5).startsWith(QStringLiteral("70.5 kg (")));

    ChooseCategory(ctJogging);
    Answers.Add([](QWidget *w) {
        EXPECT_EQ(Edit(w, "RecordEdit")->text(), QString());
        Edit(w, "RecordEdit")->setText(QStringLiteral("5.2"));
        Edit(w, "TimeEdit")->setText(QStringLiteral("07:00"));
        Edit(w, "EndTimeEdit")->setText(QStringLiteral("07:31"));
        // The calories use the weight just entered.
        auto *note = w->findChild<QLabel *>(QStringLiteral("CalorieNoteLabel"));
        EXPECT_TRUE(note && note->isVisible() && note->text().contains(QStringLiteral("70.5 kg")))
            << (note ? note->text().toStdString() : std::string());
        Click(QStringLiteral("OK"))(w);
    });
    Run("AddActAction");
    Answers.Verify();
    EXPECT_EQ(LastRow()->text(2), QStringLiteral("5.2"));
    EXPECT_TRUE(LastRow()->text(5).startsWith(QStringLiteral("5.2 km · 0:31 · 10.1 km/h · 5:58 /km · ")))
        << LastRow()->text(5).toStdString();

    // The sample's settings leave the diastolic value and the pulse off: switched on, they are
    // offered and empty too.
    auto *pressure = static_cast<TBloodPressureCategoryInfo *>(Form->Document().CategoryInfo(ctBloodPressure));
    pressure->SetIsMinBloodPressure(true);
    pressure->SetIsPulse(true);
    ChooseCategory(ctBloodPressure);
    Answers.Add([](QWidget *w) {
        for (const char *name : {"RecordEdit", "MinBloodPressureEdit", "PulseEdit"})
            EXPECT_TRUE(Edit(w, name)->isVisible()) << name;
        Edit(w, "RecordEdit")->setText(QStringLiteral("128"));
        Edit(w, "MinBloodPressureEdit")->setText(QStringLiteral("82"));
        Edit(w, "PulseEdit")->setText(QStringLiteral("64"));
        Click(QStringLiteral("OK"))(w);
    });
    Run("AddActAction");
    Answers.Verify();
    EXPECT_EQ(LastRow()->text(5), QStringLiteral("128/82 mmHg, 64 回/分"));
}

// A jog from 07:00 to 06:30 is a 23.5-hour run: the dialog asks, No keeps it open to mend, Yes
// saves what the person insists on.
TEST_F(TEverydayTest, UnlikelyValuesAreAskedAboutBeforeSaving)
{
    ChooseCategory(ctJogging);
    const int before = ActList()->topLevelItemCount();
    Answers.Add([](QWidget *w) {
        Edit(w, "RecordEdit")->setText(QStringLiteral("5.2"));
        Edit(w, "TimeEdit")->setText(QStringLiteral("07:00"));
        Edit(w, "EndTimeEdit")->setText(QStringLiteral("06:30"));
        Click(QStringLiteral("OK"))(w);
    });
    Answers.Add(Click(QStringLiteral("戻って直す(&B)")));
    Answers.Add([](QWidget *w) {
        EXPECT_EQ(Edit(w, "EndTimeEdit")->text(), QStringLiteral("06:30"));
        Click(QStringLiteral("OK"))(w);
    });
    Answers.Add(Click(QStringLiteral("このまま保存(&S)")));
    Run("AddActAction");
    Answers.Verify();
    ASSERT_EQ(Answers.Texts.size(), 2);
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("23:30"))) << Answers.Texts[0].toStdString();
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("0.2 km/h"))) << Answers.Texts[0].toStdString();
    EXPECT_EQ(ActList()->topLevelItemCount(), before + 1);
}

// The kind search shows the kind's value names and the operators, says when nothing was found,
// and hints at "and" when a single "&" joined two comparisons.
TEST_F(TEverydayTest, KindSearchHasAReferenceAndSaysWhyNothingWasFound)
{
    Run("SearchCategoryAction");
    auto *form = Form->findChild<TActCategoryForm *>();
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->windowTitle(), QStringLiteral("アクションリスト"));
    form->CategoryCombo()->setCurrentIndex(form->CategoryCombo()->findText(CategoryName(ctJogging)));
    QMetaObject::invokeMethod(form->CategoryCombo(), "activated", Q_ARG(int, form->CategoryCombo()->currentIndex()));
    Drain();
    auto *reference = form->findChild<QLabel *>(QStringLiteral("FormulaReferenceLabel"));
    ASSERT_NE(reference, nullptr);
    EXPECT_TRUE(reference->isVisible());
    for (const char *part : {"[距離]", "[速度]", "[カロリー]", "and", "or", "not", ";"})
        EXPECT_TRUE(reference->text().contains(QString::fromUtf8(part))) << part;

    auto *hint = form->findChild<QLabel *>(QStringLiteral("SearchHintLabel"));
    ASSERT_NE(hint, nullptr);
    form->SearchEdit()->setText(QStringLiteral("=[距離] > 1 & [速度] > 1"));
    QTest::keyClick(form->SearchEdit(), Qt::Key_Return);
    Drain();
    ASSERT_EQ(form->ListView()->topLevelItemCount(), 0);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().contains(QStringLiteral("and"))) << hint->text().toStdString();

    form->SearchEdit()->setText(QStringLiteral("=[距離] > 1 and [速度] > 1"));
    QTest::keyClick(form->SearchEdit(), Qt::Key_Return);
    Drain();
    EXPECT_GT(form->ListView()->topLevelItemCount(), 0);
    EXPECT_FALSE(hint->isVisible());
}

// Tab goes from the list of days through the memo to the action list; Tab in the memo leaves
// it, Ctrl+Tab types a tab.
TEST_F(TEverydayTest, TabReachesTheActionListAndLeavesTheMemo)
{
    auto *days = Form->findChild<QTreeWidget *>(QStringLiteral("DayListView"));
    auto *memo = Form->findChild<QPlainTextEdit *>(QStringLiteral("DayMemo"));
    days->setFocus();
    Drain();
    QList<QWidget *> visited;
    for (int i = 0; i < 12 && QApplication::focusWidget() != ActList(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Drain();
        visited << QApplication::focusWidget();
    }
    EXPECT_EQ(QApplication::focusWidget(), ActList());
    EXPECT_TRUE(visited.contains(memo));
    EXPECT_LT(visited.indexOf(memo), visited.indexOf(ActList()));

    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    const QString text = memo->toPlainText();
    QTest::keyClick(memo, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), text + QLatin1Char('\t'));
    QTest::keyClick(memo, Qt::Key_Tab);
    Drain();
    EXPECT_EQ(memo->toPlainText(), text + QLatin1Char('\t'));
    EXPECT_NE(QApplication::focusWidget(), memo);
}

// After "Delete day" the day that took its place is chosen, ready for the next step.
TEST_F(TEverydayTest, DeletingADayChoosesTheNextOne)
{
    auto *days = Form->findChild<QTreeWidget *>(QStringLiteral("DayListView"));
    const int index = days->indexOfTopLevelItem(days->currentItem());
    ASSERT_GE(index, 0);
    const QString next = days->topLevelItem(index + 1) ? days->topLevelItem(index + 1)->text(0) : QString();
    Answers.Add(Click(QStringLiteral("OK")));
    Run("DeleteDayAction");
    Answers.Verify();
    ASSERT_NE(days->currentItem(), nullptr);
    EXPECT_EQ(days->currentItem()->text(0), next);
    EXPECT_NE(Form->ActiveDayData(), nullptr);
}

// The kind list answers Alt+E before any line was clicked.
TEST(EverydayLists, MnemonicsWorkBeforeALineIsClicked)
{
    Diary document;
    TCategoryListSetDialog dialog;
    dialog.SetCategoryList(&document.CategoryList());
    dialog.SetCategoryInfoList(&document.CategoryInfoList());
    dialog.show();
    Drain();
    ASSERT_NE(dialog.ListBox()->currentItem(), nullptr);
    EXPECT_TRUE(dialog.ListBox()->currentItem()->isSelected());
}

// File → Import takes files as they are and folders with their subfolders, in name order,
// each file once.
TEST(EverydayImport, FoldersStandForEveryFileInThemAndTheirSubfolders)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("trip/day2")));
    for (const char *name : {"trip/b.jpg", "trip/a.gpx", "trip/day2/c.jpg", "single.fit"})
        WriteBytes(root.filePath(QString::fromLatin1(name)), "x");
    const QStringList files = ImportFileList({root.filePath(QStringLiteral("single.fit")), root.filePath(QStringLiteral("trip")),
                                              root.filePath(QStringLiteral("trip/b.jpg"))});
    EXPECT_EQ(files, (QStringList{root.filePath(QStringLiteral("single.fit")), root.filePath(QStringLiteral("trip/a.gpx")),
                                  root.filePath(QStringLiteral("trip/b.jpg")), root.filePath(QStringLiteral("trip/day2/c.jpg"))}));
}

} // namespace
