// The main window with a diary: opening, saving, the day commands, the action list, the search
// box, the route paste and the layout across a restart. Dialogs are answered as a person would.
#include "widgets/docking_form.h"
#include "app/history_menu.h"
#include "app/main_form.h"
#include "widgets/messages.h"
#include "dialog_answers.h"
#include "file/diary_io.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/record_data.h"
#include "sample_diary.h"
#include "settings/app_data.h"
#include "support/test_support.h"
#include "window_title.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds an answer for a date dialog: it selects the date in the dialog's calendar named
// "Calendar" and presses OK. If no calendar is found, the test fails and the dialog is rejected so
// it does not stay open.
TDialogAnswers::TAnswer PickDate(TDateTime Date)
{
    return [Date](QWidget *w) {
        auto *calendar = w->findChild<QCalendarWidget *>(QStringLiteral("Calendar"));
        if (!calendar) {
            ADD_FAILURE() << "no calendar in the dialog";
            RejectDialog()(w);
            return;
        }
        calendar->setSelectedDate(DateTimeToQDate(Date));
        Click(QStringLiteral("OK"))(w);
    };
}

class TMainFormDiaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A private copy of the sample, so saving never touches the bundled file.
        Sample = Folder.filePath(QStringLiteral("sample.nvk"));
        // An ASSERT in SetUp stops the test before its body runs when the copy fails.
        ASSERT_TRUE(QFile::copy(SampleDiaryPath(), Sample));
    }

    // Every start uses the same temporary folder for program files and settings. Settings written
    // by Stop are therefore read by the next Start in the same test, which the restart tests
    // depend on.
    TMainForm &Start(const QStringList &Args = {})
    {
        TMainFormOptions options;
        options.Arguments = Args;
        options.ProgramFolder = Folder.path();
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        // Assigning a new window destroys any earlier one still held.
        Form = std::make_unique<TMainForm>(options);
        Form->show();
        Drain();
        return *Form;
    }
    TMainForm &StartWithSample() { return Start({Sample}); }
    // Closes the window as a person would and destroys it (settings are written then).
    void Stop()
    {
        Form->close();
        Drain();
        // Resetting the pointer destroys the window after its close events have been handled.
        Form.reset();
    }

    // These lookups go by object name and return null when the widget is not found.
    QTreeWidget *DayList() const { return Form->findChild<QTreeWidget *>(QStringLiteral("DayListView")); }
    QTreeWidget *ActList() const { return Form->findChild<QTreeWidget *>(QStringLiteral("ActListView")); }
    QString DateLabel() const { return Form->findChild<QLabel *>(QStringLiteral("DateLabel"))->text(); }
    QAction *Action(const char *Name) const { return Form->findChild<QAction *>(QString::fromLatin1(Name)); }

    // Clicks a row the way a mouse does.
    void ClickRow(QTreeWidget *List, int Row, Qt::KeyboardModifiers Keys = Qt::NoModifier)
    {
        QTreeWidgetItem *item = List->topLevelItem(Row);
        ASSERT_NE(item, nullptr);
        List->scrollToItem(item);
        QTest::mouseClick(List->viewport(), Qt::LeftButton, Keys, List->visualItemRect(item).center());
        Drain();
    }
    QStringList ColumnTexts(QTreeWidget *List, int Column) const
    {
        QStringList texts;
        for (int i = 0; i < List->topLevelItemCount(); ++i)
            texts.append(List->topLevelItem(i)->text(Column));
        return texts;
    }
    // Returns -1 when no row or several rows are selected, so one exact selection can be checked.
    int SelectedRow(QTreeWidget *List) const
    {
        const QList<QTreeWidgetItem *> s = List->selectedItems();
        return s.size() == 1 ? List->indexOfTopLevelItem(s.first()) : -1;
    }
    void Run(QAction *A)
    {
        A->trigger();
        Drain();
    }

    // Declared before the window so it still answers while the window goes.
    TDialogAnswers Answers;
    // Declared before Form, so the window is destroyed first; the sample copy lives inside this
    // folder.
    QTemporaryDir Folder;
    QString Sample;
    std::unique_ptr<TMainForm> Form;
};

} // namespace

