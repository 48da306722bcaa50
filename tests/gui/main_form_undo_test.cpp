// Undo and redo in the main window: every kind of change done, undone (the diary as it was, to
// the byte) and redone; the memo's typing in steps; the history across saving and opening; and
// what a step keeps while it can still be undone. Dialogs are answered as a person would.
#include "app/main_form.h"
#include "dialog_answers.h"
#include "dialogs/record_dialog.h"
#include "file/diary_io.h"
#include "links/link_form.h"
#include "dialogs/gps_route_pos_dialog.h"
#include "model/link_path.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_data.h"
#include "sample_diary.h"
#include "settings/app_data.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Picks a date in the date dialog and accepts it.
TDialogAnswers::TAnswer ChooseDayInCalendar(TDateTime Date)
{
    // ASSERT_NE inside this void lambda returns only from the lambda, so a missing calendar fails
    // the test without the OK click; Date is captured by value, so the answer can run after the
    // caller's frame is gone.
    return [Date](QWidget *w) {
        auto *calendar = w->findChild<QCalendarWidget *>(QStringLiteral("Calendar"));
        ASSERT_NE(calendar, nullptr);
        calendar->setSelectedDate(DateTimeToQDate(Date));
        Click(QStringLiteral("OK"))(w);
    };
}

// Types into the action dialog's entries and clicks OK.
TDialogAnswers::TAnswer TypeIntoRecord(const QString &Title, const QString &Record = QString())
{
    // Both strings are captured by value, so the queued answer does not depend on the caller's
    // temporaries.
    return [Title, Record](QWidget *w) {
        w->findChild<QLineEdit *>(QStringLiteral("TitleEdit"))->setText(Title);
        // An empty Record leaves the record entry as the dialog filled it, so an edit can change
        // the title alone.
        if (!Record.isEmpty())
            w->findChild<QLineEdit *>(QStringLiteral("RecordEdit"))->setText(Record);
        Click(QStringLiteral("OK"))(w);
    };
}