TEST_F(TMainFormDiaryTest, FirstStartHasNoFileAndTheTidyDefaultLayout)
{
    TMainForm &form = Start();
    // With no file open, the title is the program name alone.
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク"));
    EXPECT_EQ(DayList()->topLevelItemCount(), 0);
    EXPECT_TRUE(DayList()->isHeaderHidden()); // a report without column headers
    // Every child window is docked: the graphs as tabs at the right, the speed graph below
    // them with the map waiting as its tab, the link window and its preview at the bottom.
    for (TDockingForm *child : form.DockingFormList())
        EXPECT_FALSE(child->isFloating()) << child->objectName().toStdString();
    TDockingForm *graph = form.DockingForm("GraphForm");
    TDockingForm *speed = form.DockingForm("SpeedForm");
    TDockingForm *links = form.DockingForm("LinkForm");
    TDockingForm *preview = form.DockingForm("LinkPreviewForm");
    // The map window counts as docked at the right even though it starts hidden.
    for (const char *name : {"GraphForm", "MonthGraphForm", "YearGraphForm", "MultiGraphForm", "SpeedForm", "GoogleMapForm"})
        EXPECT_EQ(form.dockWidgetArea(form.DockingForm(name)), Qt::RightDockWidgetArea) << name;
    for (const char *name : {"MonthGraphForm", "YearGraphForm", "MultiGraphForm"}) {
        EXPECT_FALSE(form.DockingForm(name)->isHidden()) << name;
        // Each of these graphs is open as a tab beside the day graph.
        EXPECT_TRUE(form.tabifiedDockWidgets(graph).contains(form.DockingForm(name))) << name;
    }
    // The speed graph is not a tab with the graphs; it sits below them in the same area.
    EXPECT_FALSE(form.tabifiedDockWidgets(graph).contains(speed));
    EXPECT_TRUE(form.DockingForm("GoogleMapForm")->isHidden());
    EXPECT_EQ(form.dockWidgetArea(links), Qt::BottomDockWidgetArea);
    EXPECT_EQ(form.dockWidgetArea(preview), Qt::BottomDockWidgetArea);
    // The windows in front lie side by side, none on another: the day graph above the speed
    // graph, the preview right of the link window, and none on the day pane.
    QList<TDockingForm *> front{graph, speed, links, preview};
    for (TDockingForm *w : front)
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    // Every pair is compared once, because j starts after i: four windows give six pairs. Each
    // window is also compared with the central day pane.
    for (int i = 0; i < front.size(); ++i) {
        EXPECT_FALSE(front[i]->geometry().intersects(form.centralWidget()->geometry()))
            << front[i]->objectName().toStdString();
        for (int j = i + 1; j < front.size(); ++j)
            EXPECT_FALSE(front[i]->geometry().intersects(front[j]->geometry()))
                << front[i]->objectName().toStdString() << " and " << front[j]->objectName().toStdString();
    }
    // The top edge must be at or below the day graph's bottom edge, so the speed graph lies
    // underneath.
    EXPECT_GE(speed->geometry().top(), graph->geometry().bottom());
    EXPECT_GE(preview->geometry().left(), links->geometry().right());
    // Without a day the day controls are off.
    EXPECT_FALSE(form.findChild<QPlainTextEdit *>("DayMemo")->isEnabled());
    EXPECT_FALSE(Action("DeleteDayAction")->isEnabled());
    // Building the default layout does not count as a change.
    EXPECT_FALSE(form.IsChange());
}

TEST_F(TMainFormDiaryTest, OpensTheSampleAtItsLastDayAndShowsDaysAndActions)
{
    TMainForm &form = StartWithSample();
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク [sample]"));
    EXPECT_FALSE(form.IsChange());
    // The expected row count comes from the loaded document, so the test follows the sample's
    // contents.
    const int days = form.Document().DayDataList().Count();
    ASSERT_EQ(DayList()->topLevelItemCount(), days);
    // Opening selects the last day in the list, 2024/05/31 in the sample.
    EXPECT_EQ(DayList()->currentItem()->text(0), QStringLiteral("2024/05/31"));
    EXPECT_EQ(DateLabel(), QStringLiteral("2024/05/31 (金)"));
    EXPECT_TRUE(form.findChild<QPlainTextEdit *>("DayMemo")->toPlainText().startsWith("5月の締めくくり"));
    EXPECT_EQ(ColumnTexts(ActList(), 1), (QStringList{"体重", "ジョギング"}));
    // The first action of the selected day is selected, and the category box shows its kind.
    EXPECT_EQ(SelectedRow(ActList()), 0);
    EXPECT_EQ(form.centralWidget()->findChild<QComboBox *>("CategoryCombo")->currentText(), QStringLiteral("体重"));
    // The file went to the recent files.
    EXPECT_EQ(form.HistoryMenu().HistoryList().Count(), 1);

    // Clicking another day shows its date, memo and actions; the category box follows the action.
    const int row = DayList()->indexOfTopLevelItem(DayList()->findItems("2024/05/18", Qt::MatchExactly).first());
    ClickRow(DayList(), row);
    EXPECT_EQ(DateLabel(), QStringLiteral("2024/05/18 (土)"));
    // indexOf gives -1 when the day has no restaurant action, which the ASSERT then catches.
    const int restaurant = ColumnTexts(ActList(), 1).indexOf(QStringLiteral("飲食店"));
    ASSERT_GE(restaurant, 0);
    ClickRow(ActList(), restaurant);
    EXPECT_EQ(form.centralWidget()->findChild<QComboBox *>("CategoryCombo")->currentText(), QStringLiteral("飲食店"));
    EXPECT_EQ(ActList()->topLevelItem(restaurant)->text(0), QStringLiteral("ランチ 森のテーブル"));
    EXPECT_FALSE(ActList()->topLevelItem(restaurant)->toolTip(0).isEmpty());
    EXPECT_TRUE(Action("DeleteActAction")->isEnabled());
    EXPECT_TRUE(Action("AddActAction")->isEnabled());
    EXPECT_TRUE(Action("EditActAction")->isEnabled());
}

TEST_F(TMainFormDiaryTest, CategoryBoxHoldsUserCategoriesThenTheEnabledKinds)
{
    TMainForm &form = StartWithSample();
    auto *combo = form.centralWidget()->findChild<QComboBox *>("CategoryCombo");
    // User categories come first, then the enabled kinds, with the user kind as the last item.
    ASSERT_GE(combo->count(), 18);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("ヨガ"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("ジョギング"));
    EXPECT_EQ(combo->itemText(combo->count() - 1), QStringLiteral("ユーザー"));

    // User categories that differ only in letter case give one item, sorted without case.
    TDayData *day = form.FindOrAddDay(EncodeDate(2024, 6, 1));
    for (const char *name : {"Yoga", "yoga", "aikido"}) {
        TActData *act = CreateActData(ctUserCategory);
        act->SetUserCategory(QString::fromLatin1(name));
        form.Document().AddAction(day, act);
    }
    // The boxes are refilled here so they include the categories just added.
    form.FillCategoryCombos();
    EXPECT_EQ(combo->itemText(0), QStringLiteral("aikido"));
    // Of "Yoga" and "yoga", only the first added spelling is listed, and it sorts after "aikido"
    // when case is ignored.
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Yoga"));
    // The Latin names come before the sample's own Japanese user category.
    EXPECT_EQ(combo->itemText(2), QStringLiteral("ヨガ"));
    EXPECT_EQ(combo->itemText(3), QStringLiteral("ジョギング"));
}