// Selects the line Text of a list dialog and runs one of its commands.
void RunListCommand(QWidget *Dialog, const QString &Text, const char *Command)
{
    // Exactly one row must match Text exactly, because the command acts on the current item and a
    // second match would leave the chosen row unclear.
    auto *list = Dialog->findChild<QListWidget *>(QStringLiteral("ListBox"));
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem *> found = list->findItems(Text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << Text.toStdString();
    list->setCurrentItem(found.first());
    // Command is the object name of a QAction inside the dialog, such as "DeleteBtn" or "EditBtn";
    // any dialog the command opens needs its answer queued before the list dialog was opened.
    Dialog->findChild<QAction *>(QLatin1String(Command))->trigger();
}

// Each test gets its own QTemporaryDir, a fresh copy of the sample inside it, and a window opened
// on that copy, so cases may change and save the diary without touching the examples.
class TMainFormUndoTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // A private copy of the sample with its track and photo beside it.
        Sample = Folder.filePath(QStringLiteral("sample.nvk"));
        const QDir examples = QFileInfo(SampleDiaryPath()).dir();
        ASSERT_TRUE(QFile::copy(SampleDiaryPath(), Sample));
        // QFile::copy fails when the target already exists, so these copies depend on the folder
        // being new for every test; the first failed copy stops SetUp before Start.
        for (const char *name : {"run_2024-05-12.gpx", "park.jpg", "lunch.jpg"})
            ASSERT_TRUE(QFile::copy(examples.filePath(QLatin1String(name)), Folder.filePath(QLatin1String(name))));
        Start(Sample);
    }
    void TearDown() override
    {
        // Form is still null when an ASSERT in SetUp returned before Start, and then there is no
        // window to close.
        if (!Form)
            return;
        // The change flag is cleared first, so the close meets a diary marked as saved.
        Form->SetChange(false);
        Form->close();
        Drain();
        Form.reset();
    }
    void Start(const QString &File)
    {
        // Arguments names the diary to open, and both folders point inside the temporary folder,
        // so whatever the program writes there is removed with the test.
        TMainFormOptions options;
        options.Arguments = {File};
        options.ProgramFolder = Folder.path();
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        Form = std::make_unique<TMainForm>(options);
        Form->show();
        Drain();
    }

    // The diary as its file holds it, and the enabled kinds, which the settings hold.
    QByteArray State() const
    {
        // Each call saves to the same state.nvk, overwriting the last one, so two States compare
        // whole files byte for byte.
        const QString path = Folder.filePath(QStringLiteral("state.nvk"));
        SaveDiary(Form->Document(), path);
        QByteArray state = ReadBytes(path);
        // The enabled category codes are appended as text, each after a space; codes 3 and 7 would
        // add " 3 7", so dropping a kind changes State even though the file bytes may not change.
        for (int code : Form->Document().CategoryCodes())
            state += ' ' + QByteArray::number(code);
        return state;
    }

    QAction *Action(const char *Name) const { return Form->findChild<QAction *>(QString::fromLatin1(Name)); }
    // Every trigger is followed by Drain, so callers check the window only after that call
    // returns.
    void Run(QAction *A)
    {
        A->trigger();
        Drain();
    }
    void Run(const char *Name) { Run(Action(Name)); }
    QTreeWidget *ActList() const { return Form->findChild<QTreeWidget *>(QStringLiteral("ActListView")); }
    QTreeWidget *DayList() const { return Form->findChild<QTreeWidget *>(QStringLiteral("DayListView")); }
    QPlainTextEdit *Memo() const { return Form->findChild<QPlainTextEdit *>(QStringLiteral("DayMemo")); }
    TLinkForm *LinkForm() const { return Form->findChild<TLinkForm *>(QStringLiteral("LinkForm")); }
    TDayData *Day(int Year, int Month, int DayOfMonth) const
    {
        // Returns null when the diary has no day at that date, which the cases use to see a day
        // deleted or moved away.
        return Form->Document().DayDataList().FindDate(EncodeDate(Year, Month, DayOfMonth));
    }
    void Select(int Year, int Month, int DayOfMonth)
    {
        // A fatal ASSERT here returns only from this helper, so the calling test goes on after the
        // failure is recorded.
        Form->SelectDay(EncodeDate(Year, Month, DayOfMonth));
        Drain();
        ASSERT_NE(Form->ActiveDayData(), nullptr);
    }
    // Selects the action row with this title alone.
    void SelectAct(const QString &Title)
    {
        // Rows are matched on column 0, and the first match wins; the selection is cleared before
        // the row is marked, so commands that act on the selection see this action alone.
        for (int i = 0; i < ActList()->topLevelItemCount(); ++i)
            if (ActList()->topLevelItem(i)->text(0) == Title) {
                ActList()->clearSelection();
                ActList()->setCurrentItem(ActList()->topLevelItem(i));
                ActList()->topLevelItem(i)->setSelected(true);
                Drain();
                return;
            }
        // FAIL returns from this helper only; the test carries on with whatever was selected
        // before.
        FAIL() << "no action " << Title.toStdString();
    }
    TActData *ParkRun() const
    {
        // Searches the 2024-05-12 day by the run's title and returns null once that action has
        // been deleted or moved away.
        for (TActData *act : *Day(2024, 5, 12)->ActDataList())
            if (act->Title() == QStringLiteral("公園の周回コース"))
                return act;
        return nullptr;
    }
    // The park run's day and action selected, its links in the link window.
    void ShowParkRunLinks()
    {
        Select(2024, 5, 12);
        SelectAct(QStringLiteral("公園の周回コース"));
        // LinkFormAction runs only while the link window is hidden, so a second call in the same
        // test does not trigger it again.
        if (!LinkForm()->isVisible())
            Run("LinkFormAction");
        ASSERT_TRUE(LinkForm()->isVisible());
        // Compares the list pointers: the link window must show the park run's own link list, not
        // a copy of it.
        ASSERT_EQ(LinkForm()->LinkDataList(), ParkRun()->LinkDataList());
    }
    TLinkData *FileLink(const QString &Name) const
    {
        // Looks up the diary's file links by title, so a link renamed by a path replacement or
        // removed from every action is no longer found.
        for (TLinkData *link : Form->Document().FileList())
            if (link->Title() == Name)
                return link;
        return nullptr;
    }
    // Undo label first, redo label second; with an empty history both show their plain texts with
    // no step name.
    QStringList UndoTexts() const { return {Action("UndoAction")->text(), Action("RedoAction")->text()}; }

    // Dialog answers are queued before the command that opens the dialogs, in the order those
    // dialogs come up.
    TDialogAnswers Answers;
    QTemporaryDir Folder;
    QString Sample;
    // Declared after Folder, so it is destroyed before the temporary directory is removed;
    // TearDown usually resets it earlier.
    std::unique_ptr<TMainForm> Form;
};

// One change for RunCases: Name labels failures through SCOPED_TRACE, Text is the step name
// expected in the undo and redo labels, and Change performs it through the fixture.
struct TChangeCase
{
    const char *Name;
    QString Text; // what the Edit menu calls the step
    std::function<void(TMainFormUndoTest &)> Change;
};

class TMainFormUndoCasesTest : public TMainFormUndoTest
{
public:
    // Each change goes through the window's own commands, one after the other on the same diary.
    void RunCases(const QList<TChangeCase> &Cases)
    {
        // Cases run in list order on one diary and build on each other: a case may act on what an
        // earlier one added, such as an action or a linked file.
        for (const TChangeCase &c : Cases) {
            SCOPED_TRACE(c.Name);
            // Marking the start as saved is what makes each undo below return to an unchanged
            // diary.
            Form->SetChange(false);
            const QByteArray before = State();
            c.Change(*this);
            Drain();
            Answers.Verify();
            const QByteArray after = State();
            // ASSERT rather than EXPECT, because the later cases depend on this change having
            // happened.
            ASSERT_NE(after, before) << "the change changed nothing";
            EXPECT_TRUE(Form->IsChange());
            // The step's Text is placed inside the undo label before its &U mnemonic.
            EXPECT_EQ(Action("UndoAction")->text(), QStringLiteral("元に戻す: %1(&U)").arg(c.Text));
            // Two rounds check that a step can be undone again after being redone; each round ends
            // on redo, so the next case starts from the changed diary.
            for (int round = 0; round < 2; ++round) {
                Run("UndoAction");
                EXPECT_EQ(State(), before);
                // Back at what was saved: nothing to save.
                EXPECT_FALSE(Form->IsChange());
                EXPECT_EQ(Action("RedoAction")->text(), QStringLiteral("やり直し: %1(&R)").arg(c.Text));
                Run("RedoAction");
                EXPECT_EQ(State(), after);
                EXPECT_TRUE(Form->IsChange());
            }
            Answers.Verify();
        }
    }
};