TEST_F(TMainFormDiaryTest, AddsReDatesAndDeletesDaysThroughTheirDialogs)
{
    TMainForm &form = StartWithSample();
    const int days = form.Document().DayDataList().Count();

    // Adding a new date creates it, sorted into place and selected.
    Answers.Add(PickDate(EncodeDate(2024, 6, 2)));
    Run(Action("AddDayAction"));
    EXPECT_EQ(form.Document().DayDataList().Count(), days + 1);
    EXPECT_EQ(DayList()->currentItem()->text(0), QStringLiteral("2024/06/02"));
    // 2024/06/02 falls after every sample day, so it takes the last row, at index days.
    EXPECT_EQ(DayList()->indexOfTopLevelItem(DayList()->currentItem()), days);
    EXPECT_TRUE(form.IsChange());

    // Adding a date that exists only selects it.
    Answers.Add(PickDate(EncodeDate(2024, 5, 12)));
    Run(Action("AddDayAction"));
    EXPECT_EQ(form.Document().DayDataList().Count(), days + 1);
    EXPECT_EQ(DayList()->currentItem()->text(0), QStringLiteral("2024/05/12"));

    // Re-dating onto an existing day is refused with the error.
    ClickRow(DayList(), days); // 2024/06/02
    // Two answers: the existing date for the date dialog, then OK for the refusal message that
    // follows.
    Answers.Add(PickDate(EncodeDate(2024, 5, 31)));
    Answers.Add(Click(QStringLiteral("OK")));
    // Double-clicking a day row opens the re-date dialog for that day.
    QTest::mouseDClick(DayList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                       DayList()->visualItemRect(DayList()->currentItem()).center());
    Drain();
    EXPECT_EQ(Answers.Texts.value(0), QStringLiteral("すでに存在する日には変更できません"));
    // After the refusal, the day keeps its date and stays current.
    EXPECT_EQ(DayList()->currentItem()->text(0), QStringLiteral("2024/06/02"));

    // Re-dating to a free date moves the row into date order.
    Answers.Add(PickDate(EncodeDate(2024, 2, 20)));
    QTest::mouseDClick(DayList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                       DayList()->visualItemRect(DayList()->currentItem()).center());
    Drain();
    // 2024/02/20 is earlier than every sample day, so the moved row becomes the first.
    EXPECT_EQ(DayList()->topLevelItem(0)->text(0), QStringLiteral("2024/02/20"));
    EXPECT_EQ(form.Document().DayDataList()[0]->DateStr(), QStringLiteral("2024/02/20"));
    EXPECT_EQ(DateLabel(), QStringLiteral("2024/02/20 (火)"));

    // Deleting asks first; Cancel keeps the day, OK removes it.
    ClickRow(DayList(), 0);
    Answers.Add(Click(QStringLiteral("キャンセル")));
    Run(Action("DeleteDayAction"));
    // The question names the date of the day about to be deleted.
    EXPECT_EQ(Answers.Texts.last(), QStringLiteral("2024/02/20 削除してもよろしいですか？"));
    EXPECT_EQ(form.Document().DayDataList().Count(), days + 1);
    Answers.Add(Click(QStringLiteral("OK")));
    DayList()->setFocus();
    // The Delete key on the day list asks the same question as the delete command.
    QTest::keyClick(DayList(), Qt::Key_Delete);
    Drain();
    EXPECT_EQ(form.Document().DayDataList().Count(), days);
    EXPECT_EQ(DayList()->topLevelItemCount(), days);
    // The day that took its place is chosen, ready for the next step.
    ASSERT_NE(form.ActiveDayData(), nullptr);
    // Deleting the first day makes the next one, now first, the active day.
    EXPECT_EQ(form.ActiveDayData(), form.Document().DayDataList()[0]);
    EXPECT_EQ(DayList()->currentItem(), DayList()->topLevelItem(0));
    EXPECT_TRUE(form.findChild<QPlainTextEdit *>("DayMemo")->isEnabled());
    // Every queued answer was used, so no dialog was missed.
    EXPECT_EQ(Answers.Pending(), 0);
}

TEST_F(TMainFormDiaryTest, MemoEditsReachTheDayAndItsRow)
{
    TMainForm &form = StartWithSample();
    auto *memo = form.findChild<QPlainTextEdit *>("DayMemo");
    memo->setFocus();
    memo->selectAll();
    // Selecting all and deleting leaves the memo empty.
    QTest::keyClick(memo, Qt::Key_Delete);
    Drain();
    EXPECT_TRUE(form.IsChange());
    QTreeWidgetItem *lastRow = DayList()->currentItem();
    // Moving to another day happens before the old row's memo column and the stored memo are
    // checked.
    ClickRow(DayList(), 0);
    EXPECT_TRUE(lastRow->text(1).isEmpty());
    // The edited day is the last one, which was current after opening.
    EXPECT_TRUE(form.Document().DayDataList().Last()->Memo().isEmpty());
}

TEST_F(TMainFormDiaryTest, NewAsksToSaveAChangedDiary)
{
    TMainForm &form = StartWithSample();
    const int things = form.Document().ThingList().Count();
    // The diary is marked as changed without editing anything, so the command asks the save
    // question.
    form.SetChange();

    // Cancel aborts the new diary: the days stay and the change mark stays.
    Answers.Add(Click(QStringLiteral("キャンセル")));
    Run(Action("FileNewAction"));
    // The question says what would be lost.
    EXPECT_EQ(Answers.Texts.value(0),
              QStringLiteral("日記の変更を保存しますか？\n保存しないと、最後に保存したあとの変更は失われます。"));
    EXPECT_GT(DayList()->topLevelItemCount(), 0);
    EXPECT_TRUE(form.IsChange());

    // No discards the changes. The days and the file list are emptied, but the things list keeps
    // its entries.
    Answers.Add(Click(QStringLiteral("いいえ(&N)")));
    Run(Action("FileNewAction"));
    EXPECT_EQ(DayList()->topLevelItemCount(), 0);
    EXPECT_EQ(form.Document().DayDataList().Count(), 0);
    EXPECT_EQ(form.Document().FileList().Count(), 0);
    EXPECT_EQ(form.Document().ThingList().Count(), things);
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク"));
    EXPECT_FALSE(form.IsChange());

    // Yes on a new diary asks for a name; cancelling that keeps everything.
    Answers.Add(PickDate(EncodeDate(2024, 7, 1)));
    Run(Action("AddDayAction"));
    Answers.Add(Click(QStringLiteral("はい(&Y)")));
    // Yes opens the save dialog; rejecting it abandons the whole command.
    Answers.Add(RejectDialog());
    Run(Action("FileNewAction"));
    EXPECT_EQ(DayList()->topLevelItemCount(), 1);
    EXPECT_TRUE(form.IsChange());

    // Yes with a chosen name saves there, then starts afresh.
    const QString saved = Folder.filePath(QStringLiteral("my diary.nvk"));
    Answers.Add(Click(QStringLiteral("はい(&Y)")));
    // Saving under a chosen name comes before the new diary starts.
    Answers.Add(ChooseFile(saved));
    Run(Action("FileNewAction"));
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(DayList()->topLevelItemCount(), 0);
    // The recent files now hold the sample and the newly saved file.
    EXPECT_EQ(form.HistoryMenu().HistoryList().Count(), 2);
    EXPECT_EQ(Answers.Pending(), 0);
}

TEST_F(TMainFormDiaryTest, SaveAsNamesTheCaptionAndReopens)
{
    TMainForm &form = StartWithSample();
    const QString saved = Folder.filePath(QStringLiteral("my diary.nvk"));
    // Save As is run on a marked diary so the test can see that saving clears the mark.
    form.SetChange();
    Answers.Add(ChooseFile(saved));
    Run(Action("FileSaveAsAction"));
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク [my diary]"));
    EXPECT_EQ(form.FileName(), saved);
    EXPECT_FALSE(form.IsChange());
    // The settings remember the folder of the saved file.
    EXPECT_EQ(form.AppData().DataFilePath, Folder.path());

    const int days = form.Document().DayDataList().Count();
    // Reading the saved file back gives the same number of days.
    ASSERT_TRUE(form.OpenDiaryFile(saved));
    EXPECT_EQ(form.Document().DayDataList().Count(), days);
}