TEST_F(TMainFormUndoCasesTest, DaysActionsAndTheMemoComeBackAsTheyWere)
{
    RunCases({
        {"add a day", QStringLiteral("日追加"),
         [](TMainFormUndoTest &t) {
             // The answer is queued before the command, since the date dialog opens while the
             // command is running.
             t.Answers.Add(ChooseDayInCalendar(EncodeDate(2024, 6, 15)));
             t.Run("AddDayAction");
             EXPECT_NE(t.Day(2024, 6, 15), nullptr);
         }},
        {"delete a day, after the question", QStringLiteral("日削除"),
         [](TMainFormUndoTest &t) {
             t.Select(2024, 3, 1);
             t.Answers.Add(Click(QStringLiteral("OK")));
             t.Run("DeleteDayAction");
             // QList::value gives an empty string when no question was asked, so a missing
             // question fails the comparison instead of reading past the list.
             EXPECT_EQ(t.Answers.Texts.value(0), QStringLiteral("2024/03/01 削除してもよろしいですか？"));
             EXPECT_EQ(t.Day(2024, 3, 1), nullptr);
         }},
        {"move a day to another date", QStringLiteral("日付変更"),
         [](TMainFormUndoTest &t) {
             t.Select(2024, 5, 31);
             t.Answers.Add(ChooseDayInCalendar(EncodeDate(2024, 6, 2)));
             // The date change is reached by double-clicking the date label, not through a menu
             // action.
             QTest::mouseDClick(t.Form->findChild<QLabel *>(QStringLiteral("DateLabel")), Qt::LeftButton);
             Drain();
             // Only the old date is checked here; the new date is checked by the State comparison
             // in RunCases.
             EXPECT_EQ(t.Day(2024, 5, 31), nullptr);
         }},
        {"add an action", QStringLiteral("アクション追加"),
         [](TMainFormUndoTest &t) {
             t.Select(2024, 5, 18);
             auto *combo = t.Form->findChild<QComboBox *>(QStringLiteral("CategoryCombo"));
             // The kind chosen in the combo before AddActAction decides the kind of the new
             // action.
             combo->setCurrentIndex(combo->findText(QStringLiteral("体重")));
             // This title is what the next two cases look for, edit and then move.
             t.Answers.Add(TypeIntoRecord(QStringLiteral("夕方の体重"), QStringLiteral("64.2")));
             t.Run("AddActAction");
         }},
        {"edit an action", QStringLiteral("アクション編集"),
         [](TMainFormUndoTest &t) {
             t.Select(2024, 5, 18);
             t.SelectAct(QStringLiteral("夕方の体重"));
             t.Answers.Add(TypeIntoRecord(QStringLiteral("夜の体重"), QStringLiteral("64.0")));
             t.Run("EditActAction");
         }},
        {"move an action within its day", QStringLiteral("アクションの移動"),
         [](TMainFormUndoTest &t) {
             t.Select(2024, 5, 18);
             // Moves the last row to the top; at least two rows are needed, because with one row
             // the last index is 0 and nothing would move.
             ASSERT_GE(t.ActList()->topLevelItemCount(), 2);
             t.Form->MoveActionRow(t.ActList()->topLevelItemCount() - 1, 0);
         }},
        {"drag actions to another day", QStringLiteral("アクションを別の日へ移動"),
         [](TMainFormUndoTest &t) {
             t.Select(2024, 5, 18);
             // The action renamed by the previous case goes to the park run's day.
             t.SelectAct(QStringLiteral("夜の体重"));
             t.Form->MoveSelectedActionsToDay(t.Day(2024, 5, 12));
         }},
        {"delete actions, without a question", QStringLiteral("アクション削除"),
         [](TMainFormUndoTest &t) {
             t.Select(2024, 5, 12);
             t.SelectAct(QStringLiteral("公園の周回コース"));
             // The list needs the focus so that the Delete key goes to it; no answer is queued, so
             // any question dialog would find none.
             t.ActList()->setFocus();
             QTest::keyClick(t.ActList(), Qt::Key_Delete);
             Drain();
             EXPECT_EQ(t.ParkRun(), nullptr);
         }},
        {"type in the memo", QStringLiteral("メモ入力"),
         [](TMainFormUndoTest &t) {
             t.Select(2024, 5, 18);
             t.Memo()->setFocus();
             // The cursor is moved to the end, so the typed text is added after the day's existing
             // memo.
             t.Memo()->moveCursor(QTextCursor::End);
             QTest::keyClicks(t.Memo(), QStringLiteral(" 10km"));
         }},
        {"paste a route", QStringLiteral("経路の貼り付け"),
         [](TMainFormUndoTest &t) {
             // A route file that cannot be opened stops the case before anything is pasted.
             QFile file(TestDataPath(QStringLiteral("route_two_changes.txt")));
             ASSERT_TRUE(file.open(QIODevice::ReadOnly));
             t.Form->PasteRouteText(QString::fromUtf8(file.readAll()));
         }},
    });
}

TEST_F(TMainFormUndoCasesTest, LinksComeBackAsTheyWere)
{
    RunCases({
        {"narrow a track to a route range", QStringLiteral("アクション編集"),
         [](TMainFormUndoTest &t) {
             t.Select(2024, 5, 12);
             t.SelectAct(QStringLiteral("公園の周回コース"));
             TLinkData *track = t.FileLink(QStringLiteral("run_2024-05-12.gpx"));
             // The first answer fills the action dialog, whose SetRouteRange call opens the range
             // dialog; that dialog is answered by the second answer before this lambda clicks OK.
             t.Answers.Add([track](QWidget *w) {
                 qobject_cast<TRecordDialog *>(w)->SetRouteRange(track);
                 Click(QStringLiteral("OK"))(w);
             });
             t.Answers.Add([](QWidget *w) {
                 auto *range = qobject_cast<TGpsRoutePosDialog *>(w);
                 ASSERT_NE(range, nullptr);
                 // The checkbox switches the range on; the range runs from 6:33 to 6:39 on the
                 // track's own day.
                 range->CheckBox()->setChecked(true);
                 range->StartDatePicker()->setDate(QDate(2024, 5, 12));
                 range->StartTimePicker()->setTime(QTime(6, 33));
                 range->EndDatePicker()->setDate(QDate(2024, 5, 12));
                 range->EndTimePicker()->setTime(QTime(6, 39));
                 Click(QStringLiteral("OK"))(w);
             });
             t.Run("EditActAction");
             // A start position other than zero shows that the range was applied to the track
             // link, which the static_cast treats as a GPS file link.
             EXPECT_NE(static_cast<TGpsFileLink *>(track)->StartPos(), 0.0);
         }},
        {"add a file to an action in its dialog", QStringLiteral("アクション編集"),
         [](TMainFormUndoTest &t) {
             t.Select(2024, 5, 12);
             t.SelectAct(QStringLiteral("公園の周回コース"));
             // A copy under a new name, so the added link has a file and title of its own to
             // search for.
             const QString extra = t.Folder.filePath(QStringLiteral("extra.jpg"));
             ASSERT_TRUE(QFile::copy(t.Folder.filePath(QStringLiteral("lunch.jpg")), extra));
             // AddFileAction opens the file chooser while it runs; the queued ChooseFile answer
             // handles it, and OK is clicked on the action dialog only after the trigger returns.
             t.Answers.Add([](QWidget *w) {
                 w->findChild<QAction *>(QStringLiteral("AddFileAction"))->trigger();
                 Click(QStringLiteral("OK"))(w);
             });
             t.Answers.Add(ChooseFile(extra));
             t.Run("EditActAction");
             EXPECT_NE(t.FileLink(QStringLiteral("extra.jpg")), nullptr);
         }},
        {"take a file out in the action dialog", QStringLiteral("アクション編集"),
         [](TMainFormUndoTest &t) {
             t.Select(2024, 5, 12);
             t.SelectAct(QStringLiteral("公園の周回コース"));
             t.Answers.Add([](QWidget *w) {
                 auto *links = w->findChild<QTreeWidget *>(QStringLiteral("ListView"));
                 ASSERT_NE(links, nullptr);
                 // The row must be the extra.jpg that the previous case added to this action.
                 const QList<QTreeWidgetItem *> rows = links->findItems(QStringLiteral("extra.jpg"), Qt::MatchExactly);
                 ASSERT_EQ(rows.size(), 1);
                 links->clearSelection();
                 rows.first()->setSelected(true);
                 // ToolButton2 takes the selected link rows out of the action.
                 w->findChild<QAction *>(QStringLiteral("ToolButton2"))->trigger();
                 Click(QStringLiteral("OK"))(w);
             });
             t.Run("EditActAction");
             // No action uses it any more: it leaves the diary's files, kept by the history.
             EXPECT_EQ(t.FileLink(QStringLiteral("extra.jpg")), nullptr);
         }},
        {"turn a picture", QStringLiteral("リンクの回転"),
         [](TMainFormUndoTest &t) {
             t.ShowParkRunLinks();
             t.LinkForm()->SelectLink(t.FileLink(QStringLiteral("park.jpg")));
             t.Run(t.LinkForm()->findChild<QAction *>(QStringLiteral("TurnRightAction")));
         }},
        {"order the links", QStringLiteral("リンクの並べ替え"),
         [](TMainFormUndoTest &t) {
             t.ShowParkRunLinks();
             t.LinkForm()->SelectLink(t.FileLink(QStringLiteral("park.jpg")));
             // After UpAction the photo heads the list, so it must have stood below the first link
             // before.
             t.Run(t.LinkForm()->findChild<QAction *>(QStringLiteral("UpAction")));
             EXPECT_EQ(t.ParkRun()->LinkDataList()->Get(0), t.FileLink(QStringLiteral("park.jpg")));
         }},
        {"take a link out of the action", QStringLiteral("リンクの削除"),
         [](TMainFormUndoTest &t) {
             t.ShowParkRunLinks();
             t.LinkForm()->SelectLink(t.FileLink(QStringLiteral("run_2024-05-12.gpx")));
             // The deletion asks a question, answered with OK; one of the run's two links is left.
             t.Answers.Add(Click(QStringLiteral("OK")));
             t.Run(t.LinkForm()->findChild<QAction *>(QStringLiteral("DeleteAction")));
             EXPECT_EQ(t.ParkRun()->LinkDataList()->Count(), 1);
         }},
        {"replace a part of the paths", QStringLiteral("ファイルリンクパス名置換"),
         [](TMainFormUndoTest &t) {
             t.Answers.Add([](QWidget *w) {
                 // Every path holding "park" gets "garden" in its place, so the photo's link no
                 // longer goes by park.jpg.
                 w->findChild<QLineEdit *>(QStringLiteral("SourceEdit"))->setText(QStringLiteral("park"));
                 w->findChild<QLineEdit *>(QStringLiteral("DestEdit"))->setText(QStringLiteral("garden"));
                 Click(QStringLiteral("OK"))(w);
             });
             // The question with the count, then the summary.
             t.Answers.Add(Click(QStringLiteral("OK")));
             t.Answers.Add(Click(QStringLiteral("OK")));
             t.Run("ReplaceLinkPathAction");
             EXPECT_EQ(t.FileLink(QStringLiteral("park.jpg")), nullptr);
         }},
        {"register dropped files", QStringLiteral("ファイル登録"),
         [](TMainFormUndoTest &t) {
             t.Answers.Add([](QWidget *w) {
                 auto *combo = w->findChild<QComboBox *>(QStringLiteral("CategoryCombo"));
                 // The drop dialog files the new links under this kind, and the unchecked box
                 // leaves them out of a single shared action.
                 combo->setCurrentIndex(combo->findText(QStringLiteral("ファイル")));
                 w->findChild<QCheckBox *>(QStringLiteral("OneActCheck"))->setChecked(false);
                 Click(QStringLiteral("OK"))(w);
             });
             t.Answers.Add(Click(QStringLiteral("OK"))); // the summary
             const int files = t.Form->Document().FileList().Count();
             const QString photo = t.Folder.filePath(QStringLiteral("new_photo.jpg"));
             ASSERT_TRUE(QFile::copy(t.Folder.filePath(QStringLiteral("lunch.jpg")), photo));
             // The two paths are registered as if dropped: a jpg copied into the folder and a gpx
             // from the test data, so the file list grows by two.
             t.Form->RegisterDroppedFiles({photo, TestDataPath(QStringLiteral("gps/three_points.gpx"))});
             Drain();
             EXPECT_EQ(t.Form->Document().FileList().Count(), files + 2);
         }},
    });
}