TEST_F(TMainFormDiaryTest, ABrokenFileLeavesTheOpenDiaryAsItWas)
{
    TMainForm &form = StartWithSample();
    const QString broken = Folder.filePath(QStringLiteral("broken.nvk"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The XML stops in the middle of an element, so reading it must fail.
    file.write("<?xml version=\"1.0\"?><nuvik><日リスト><日データ 日付=\"x\"");
    file.close();
    const int days = form.Document().DayDataList().Count();

    Answers.Add(ChooseFile(broken));
    Answers.Add(Click(QStringLiteral("OK")));
    Run(Action("FileOpenAction"));
    // One message is expected, and the failed open adds nothing to the recent files.
    EXPECT_EQ(Answers.Texts.size(), 1); // the reader's error
    EXPECT_EQ(form.Document().DayDataList().Count(), days);
    EXPECT_EQ(DayList()->topLevelItemCount(), days);
    EXPECT_EQ(form.FileName(), Sample);
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク [sample]"));
    EXPECT_EQ(form.HistoryMenu().HistoryList().Count(), 1);
}

TEST_F(TMainFormDiaryTest, ABrokenFileAtStartIsReportedAndNothingIsOpen)
{
    const QString broken = Folder.filePath(QStringLiteral("broken.nvk"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a diary");
    file.close();
    // The answer is queued before Start because the error appears while the window is being built.
    Answers.Add(Click(QStringLiteral("OK")));
    TMainForm &form = Start({broken});
    EXPECT_EQ(Answers.Texts.size(), 1);
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク"));
    EXPECT_TRUE(form.FileName().isEmpty());
    EXPECT_EQ(DayList()->topLevelItemCount(), 0);
}

TEST_F(TMainFormDiaryTest, AFileThatHoldsNoDiaryIsRefusedAndTheOpenDiaryStays)
{
    TMainForm &form = StartWithSample();
    const QString feed = Folder.filePath(QStringLiteral("feed.nvk"));
    // Well-formed XML whose root is not a diary.
    const QByteArray feedBytes = "<?xml version=\"1.0\"?><rss><channel><title>news</title></channel></rss>";
    {
        QFile file(feed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(feedBytes);
    }
    const QStringList days = ColumnTexts(DayList(), 0);

    Answers.Add(ChooseFile(feed));
    Answers.Add(Click(QStringLiteral("OK")));
    Run(Action("FileOpenAction"));
    ASSERT_EQ(Answers.Texts.size(), 1);
    // The refusal names the file it could not open as a diary.
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("feed.nvk"))) << Answers.Texts[0].toStdString();
    EXPECT_EQ(ColumnTexts(DayList(), 0), days);
    EXPECT_EQ(form.FileName(), Sample);
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク [sample]"));

    // Saving goes to the open diary, never over the refused file.
    form.SetChange();
    Run(Action("FileSaveAction"));
    EXPECT_FALSE(form.IsChange());
    QFile file(feed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The refused file's bytes are unchanged after the save.
    EXPECT_EQ(file.readAll(), feedBytes);

    // Another diary shows its own days only.
    const QString otherName = Folder.filePath(QStringLiteral("other.nvk"));
    {
        Diary other;
        other.FindOrAddDay(EncodeDate(2023, 1, 2))->Memo() = QStringList{QStringLiteral("ほかの日記")};
        SaveDiary(other, otherName);
    }
    Answers.Add(ChooseFile(otherName));
    Run(Action("FileOpenAction"));
    EXPECT_EQ(ColumnTexts(DayList(), 0), QStringList{QStringLiteral("2023/01/02")});
    EXPECT_EQ(ColumnTexts(DayList(), 1), QStringList{QStringLiteral("ほかの日記")});
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク [other]"));
}

TEST_F(TMainFormDiaryTest, ACommandLinePathThatOpensNoDiaryIsReportedAndTheProgramStartsEmpty)
{
    const QString feed = Folder.filePath(QStringLiteral("feed.nvk"));
    {
        QFile file(feed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?><rss><channel/></rss>");
    }
    // A real folder is made so that one case passes a folder instead of a file.
    ASSERT_TRUE(QDir().mkpath(Folder.filePath(QStringLiteral("diaries"))));
    const struct
    {
        const char *Name;
        QString Argument;
        QString Named; // what the message must name
    } cases[] = {
        {"missing file in the working folder", QStringLiteral("no-such-diary.nvk"), QStringLiteral("no-such-diary.nvk")},
        {"missing file by its full path", Folder.filePath(QStringLiteral("gone/diary.nvk")),
         QStringLiteral("gone/diary.nvk")},
        {"folder", Folder.filePath(QStringLiteral("diaries")), QStringLiteral("diaries")},
        {"file that holds no diary", feed, QStringLiteral("feed.nvk")},
    };
    // Each case runs in its own window, and SCOPED_TRACE names the case in any failure.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The diary open at the last exit is not opened in its place either.
        StartWithSample();
        Stop();
        // Messages from the previous case are cleared so only this start's message is counted.
        Answers.Texts.clear();
        Answers.Add(Click(QStringLiteral("OK")));
        TMainForm &form = Start({c.Argument});
        ASSERT_EQ(Answers.Texts.size(), 1);
        // The message must name the path that was given, not the diary from the last exit.
        EXPECT_TRUE(Answers.Texts[0].contains(c.Named)) << Answers.Texts[0].toStdString();
        EXPECT_TRUE(form.FileName().isEmpty());
        EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク"));
        EXPECT_EQ(DayList()->topLevelItemCount(), 0);
        EXPECT_FALSE(form.IsChange());
        // Stopping at the end of each case lets the next case build a fresh window.
        Stop();
    }
}

TEST_F(TMainFormDiaryTest, RecentFilesReopenAndOfferToDropAMissingFile)
{
    TMainForm &form = StartWithSample();
    const QString other = Folder.filePath(QStringLiteral("other.nvk"));
    // The copy is a second openable diary that can be deleted later to make a missing history
    // entry.
    ASSERT_TRUE(QFile::copy(Sample, other));
    ASSERT_TRUE(form.OpenDiaryFile(other));
    form.HistoryMenu().Add(other);
    auto *fileMenu = form.findChild<QMenu *>(QStringLiteral("FileMenu"));
    // Finds a File menu entry by its caption, which is the bare file name, or returns null.
    auto entry = [&](const QString &caption) -> QAction * {
        for (QAction *a : fileMenu->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    };
    ASSERT_NE(entry("sample.nvk"), nullptr);
    Run(entry("sample.nvk"));
    EXPECT_EQ(form.FileName(), Sample);

    // A file with wrong content is reported and stays in the list.
    const QString wrong = Folder.filePath(QStringLiteral("wrong.nvk"));
    QFile file(wrong);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Well-formed diary XML whose day has the unusable date "x", so the file exists but fails to
    // load.
    file.write("<?xml version=\"1.0\"?><nuvik Ver=\"0.1\"><日リスト><日データ 日付=\"x\" 天気=\"\" メモ=\"\"/>"
               "</日リスト></nuvik>");
    file.close();
    form.HistoryMenu().Add(wrong);
    Answers.Add(Click(QStringLiteral("OK")));
    Run(entry("wrong.nvk"));
    ASSERT_EQ(Answers.Texts.size(), 1);
    // The message is the load error, not the question about a missing file.
    EXPECT_NE(Answers.Texts[0], QStringLiteral("選択されたファイルがありません\n履歴から削除しますか？"));
    EXPECT_NE(entry("wrong.nvk"), nullptr);
    EXPECT_EQ(form.FileName(), Sample);
    // The entry is removed by hand so the final count covers only the sample and the missing file.
    form.HistoryMenu().Remove(wrong);
    Answers.Texts.clear();

    // The other file vanished: the question offers to drop it; OK does and starts afresh.
    QFile::remove(other);
    Answers.Add(Click(QStringLiteral("OK")));
    Run(entry("other.nvk"));
    EXPECT_EQ(Answers.Texts.value(0), QStringLiteral("選択されたファイルがありません\n履歴から削除しますか？"));
    EXPECT_EQ(entry("other.nvk"), nullptr);
    // OK dropped the missing file, leaving the sample as the only entry.
    EXPECT_EQ(form.HistoryMenu().HistoryList().Count(), 1);
    // After the missing file, the window holds an empty new diary.
    EXPECT_EQ(DayList()->topLevelItemCount(), 0);
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク"));
}

TEST_F(TMainFormDiaryTest, LayoutAndLastFileSurviveARestart)
{
    {
        TMainForm &form = StartWithSample();
        form.DockingForm("LinkPreviewForm")->close();
        // The month graph, a tab at first, is taken out as a window of its own.
        form.DockingForm("MonthGraphForm")->setFloating(true);
        form.DockingForm("MonthGraphForm")->move(40, 50);
        Drain();
        // The change mark is cleared so closing asks nothing and needs no queued answer.
        form.SetChange(false);
        Stop();
    }
    // Starting with no argument reopens the file from the last exit along with the saved layout.
    TMainForm &form = Start();
    EXPECT_EQ(form.FileName(), Sample); // the last file comes back
    EXPECT_FALSE(form.DockingForm("LinkPreviewForm")->isVisible());
    EXPECT_TRUE(form.DockingForm("LinkForm")->isVisible());
    EXPECT_EQ(form.dockWidgetArea(form.DockingForm("GraphForm")), Qt::RightDockWidgetArea);
    TDockingForm *month = form.DockingForm("MonthGraphForm");
    EXPECT_TRUE(month->isVisible());
    EXPECT_TRUE(month->isFloating());
    // The floating window returns to the exact spot it was moved to.
    EXPECT_EQ(month->pos(), QPoint(40, 50));
    EXPECT_TRUE(Action("MonthGraphFormAction")->isChecked());
}

TEST_F(TMainFormDiaryTest, SelectMessagesPickTheDayMonthAndYear)
{
    TMainForm &form = StartWithSample();
    struct
    {
        const char *Name;
        int Msg;
        TDateTime Date;
        const char *Day; // selected row afterwards
    } const cases[] = {
        {"day", WM_SELECT_DAY, EncodeDate(2024, 5, 12), "2024/05/12"},
        {"day without a row", WM_SELECT_DAY, EncodeDate(2023, 1, 1), ""},
        {"month: its first day", WM_SELECT_MONTH, EncodeDate(2024, 4, 20), "2024/04/01"},
        {"year: its first day", WM_SELECT_YEAR, EncodeDate(2024, 12, 31), "2024/03/01"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from the last row, so any selection afterwards comes from the message.
        ClickRow(DayList(), DayList()->topLevelItemCount() - 1);
        PostWindowMessage(&form, c.Msg, static_cast<qint64>(c.Date));
        Drain();
        const QList<QTreeWidgetItem *> selected = DayList()->selectedItems();
        // Compares an empty string when nothing is selected, which the date without a row expects.
        EXPECT_EQ(selected.isEmpty() ? QString() : selected.first()->text(0), QString::fromLatin1(c.Day));
    }
    // An action found by a search window is selected on its day; a deleted one changes nothing.
    TDayData *day = form.Document().DayDataList().FindDate(EncodeDate(2024, 5, 18));
    ASSERT_NE(day, nullptr);
    // The action to select is handed over through the SelectedActData variable before the message
    // is posted.
    SelectedActData = day->ActDataList()->Last();
    PostWindowMessage(&form, WM_SELECT_ACTION);
    Drain();
    EXPECT_EQ(DateLabel(), QStringLiteral("2024/05/18 (土)"));
    EXPECT_EQ(SelectedRow(ActList()), day->ActDataList()->Count() - 1);
    // An action that belongs to no day leaves the shown day as it was.
    TActData gone;
    SelectedActData = &gone;
    PostWindowMessage(&form, WM_SELECT_ACTION);
    Drain();
    EXPECT_EQ(DateLabel(), QStringLiteral("2024/05/18 (土)"));
}

TEST_F(TMainFormDiaryTest, DeletingThreeOfSixActionsSelectsTheLastThatRemains)
{
    TMainForm &form = StartWithSample();
    TDayData *day = form.FindOrAddDay(EncodeDate(2024, 6, 10));
    for (int i = 0; i < 6; ++i) {
        TActData *act = CreateActData(ctWeight);
        act->SetTitle(QStringLiteral("a%1").arg(i));
        form.Document().AddAction(day, act);
    }
    // Selecting another day and then the new one makes the list show the six actions added through
    // the document.
    form.SelectDay(EncodeDate(2024, 5, 31));
    form.SelectDay(EncodeDate(2024, 6, 10));
    Drain();
    ASSERT_EQ(ActList()->topLevelItemCount(), 6);
    ClickRow(ActList(), 3);
    // A click on row 3 and a Shift-click on row 5 select rows 3, 4 and 5.
    ClickRow(ActList(), 5, Qt::ShiftModifier);
    ASSERT_EQ(ActList()->selectedItems().size(), 3);
    ActList()->setFocus();
    QTest::keyClick(ActList(), Qt::Key_Delete);
    Drain();
    EXPECT_EQ(ColumnTexts(ActList(), 0), (QStringList{"a0", "a1", "a2"}));
    // After the deletion, the last row left, a2 at index 2, is selected.
    EXPECT_EQ(SelectedRow(ActList()), 2);
    EXPECT_EQ(day->ActDataList()->Count(), 3);
}

TEST_F(TMainFormDiaryTest, ActionsMoveWithinTheDayAndToAnotherDay)
{
    TMainForm &form = StartWithSample();
    TDayData *day = form.FindOrAddDay(EncodeDate(2024, 6, 10));
    for (int i = 0; i < 4; ++i) {
        TActData *act = CreateActData(ctWeight);
        act->SetTitle(QStringLiteral("a%1").arg(i));
        form.Document().AddAction(day, act);
    }
    form.SelectDay(EncodeDate(2024, 5, 31));
    form.SelectDay(EncodeDate(2024, 6, 10));
    form.MoveActionRow(3, 1); // dropped on the second row: ends before it
    EXPECT_EQ(ColumnTexts(ActList(), 0), (QStringList{"a0", "a3", "a1", "a2"}));
    // A target of -1 puts the row after the last one: a0 moves from the front to the end.
    form.MoveActionRow(0, -1); // dropped below the last row
    EXPECT_EQ(ColumnTexts(ActList(), 0), (QStringList{"a3", "a1", "a2", "a0"}));

    ActList()->clearSelection();
    ActList()->topLevelItem(0)->setSelected(true);
    ActList()->topLevelItem(1)->setSelected(true);
    TDayData *target = form.Document().DayDataList().FindDate(EncodeDate(2024, 5, 31));
    const int before = target->ActDataList()->Count();
    // The two selected rows, a3 and a1, are appended to the other day in list order, so a1 ends up
    // last there.
    form.MoveSelectedActionsToDay(target);
    EXPECT_EQ(ColumnTexts(ActList(), 0), (QStringList{"a2", "a0"}));
    EXPECT_EQ(target->ActDataList()->Count(), before + 2);
    EXPECT_EQ(target->ActDataList()->Last()->Title(), QStringLiteral("a1"));
    EXPECT_TRUE(form.IsChange());
}

TEST_F(TMainFormDiaryTest, SearchBoxFindsDownAndUpAndWrapsRound)
{
    TMainForm &form = StartWithSample();
    auto *edit = form.findChild<QLineEdit *>("SearchEdit");
    // Return searches downward and Shift+Return upward.
    auto search = [&](const QString &text, bool down) {
        edit->setText(text);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return, down ? Qt::NoModifier : Qt::ShiftModifier);
        Drain();
    };
    // From the last day downwards the search wraps to the first book.
    search(QStringLiteral("走る人の朝ごはん"), true);
    EXPECT_EQ(DateLabel(), QStringLiteral("2024/03/10 (日)"));
    EXPECT_EQ(ActList()->selectedItems().value(0)->text(0), QStringLiteral("走る人の朝ごはん"));
    // Upwards from there it wraps to the last day with a restaurant's memo word.
    search(QStringLiteral("ランチ"), false);
    EXPECT_EQ(DateLabel(), QStringLiteral("2024/05/18 (土)"));
    // A text found only in the selected day's memo is not found again.
    ClickRow(DayList(), DayList()->topLevelItemCount() - 1);
    Answers.Add(Click(QStringLiteral("OK")));
    search(QStringLiteral("締めくくり"), true);
    EXPECT_EQ(Answers.Texts.value(0), QStringLiteral("[ 締めくくり ]は見つかりませんでした"));
    // An empty search box finds nothing.
    Answers.Add(Click(QStringLiteral("OK")));
    search(QString(), true);
    // The empty search text appears as a blank between the brackets; this is the second message,
    // at index 1.
    EXPECT_EQ(Answers.Texts.value(1), QStringLiteral("[  ]は見つかりませんでした"));
    // Down within the day: the actions after the selected one only.
    ClickRow(ActList(), 1);
    search(QStringLiteral("朝の体重"), true);
    // The day's own weight row lies above the selection: found on the first day, wrapped.
    EXPECT_EQ(DateLabel(), QStringLiteral("2024/03/01 (金)"));
    EXPECT_EQ(ActList()->selectedItems().value(0)->text(0), QStringLiteral("朝の体重"));
    // The wrapped search found a match, so no third message appeared.
    EXPECT_EQ(Answers.Texts.size(), 2);
}

TEST_F(TMainFormDiaryTest, RoutePasteMakesOneVehicleActionPerLeg)
{
    TMainForm &form = StartWithSample();
    QFile file(TestDataPath(QStringLiteral("route_two_changes.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const int days = form.Document().DayDataList().Count();

    // The leading text stops it from being read as a route, so nothing is added and no change is
    // made.
    form.PasteRouteText(QStringLiteral("駅探") + text); // not a route text
    EXPECT_EQ(form.Document().DayDataList().Count(), days);
    EXPECT_FALSE(form.IsChange());

    form.PasteRouteText(text);
    Drain();
    // The route's date, 2024/05/03, becomes a new day.
    TDayData *day = form.Document().DayDataList().FindDate(EncodeDate(2024, 5, 3));
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(form.Document().DayDataList().Count(), days + 1);
    ASSERT_EQ(day->ActDataList()->Count(), 3);
    // Each leg becomes one action titled "departure － arrival", in travel order.
    EXPECT_EQ(ColumnTexts(ActList(), 0), (QStringList{"東京 － 新宿", "新宿 － 調布", "調布 － 深大寺"}));
    auto *second = dynamic_cast<TVehicleAct *>(day->ActDataList()->Get(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->DeparturePlace(), QStringLiteral("新宿"));
    EXPECT_EQ(second->ArrivalPlace(), QStringLiteral("調布"));
    // The first memo line holds the line name in brackets, the second the train.
    EXPECT_EQ(second->Memo(), (QStringList{"[京王線]", "特急 京王八王子行"}));
    EXPECT_EQ(second->TimeRecord()->TimeStr(), QStringLiteral("10:30"));
    // The bus leg has no line name, so its first memo line is empty.
    EXPECT_EQ(day->ActDataList()->Get(2)->Memo(), (QStringList{"", "路線バス"}));
    EXPECT_TRUE(form.IsChange());
    // The days stay in date order.
    for (int i = 1; i < form.Document().DayDataList().Count(); ++i)
        EXPECT_LT(form.Document().DayDataList()[i - 1]->DateData(), form.Document().DayDataList()[i]->DateData());
}

TEST_F(TMainFormDiaryTest, SessionEndSavesANamedDiarySilentlyButNotANewOne)
{
    TMainForm &form = StartWithSample();
    // Adding a day through the window marks the diary as changed.
    TDayData *day = form.FindOrAddDay(EncodeDate(2024, 6, 20));
    ASSERT_TRUE(form.IsChange());
    // With a file name, committing the session saves to that file without a question.
    form.CommitData();
    EXPECT_FALSE(form.IsChange());
    Diary reread;
    // The day must be found in the file read back from disk.
    LoadDiary(reread, Sample);
    EXPECT_NE(reread.DayDataList().FindDate(day->DateData()), nullptr);

    // No save question comes, because the diary was just saved.
    form.FileNew();
    form.FindOrAddDay(EncodeDate(2024, 6, 21));
    form.CommitData();
    // A diary that has no file name stays marked as changed, and no dialog was shown.
    EXPECT_TRUE(form.IsChange()); // nothing to save it to; nobody was asked
    EXPECT_EQ(Answers.Texts.size(), 0);
    // The mark is cleared so the window ends the test unchanged.
    form.SetChange(false);
}

TEST_F(TMainFormDiaryTest, ChangeCategoryTurnsTheSelectedActionsIntoTheChosenKind)
{
    TMainForm &form = StartWithSample();
    // 2024/05/31: weight, jogging. Change the jogging into walking.
    ClickRow(ActList(), 1);
    // The answer checks that the box starts at the action's current kind, then picks walking.
    Answers.Add([](QWidget *w) {
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("CategoryCombo"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("ジョギング"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("ウォーキング")));
        Click(QStringLiteral("OK"))(w);
    });
    Run(Action("ChangeCategoryAction"));
    TActData *act = form.ActiveDayData()->ActDataList()->Get(1);
    EXPECT_EQ(act->Category(), ctWalking);
    // The action becomes a TWalkingAct object while keeping its title and position.
    EXPECT_NE(dynamic_cast<TWalkingAct *>(act), nullptr);
    EXPECT_EQ(act->Title(), QStringLiteral("朝ラン"));
    EXPECT_EQ(ActList()->topLevelItem(1)->text(1), QStringLiteral("ウォーキング"));
    EXPECT_TRUE(form.IsChange());

    // A text that is no kind name makes a user category of that name.
    ClickRow(ActList(), 0);
    Answers.Add([](QWidget *w) {
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("CategoryCombo"));
        // ヨガ is one of the sample's user categories, so it maps to a user category and not to a
        // kind.
        combo->setCurrentIndex(combo->findText(QStringLiteral("ヨガ")));
        Click(QStringLiteral("OK"))(w);
    });
    Run(Action("ChangeCategoryAction"));
    act = form.ActiveDayData()->ActDataList()->Get(0);
    EXPECT_EQ(act->Category(), ctUserCategory);
    EXPECT_EQ(act->UserCategory(), QStringLiteral("ヨガ"));
}

TEST_F(TMainFormDiaryTest, DataChangedMessageKeepsTheSelectedActionRow)
{
    TMainForm &form = StartWithSample();
    ClickRow(ActList(), 1);
    // The change mark is cleared so the message's own effect on it can be seen.
    form.SetChange(false);
    // A window changed a kind's settings and says so.
    TCategoryInfo *info = form.Document().CategoryInfo(ctJogging);
    // Flipping the time setting is enough to have a settings change to report.
    info->SetIsTime(!info->IsTime());
    PostWindowMessage(&form, WM_DATA_CHANGED);
    Drain();
    EXPECT_TRUE(form.IsChange());
    EXPECT_EQ(ActList()->topLevelItemCount(), 2);
    // The rebuilt action list keeps the same row selected.
    EXPECT_EQ(SelectedRow(ActList()), 1);
}

TEST_F(TMainFormDiaryTest, StoredBoundsOffTheDesktopKeepOnlyTheSize)
{
    {
        TMainForm &form = Start();
        // A left edge of -50000 lies far off any desktop, while the top edge and the size are
        // usable.
        form.AppData().Left = -50000;
        form.AppData().Top = 40;
        form.AppData().Width = 700;
        form.AppData().Height = 500;
        form.AppData().Write();
        // The window writes its own bounds when it goes; put the ones above back afterwards.
        const QString ini = form.AppData().GetIniFileName();
        // Stop rewrites the settings file, so a copy keeps the bounds above and is put back
        // afterwards.
        ASSERT_TRUE(QFile::copy(ini, ini + QStringLiteral(".keep")));
        Stop();
        QFile::remove(ini);
        QFile::rename(ini + QStringLiteral(".keep"), ini);
    }
    TMainForm &form = Start();
    EXPECT_EQ(form.size(), QSize(700, 500));
    // The window is moved back onto the desktop horizontally, while the stored size and top edge
    // are kept.
    EXPECT_GT(form.pos().x(), -50000);
    EXPECT_EQ(form.pos().y(), 40);
}

TEST_F(TMainFormDiaryTest, AClosedWindowComesBackInItsPlaceAndOnlyTheLayoutChanged)
{
    TMainForm &form = Start();
    TDockingForm *graph = form.DockingForm("GraphForm");
    TDockingForm *month = form.DockingForm("MonthGraphForm");
    Run(Action("GraphFormAction")); // open: the View command closes it
    EXPECT_TRUE(graph->isHidden());
    EXPECT_FALSE(Action("GraphFormAction")->isChecked());
    // Closing a window is a change to the layout but not to the diary data, and the title shows it
    // with an asterisk.
    EXPECT_TRUE(form.IsChange());
    EXPECT_FALSE(form.IsDataChange());
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク*"));
    Run(Action("GraphFormAction"));
    EXPECT_TRUE(graph->isVisible());
    EXPECT_FALSE(graph->isFloating());
    EXPECT_EQ(form.dockWidgetArea(graph), Qt::RightDockWidgetArea);
    // Reopened, the day graph comes back as a tab beside the month graph at the right.
    EXPECT_TRUE(form.tabifiedDockWidgets(month).contains(graph));

    // Closing asks about the layout alone: the diary itself did not change.
    Answers.Add(Click(QStringLiteral("いいえ(&N)")));
    Stop();
    EXPECT_EQ(Answers.Texts.value(0),
              QStringLiteral("ウィンドウの配置の変更を日記ファイルに保存しますか？\n日記の内容は変更されていません。"));
}

TEST_F(TMainFormDiaryTest, TheTitleShowsUnsavedChanges)
{
    TMainForm &form = StartWithSample();
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク [sample]"));
    auto *memo = form.findChild<QPlainTextEdit *>("DayMemo");
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("x"));
    Drain();
    // The title gains an asterisk once the memo has a data change.
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク [sample]*"));
    EXPECT_TRUE(form.IsDataChange());
    Run(Action("FileSaveAction"));
    // Saving removes the asterisk again.
    EXPECT_EQ(ShownTitle(form), QStringLiteral("ヌビク [sample]"));
}