TEST_F(TMainFormUndoCasesTest, TheCategoryThingAndPersonListsComeBackAsTheyWere)
{
    RunCases({
        {"drop a kind from the category list", QStringLiteral("カテゴリ設定"),
         [](TMainFormUndoTest &t) {
             t.Answers.Add([](QWidget *w) {
                 // Removing this kind takes its code out of CategoryCodes, which State appends, so
                 // the change shows even where the file bytes would not.
                 RunListCommand(w, QStringLiteral("体重"), "DeleteBtn");
                 Click(QStringLiteral("OK"))(w);
             });
             t.Run("CategorySettingsAction");
             EXPECT_FALSE(t.Form->Document().CategoryCodes().contains(ctWeight));
         }},
        {"change a kind's unit, which every record takes", QStringLiteral("カテゴリ設定"),
         [](TMainFormUndoTest &t) {
             // This answer opens the kind editor and returns without clicking OK; the editor opens
             // inside EditBtn and is answered by the next answer.
             t.Answers.Add([](QWidget *w) { RunListCommand(w, QStringLiteral("ジョギング"), "EditBtn"); });
             t.Answers.Add([](QWidget *w) {
                 // The unit is changed from km; the check after the cases expects km back once the
                 // step is undone.
                 w->findChild<QLineEdit *>(QStringLiteral("Tani1Edit"))->setText(QStringLiteral("キロ"));
                 Click(QStringLiteral("OK"))(w);
             });
             t.Answers.Add(Click(QStringLiteral("OK")));
             t.Run("CategorySettingsAction");
         }},
        {"add a thing", QStringLiteral("物リスト設定"),
         [](TMainFormUndoTest &t) {
             t.Answers.Add([](QWidget *w) {
                 // AddBtn opens the name dialog, answered by the next answer, before OK closes the
                 // thing list.
                 w->findChild<QAction *>(QStringLiteral("AddBtn"))->trigger();
                 Click(QStringLiteral("OK"))(w);
             });
             t.Answers.Add([](QWidget *w) {
                 w->findChild<QLineEdit *>(QStringLiteral("NameEdit"))->setText(QStringLiteral("傘"));
                 Click(QStringLiteral("OK"))(w);
             });
             t.Run("ThingListAction");
             // The sample holds no things, so the one added here is the only item offered by the
             // next case.
             ASSERT_EQ(t.Form->Document().ThingList().Count(), 1);
         }},
        {"link the thing to an action", QStringLiteral("アクション編集"),
         [](TMainFormUndoTest &t) {
             t.Select(2024, 5, 12);
             t.SelectAct(QStringLiteral("公園の周回コース"));
             t.Answers.Add([](QWidget *w) {
                 // The thing picker opens inside AddThingAction; its only item is selected, which
                 // makes the run's links its two files plus the thing.
                 w->findChild<QAction *>(QStringLiteral("AddThingAction"))->trigger();
                 Click(QStringLiteral("OK"))(w);
             });
             t.Answers.Add([](QWidget *w) {
                 auto *list = w->findChild<QListWidget *>(QStringLiteral("ListBox"));
                 ASSERT_EQ(list->count(), 1);
                 list->item(0)->setSelected(true);
                 Click(QStringLiteral("OK"))(w);
             });
             t.Run("EditActAction");
             EXPECT_EQ(t.ParkRun()->LinkDataList()->Count(), 3);
         }},
        {"remove a thing that an action links", QStringLiteral("物リスト設定"),
         [](TMainFormUndoTest &t) {
             t.Answers.Add([](QWidget *w) {
                 RunListCommand(w, QStringLiteral("傘"), "DeleteBtn");
                 Click(QStringLiteral("OK"))(w);
             });
             // Removing a thing that an action links also takes that link off the action, from
             // three back to two, and one undo must bring both back.
             t.Run("ThingListAction");
             EXPECT_EQ(t.Form->Document().ThingList().Count(), 0);
             EXPECT_EQ(t.ParkRun()->LinkDataList()->Count(), 2);
         }},
        {"add a person", QStringLiteral("人リスト設定"),
         [](TMainFormUndoTest &t) {
             t.Answers.Add([](QWidget *w) {
                 w->findChild<QAction *>(QStringLiteral("AddBtn"))->trigger();
                 Click(QStringLiteral("OK"))(w);
             });
             t.Answers.Add([](QWidget *w) {
                 w->findChild<QLineEdit *>(QStringLiteral("LastNameEdit"))->setText(QStringLiteral("山田"));
                 Click(QStringLiteral("OK"))(w);
             });
             t.Run("PersonListAction");
             EXPECT_EQ(t.Form->Document().PersonList().Count(), 1);
         }},
    });
    // The kind dropped and brought back is offered again.
    auto *combo = Form->findChild<QComboBox *>(QStringLiteral("CategoryCombo"));
    // Six undos step back over all six cases, past the change of unit and the removal of the kind.
    for (int i = 0; i < 6; ++i)
        Run("UndoAction");
    EXPECT_NE(combo->findText(QStringLiteral("体重")), -1);
    EXPECT_EQ(Form->Document().CategoryInfo(ctJogging)->Tani.value(1), QStringLiteral("km"));
}

TEST_F(TMainFormUndoTest, TheMemoUndoesInStepsOfTyping)
{
    Select(2024, 5, 18);
    TDayData *day = Form->ActiveDayData();
    const QStringList original = day->Memo();
    Memo()->setFocus();
    Memo()->moveCursor(QTextCursor::End);
    QUndoStack *history = Form->UndoStack();
    // Steps are counted from here, since selecting a day or moving the cursor may already have
    // left steps.
    const int start = history->count();

    // Typing runs into one step; a new line ends it.
    QTest::keyClicks(Memo(), QStringLiteral("abc"));
    // Two runs of typing with no new line, pause or change of focus between them join into a
    // single step.
    QTest::keyClicks(Memo(), QStringLiteral(" def"));
    EXPECT_EQ(history->count(), start + 1);
    // The Return ends the first step and stays in it: after three undos below, the text still ends
    // in "abc def\n".
    QTest::keyClick(Memo(), Qt::Key_Return);
    QTest::keyClicks(Memo(), QStringLiteral("ghi"));
    EXPECT_EQ(history->count(), start + 2);
    // The day follows every key, and so does its line in the day list.
    EXPECT_EQ(day->Memo().last(), QStringLiteral("ghi"));
    // Leaving the memo ends a step too.
    DayList()->setFocus();
    Memo()->setFocus();
    QTest::keyClicks(Memo(), QStringLiteral("j"));
    EXPECT_EQ(history->count(), start + 3);
    // And so does a pause.
    auto *pause = Form->findChild<QTimer *>(QStringLiteral("MemoPauseTimer"));
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->isActive());
    // Waits up to 30 seconds for the pause timer to run out; the "k" typed after that starts a
    // fourth step.
    EXPECT_TRUE(QTest::qWaitFor([pause] { return !pause->isActive(); }, 30000));
    QTest::keyClicks(Memo(), QStringLiteral("k"));
    EXPECT_EQ(history->count(), start + 4);

    const QString typed = Memo()->toPlainText();
    Run("UndoAction");
    // The last step holds the single "k", so one undo removes exactly one character.
    EXPECT_EQ(Memo()->toPlainText(), typed.chopped(1));
    Run("UndoAction");
    Run("UndoAction");
    EXPECT_TRUE(Memo()->toPlainText().endsWith(QStringLiteral("abc def\n")));
    // After an undo the cursor is put at the end of the memo text.
    EXPECT_EQ(Memo()->textCursor().position(), Memo()->toPlainText().size());
    Run("UndoAction");
    EXPECT_EQ(day->Memo(), original);
    EXPECT_EQ(Memo()->toPlainText(), original.join(QLatin1Char('\n')));
    // Column 1 of the current day row shows the first line of the day's memo.
    EXPECT_EQ(DayList()->currentItem()->text(1), original.value(0));
    for (int i = 0; i < 4; ++i)
        Run("RedoAction");
    EXPECT_EQ(Memo()->toPlainText(), typed);

    // A step undone while another day is shown brings that day back into view.
    Select(2024, 5, 31);
    // The undo switches the view back to the 2024-05-18 day instead of changing a memo that is not
    // shown.
    Run("UndoAction");
    EXPECT_EQ(Form->ActiveDayData(), day);
    EXPECT_EQ(Memo()->toPlainText(), typed.chopped(1));
}

TEST_F(TMainFormUndoTest, CtrlZInTheMemoUndoesTheDiaryNotJustTheEditor)
{
    // The window must be active for the Ctrl shortcuts to reach it.
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Select(2024, 5, 18);
    TDayData *day = Form->ActiveDayData();
    const QStringList original = day->Memo();
    Memo()->setFocus();
    Memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo(), QStringLiteral(" xyz"));
    ASSERT_NE(day->Memo(), original);
    // Ctrl+Z is pressed inside the memo, yet the day's memo and the change flag go back too, not
    // only the editor's own text.
    QTest::keyClick(Memo(), Qt::Key_Z, Qt::ControlModifier);
    Drain();
    EXPECT_EQ(day->Memo(), original);
    EXPECT_EQ(Memo()->toPlainText(), original.join(QLatin1Char('\n')));
    EXPECT_FALSE(Form->IsChange());
    // Both redo keys.
    QTest::keyClick(Memo(), Qt::Key_Y, Qt::ControlModifier);
    Drain();
    EXPECT_TRUE(Memo()->toPlainText().endsWith(QStringLiteral(" xyz")));
    QTest::keyClick(Memo(), Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z redoes as well as Ctrl+Y: the step undone by the Ctrl+Z just before comes back.
    QTest::keyClick(Memo(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Drain();
    // The lines are joined with nothing between them, since " xyz" went onto the last line.
    EXPECT_TRUE(day->Memo().join(QString()).endsWith(QStringLiteral(" xyz")));
}

TEST_F(TMainFormUndoTest, ADeletedActionComesBackWithItsLinksAndTheirViewFiles)
{
    // The photo has a thumbnail the program made.
    auto *photo = static_cast<TImageFileLink *>(FileLink(QStringLiteral("park.jpg")));
    ASSERT_FALSE(ViewFileFolder().isEmpty());
    ASSERT_TRUE(QDir().mkpath(ViewFileFolder()));
    // The thumbnail is a copy of another photo placed in the view folder under this fixed name.
    const QString thumbnail = QDir(ViewFileFolder()).filePath(QStringLiteral("0123456789ABCDEF0123456789ABCDEF.jpg"));
    ASSERT_TRUE(QFile::copy(Folder.filePath(QStringLiteral("lunch.jpg")), thumbnail));
    photo->SetViewFileName(thumbnail);
    // Cleared after the thumbnail is set, so that link change counts as saved and is part of
    // before.
    Form->SetChange(false);
    const QByteArray before = State();

    Select(2024, 5, 12);
    SelectAct(QStringLiteral("公園の周回コース"));
    TActData *run = ParkRun();
    Run("DeleteActAction");
    // No answer was queued, so an empty Texts list shows that no question was asked.
    EXPECT_TRUE(Answers.Texts.isEmpty()) << "no question";
    EXPECT_EQ(ParkRun(), nullptr);
    // The link forgets its thumbnail, as a deleted action's links do, but the file stays while
    // the deletion can be undone.
    EXPECT_TRUE(photo->ViewFileName().isEmpty());
    EXPECT_TRUE(QFile::exists(thumbnail));

    Run("UndoAction");
    EXPECT_EQ(State(), before);
    // Pointer identity: undo restores the same action object, not a rebuilt copy.
    EXPECT_EQ(ParkRun(), run) << "the same action comes back";
    ASSERT_EQ(run->LinkDataList()->Count(), 2);
    // The photo is back in its old place as the second of the run's two links.
    EXPECT_EQ(run->LinkDataList()->Get(1), photo);
    EXPECT_EQ(photo->ViewFileName(), thumbnail);
    // The day and the action are shown selected, with the action's links.
    EXPECT_EQ(Form->ActiveDayData(), Day(2024, 5, 12));
    ASSERT_EQ(ActList()->selectedItems().size(), 1);
    EXPECT_EQ(ActList()->selectedItems().first()->text(0), QStringLiteral("公園の周回コース"));

    // Once the deletion is for good, the thumbnail goes.
    Run("RedoAction");
    EXPECT_TRUE(QFile::exists(thumbnail));
    Form->SetChange(false);
    // With the change flag cleared, New leaves the diary and its history behind; the thumbnail
    // held for the deletion is then deleted.
    Run("FileNewAction");
    EXPECT_FALSE(QFile::exists(thumbnail));
}

TEST_F(TMainFormUndoTest, SavingKeepsTheHistoryAndOpeningAnotherDiaryClearsIt)
{
    Select(2024, 5, 31);
    // The first action of the day is chosen by the title its row shows.
    SelectAct(ActList()->topLevelItem(0)->text(0));
    Run("DeleteActAction");
    const QByteArray afterDelete = State();
    Run("FileSaveAction");
    EXPECT_FALSE(Form->IsChange());
    // Saving leaves the history in place: the deletion can still be undone.
    EXPECT_TRUE(Action("UndoAction")->isEnabled());

    // Undoing past the save is a change; redoing back to it is none.
    Run("UndoAction");
    EXPECT_TRUE(Form->IsChange());
    Run("RedoAction");
    EXPECT_FALSE(Form->IsChange());
    EXPECT_EQ(State(), afterDelete);

    // A change that the history does not hold (the layout) stays a change whatever is undone.
    Run("UndoAction");
    // Marks a change that the history does not hold, so redoing back to the saved step does not
    // clear it.
    Form->SetChange(true);
    Run("RedoAction");
    EXPECT_TRUE(Form->IsChange());
    Form->SetChange(false);

    // Another diary: nothing of the first one can be undone there.
    const QString other = Folder.filePath(QStringLiteral("other.nvk"));
    ASSERT_TRUE(QFile::copy(SampleDiaryPath(), other));
    // The second diary is another copy of the sample, so only the history can tell the two diaries
    // apart.
    ASSERT_TRUE(Form->OpenDiaryFile(other));
    EXPECT_FALSE(Action("UndoAction")->isEnabled());
    EXPECT_FALSE(Action("RedoAction")->isEnabled());
    EXPECT_EQ(Form->UndoStack()->count(), 0);
    EXPECT_EQ(UndoTexts(), (QStringList{"元に戻す(&U)", "やり直し(&R)"}));

    // A diary that cannot be opened leaves the history of the open one.
    Select(2024, 5, 31);
    Run("DeleteActAction");
    const QString broken = Folder.filePath(QStringLiteral("broken.nvk"));
    // A file holding only these few bytes cannot be read as a diary, so opening it throws.
    WriteBytes(broken, "<nuvik");
    EXPECT_ANY_THROW(Form->OpenDiaryFile(broken));
    // The delete done on the second diary can still be undone after the failed open.
    EXPECT_TRUE(Action("UndoAction")->isEnabled());
}

TEST_F(TMainFormUndoTest, UndoingBackToTheSavedDiaryDropsTheRecoveryCopy)
{
    Select(2024, 5, 18);
    Memo()->setFocus();
    QTest::keyClicks(Memo(), QStringLiteral("x"));
    // Writing the recovery copy only succeeds while the diary has unsaved changes; the typed "x"
    // gives it one.
    ASSERT_TRUE(Form->WriteRecoveryCopy());
    ASSERT_TRUE(QFile::exists(Form->RecoveryCopyFileName()));
    Run("UndoAction");
    EXPECT_FALSE(Form->IsChange());
    // One undo returns to the saved diary, and the recovery copy is deleted with it.
    EXPECT_FALSE(QFile::exists(Form->RecoveryCopyFileName()));
}

// The Edit menu after an action was deleted, for the README. Runs only when
// NUVIK_SCREENSHOT_DIR names a folder for the picture.
TEST_F(TMainFormUndoTest, PictureOfTheEditMenu)
{
    const QString pictures = qEnvironmentVariable("NUVIK_SCREENSHOT_DIR");
    // Without the variable the test is skipped, so ordinary runs write no picture.
    if (pictures.isEmpty())
        GTEST_SKIP() << "NUVIK_SCREENSHOT_DIR not set";
    // A fixed size gives the same layout in every picture.
    Form->resize(900, 560);
    Select(2024, 5, 31);
    SelectAct(ActList()->topLevelItem(1)->text(0));
    Run("DeleteActAction");
    DayList()->scrollToItem(DayList()->currentItem());
    auto *menu = Form->findChild<QMenu *>(QStringLiteral("EditMenu"));
    // The menu opens below its title in the menu bar, where a click would put it.
    const QRect item = Form->menuBar()->actionGeometry(menu->menuAction());
    menu->popup(Form->menuBar()->mapToGlobal(item.bottomLeft()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    Drain();
    // The window with the open menu drawn where it stands.
    QPixmap picture = Form->grab();
    QPainter painter(&picture);
    painter.drawPixmap(Form->mapFromGlobal(menu->pos()), menu->grab());
    painter.end();
    // The menu is closed before the save, so an ASSERT failure there leaves no popup open for
    // TearDown.
    menu->hide();
    ASSERT_TRUE(picture.save(QDir(pictures).filePath(QStringLiteral("edit-menu.png"))));
}

} // namespace
