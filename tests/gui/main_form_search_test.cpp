// The Search menu and registering files through the main window: a search row selects its day
// and action, files dropped on the window land on their days with each choice of the drop
// dialog, and the find dialog registers the files changed within its days.
#include "app/act_form.h"
#include "app/main_form.h"
#include "links/link_form.h"
#include "widgets/messages.h"
#include "dialog_answers.h"
#include "media/exif_builder.h"
#include "media/gps_file.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/child_window_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_data.h"
#include "model/record_data.h"
#include "model/shown_text.h"
#include "sample_diary.h"
#include "settings/app_data.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>
#include <memory>

namespace {

using E = TExifEntry;

// Builds a JPEG whose Exif data is one pointer entry leading to a second block that holds the
// given ASCII text; the drop test passes "2015:03:14 10:20:30" and later expects shot.jpg on
// 2015/03/14 at 10:20, so this text is what the window reads as the photo's time.
QByteArray Photo(const QByteArray &shot)
{
    return BuildJpeg(BuildTiff({TExifIfd{E::Pointer(34665, 1)}, TExifIfd{E::Ascii(36867, shot)}}, false));
}

// The track points are written in UTC. With the fixture's time zone of nine hours east, the first
// point at 01:02:03Z becomes 10:02 local, which is the time the drop test expects for run.gpx when
// track dates are used.
QByteArray Gpx()
{
    return "<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>"
           "<trkpt lat=\"35.00\" lon=\"139\"><time>2015-03-14T01:02:03Z</time></trkpt>"
           "<trkpt lat=\"35.01\" lon=\"139\"><time>2015-03-14T01:30:00Z</time></trkpt>"
           "<trkpt lat=\"35.02\" lon=\"139\"><time>2015-03-14T02:15:00Z</time></trkpt>"
           "</trkseg></trk></gpx>";
}

// An answer that works on the dialog's controls, then presses OK.
template <typename T>
TDialogAnswers::TAnswer Fill(std::function<void(T &)> Set)
{
    // The answer is a callable run on whatever dialog comes up, so the type check has to happen at
    // run time rather than when the answer is queued.
    return [Set](QWidget *w) {
        auto *dialog = qobject_cast<T *>(w);
        // If the dialog is not a T, the failure is recorded and the dialog is rejected. Without
        // that, a modal dialog would be left open with nothing to answer it, and the test would
        // hang instead of failing.
        if (!dialog) {
            ADD_FAILURE() << "unexpected dialog " << w->windowTitle().toStdString();
            RejectDialog()(w);
            return;
        }
        // The caller's setter runs before OK, so every control it changes is already in place when
        // the dialog accepts.
        Set(*dialog);
        Click(QStringLiteral("OK"))(w);
    };
}

// Each test builds its own main window on top of a temporary folder. Dialogs are answered in order
// from Answers, and Form is released in TearDown, so a test may stop at any point.
class MainFormSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        // The GPS time zone is fixed at UTC+9 and "now" is fixed at 2024-06-01 12:00. That makes
        // track times and the "today" drop choice come out the same on every machine; the today
        // case expects 2024/06/01.
        TGpsFile::SetTimeZone(QTimeZone(9 * 3600));
        SetFixedNow(At(2024, 6, 1, 12, 0, 0));
    }
    void TearDown() override
    {
        // A test may end before or without starting a window, so the clean-up only runs when one
        // exists.
        if (Form) {
            // The changed flag is cleared first, so closing the window has no unsaved work to
            // handle.
            Form->SetChange(false);
            Form->close();
            Drain();
            Form.reset();
        }
        // Both global settings from SetUp are undone here, so they do not leak into other test
        // suites in the same run.
        TGpsFile::ResetTimeZone();
        SetFixedNow(0);
    }

    // The program and settings folders sit under the temporary folder. The drop test deletes them
    // between its cases so that each new window starts from nothing.
    TMainForm &Start(const QStringList &Args = {})
    {
        TMainFormOptions options;
        options.Arguments = Args;
        options.ProgramFolder = Folder.filePath(QStringLiteral("program"));
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        Form = std::make_unique<TMainForm>(options);
        Form->show();
        Drain();
        return *Form;
    }
    // Actions are found by object name, so a renamed action makes this return null and the calling
    // test crash on use rather than fail quietly.
    QAction *Action(const char *Name) const { return Form->findChild<QAction *>(QString::fromLatin1(Name)); }
    QTreeWidget *ActList() const { return Form->findChild<QTreeWidget *>(QStringLiteral("ActListView")); }

    // Runs a Search command and gives back its window, which stays open beside the main window.
    template <typename T>
    T *OpenSearch(const char *Command)
    {
        // Searching runs after the event loop has been drained, because the window shown by the
        // command may only appear once queued events run.
        Action(Command)->trigger();
        Drain();
        T *found = nullptr;
        // findChildren also returns subclasses of T. A visible window is taken at first, but a
        // later visible window whose dynamic type is exactly T replaces it, so the exact type wins
        // over a derived form.
        for (T *form : Form->findChildren<T *>())
            if (form->isVisible() && (!found || typeid(*form) == typeid(T)))
                found = form;
        // EXPECT rather than ASSERT is used here, because an ASSERT cannot return a value from
        // this helper. Callers check the pointer again themselves.
        EXPECT_NE(found, nullptr) << Command;
        return found;
    }
    static void ClickRow(QTreeWidget *List, int Row)
    {
        QTreeWidgetItem *item = List->topLevelItem(Row);
        // The ASSERT only leaves this helper; the calling test carries on after it.
        ASSERT_NE(item, nullptr);
        // The click lands on the centre of the row's rectangle in viewport coordinates, so it goes
        // through the list's own mouse handling just as a user's click would.
        QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualItemRect(item).center());
        Drain();
    }
    static QStringList Titles(QTreeWidget *List, int Column)
    {
        QStringList titles;
        // Only top-level rows are read. Column 2 is the title column in the search windows' lists.
        for (int i = 0; i < List->topLevelItemCount(); ++i)
            titles << List->topLevelItem(i)->text(Column);
        return titles;
    }

    QString Write(const QString &Name, const QByteArray &Bytes, TDateTime Changed)
    {
        // Every test file goes under files/ in the temporary folder. The find-dialog test searches
        // that folder as its root.
        const QString path = Folder.filePath(QStringLiteral("files/") + Name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteBytes(path, Bytes);
        QFile file(path);
        // The file is opened only so its modification time can be set. It closes when it goes out
        // of scope, after the time is written.
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        // The modification time is what the drop dialog and the find dialog fall back on. In the
        // drop test, 2020-01-02 03:04:05 shows as 2020/01/02 03:04.
        EXPECT_TRUE(file.setFileTime(DateTimeToQDateTime(Changed), QFileDevice::FileModificationTime));
        return path;
    }
    QString Copy(const QString &Fixture, const QString &Name, TDateTime Changed)
    {
        // The fixture's bytes are copied unchanged; only the name and modification time are new.
        QFile in(TestDataPath(Fixture));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return Write(Name, in.readAll(), Changed);
    }

    void DropFiles(const QStringList &Paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &path : Paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        const QPoint at = Form->rect().center();
        // The drag-enter event has to be accepted before a drop is sent, as a real drag would do.
        // The check shows that the window accepts URL data.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form.get(), &enter);
        EXPECT_TRUE(enter.isAccepted()) << "the window takes dropped files";
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The events are sent directly, so the drop handler runs before sendEvent returns. Any
        // dialogs it opens are answered from Answers as they appear.
        QApplication::sendEvent(Form.get(), &drop);
        // Until the dialogs queued for the drop were answered, however busy the machine.
        static_cast<void>(QTest::qWaitFor([this] { return Answers.Pending() == 0; }, 30000));
        Drain();
    }

    // "date time title [links]" of every action of the diary, day by day.
    QStringList Rows() const
    {
        // Days and actions come in list order, so the expected lists in the tests also fix the
        // order in which actions are placed. An example row is "2015/03/14 10:02 run.gpx
        // [run.gpx]".
        QStringList rows;
        for (const TDayData *day : Form->Document().DayDataList())
            for (const TActData *act : *day->ActDataList()) {
                QStringList links;
                for (const TLinkData *link : *act->LinkDataList())
                    links << link->Title();
                rows << day->DateStr() + QLatin1Char(' ') + act->RecordData()->TimeStr() + QLatin1Char(' ') +
                            act->Title() + QStringLiteral(" [") + links.join(QLatin1Char(',')) + QLatin1Char(']');
            }
        return rows;
    }

    TDialogAnswers Answers;
    QTemporaryDir Folder;
    std::unique_ptr<TMainForm> Form;
};

} // namespace

TEST_F(MainFormSearchTest, ASearchRowSelectsItsDayAndActionWhileTheWindowIsOpen)
{
    TMainForm &form = Start();
    Diary &diary = form.Document();
    // Each of the three days gets a jogging action and a note in the user category 日記. The search
    // for メモ should therefore match exactly the three notes.
    for (int d = 1; d <= 3; ++d) {
        TActData *act = CreateActData(ctJogging);
        act->SetTitle(QStringLiteral("ラン%1").arg(d));
        diary.AddAction(diary.FindOrAddDay(EncodeDate(2020, 1, d)), act);
        TActData *note = CreateActData(ctUserCategory);
        note->SetUserCategory(QStringLiteral("日記"));
        note->SetTitle(QStringLiteral("メモ%1").arg(d));
        // The note goes onto DayDataList().Last(), which the test takes to be the day its run has
        // just gone onto.
        diary.AddAction(diary.DayDataList().Last(), note);
    }
    // The day list is rebuilt after the diary is filled directly, and the search actions are
    // checked after that.
    form.RebuildDayList();
    ASSERT_TRUE(Action("SearchTextAction")->isEnabled());
    EXPECT_TRUE(Action("SearchCategoryAction")->isEnabled());
    EXPECT_TRUE(Action("SearchThingAction")->isEnabled());
    EXPECT_TRUE(Action("SearchPersonAction")->isEnabled());

    auto *search = OpenSearch<TActStringForm>("SearchTextAction");
    ASSERT_NE(search, nullptr);
    // Not being modal is what lets the search window stay open while the main window keeps
    // working.
    EXPECT_FALSE(search->isModal());
    search->SearchEdit()->setText(QStringLiteral("メモ"));
    QTest::keyClick(search->SearchEdit(), Qt::Key_Return);
    ASSERT_EQ(search->ListView()->topLevelItemCount(), 3);
    // Row 1 is the second note, メモ2 on 2020/01/02. The click alone should move the main window to
    // that day and select that action.
    ClickRow(search->ListView(), 1);
    const QList<TActData *> acts = Form->SelectedActions();
    EXPECT_EQ(acts.size() == 1 ? acts.first()->Title() : QString(), QStringLiteral("メモ2"));
    EXPECT_EQ(Form->ActiveDayData() ? Form->ActiveDayData()->DateStr() : QString(), QStringLiteral("2020/01/02"));
    search->close();
    Drain();
    // Closing the window stores its geometry in the application settings, so the width is no
    // longer zero.
    EXPECT_NE(form.AppData().ChildWindowInfo.ActFormWidth, 0) << "the window's place is kept";

    // The category window starts on the selected action's category.
    auto *categories = OpenSearch<TActCategoryForm>("SearchCategoryAction");
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->CategoryCombo()->currentText(), QStringLiteral("日記"));
    EXPECT_EQ(categories->ListView()->topLevelItemCount(), 3);
}

// The search windows stay open beside the main window: the main window takes keys and clicks,
// and the lists follow what changes in the diary.
TEST_F(MainFormSearchTest, SearchWindowsStayOpenAndFollowTheDiary)
{
    TMainForm &form = Start();
    Diary &diary = form.Document();
    for (int d = 1; d <= 3; ++d) {
        TActData *act = CreateActData(ctUserCategory);
        act->SetUserCategory(QStringLiteral("日記"));
        act->SetTitle(QStringLiteral("Felt good %1").arg(d));
        diary.AddAction(diary.FindOrAddDay(EncodeDate(2020, 1, d)), act);
    }
    form.RebuildDayList();
    form.activateWindow();
    // Key clicks go to the active window, so the test waits for the main window to become active
    // before pressing Ctrl+F.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 30000));

    // Ctrl+F: the window comes up ready for the text.
    QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
    Drain();
    auto *search = form.findChild<TActStringForm *>();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(search, 30000));
    // The search window has to open with the focus already in its edit box, so typing can begin
    // straight away.
    EXPECT_EQ(QApplication::focusWidget(), search->SearchEdit());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("felt"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The lower-case "felt" finds titles written as "Felt", which shows that case is ignored.
    EXPECT_EQ(Titles(search->ListView(), 2), (QStringList{"Felt good 1", "Felt good 2", "Felt good 3"}))
        << "letter case does not count";
    // Full-width letters find them too.
    search->SearchEdit()->setText(QStringLiteral("ＦＥＬＴ　ＧＯＯＤ　２"));
    QTest::keyClick(search->SearchEdit(), Qt::Key_Return);
    EXPECT_EQ(Titles(search->ListView(), 2), QStringList{"Felt good 2"});
    // The search is reset to "felt", so that the list holds all three rows for the steps that
    // follow.
    search->SearchEdit()->setText(QStringLiteral("felt"));
    QTest::keyClick(search->SearchEdit(), Qt::Key_Return);

    // The main window's search box finds them the same way.
    auto *box = form.findChild<QToolBar *>(QStringLiteral("ToolPanel"), Qt::FindDirectChildrenOnly)
                    ->findChild<QLineEdit *>(QStringLiteral("SearchEdit"));
    // The text mixes upper-case half-width letters with a full-width digit, and it should still
    // select exactly one action.
    box->setText(QStringLiteral("FELT GOOD ２"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    Drain();
    ASSERT_EQ(form.SelectedActions().size(), 1);
    EXPECT_EQ(form.SelectedActions().first()->Title(), QStringLiteral("Felt good 2"));

    // The main window goes on taking keys: what is typed into the memo lands there.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 30000));
    EXPECT_TRUE(search->isVisible());
    auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("DayMemo"));
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("abc"));
    // The typed text lands in the memo, while the search window's text stays "felt". That shows
    // the keys did not go to the open search window.
    EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral("abc")));
    EXPECT_EQ(search->SearchEdit()->text(), QStringLiteral("felt"));

    // An action deleted in the main window leaves the list; the selected row stays selected.
    ClickRow(search->ListView(), 2);
    ASSERT_EQ(form.SelectedActions().value(0), diary.DayDataList()[2]->ActDataList()->Get(0));
    // Deleting here goes through the main window's action list. The day shown is changed to
    // 2020/01/01 and its only action is selected, so that "Felt good 1" is what gets deleted.
    form.SelectDay(EncodeDate(2020, 1, 1));
    Drain();
    ActList()->clearSelection();
    ActList()->topLevelItem(0)->setSelected(true);
    form.DeleteActions();
    Drain();
    EXPECT_EQ(Titles(search->ListView(), 2), (QStringList{"Felt good 2", "Felt good 3"}));
    ASSERT_EQ(search->ListView()->selectedItems().size(), 1);
    // The deleted row was not the selected one, so the selection stays on "Felt good 3" after the
    // list refreshes.
    EXPECT_EQ(search->ListView()->selectedItems().first()->text(2), QStringLiteral("Felt good 3"));
    // Undone, the deletion brings it back; redone, it goes again.
    Action("UndoAction")->trigger();
    Drain();
    EXPECT_EQ(Titles(search->ListView(), 2), (QStringList{"Felt good 1", "Felt good 2", "Felt good 3"}));
    Action("RedoAction")->trigger();
    Drain();
    EXPECT_EQ(Titles(search->ListView(), 2), (QStringList{"Felt good 2", "Felt good 3"}));

    // An action changed elsewhere shows its new values once the diary says so.
    diary.DayDataList()[1]->ActDataList()->Get(0)->SetTitle(QStringLiteral("Felt better"));
    PostWindowMessage(&form, WM_DATA_CHANGED);
    Drain();
    EXPECT_EQ(Titles(search->ListView(), 2), (QStringList{"Felt better", "Felt good 3"}));
    // A new diary empties it; asked again, the same window comes to the front.
    form.SetChange(false);
    form.FileNew();
    Drain();
    EXPECT_EQ(search->ListView()->topLevelItemCount(), 0);
    Action("SearchTextAction")->trigger();
    Drain();
    // Triggering the command a second time reuses the open window instead of creating a second
    // TActStringForm.
    EXPECT_EQ(form.findChildren<TActStringForm *>().size(), 1);
}

TEST_F(MainFormSearchTest, DroppedFilesLandOnTheirDaysWithEachChoiceOfTheDialog)
{
    // Every file gets the same modification time, so any row that is not at 2020/01/02 03:04 took
    // its date from photo or track data.
    const TDateTime changed = At(2020, 1, 2, 3, 4, 5);
    const QString shot = Write(QStringLiteral("shot.jpg"), Photo("2015:03:14 10:20:30"), changed);
    const QString bare = Write(QStringLiteral("bare.jpg"), BuildJpeg(QByteArray()), changed);
    const QString gpx = Write(QStringLiteral("run.gpx"), Gpx(), changed);
    const QString nmea = Copy(QStringLiteral("gps/gga_rmc.log"), QStringLiteral("log.nmea"), changed);
    const QString kml = Copy(QStringLiteral("gps/track.kml"), QStringLiteral("track.kml"), changed);
    const QString plain = Write(QStringLiteral("notes.txt"), "text", changed);
    // A photo whose Exif block cannot be read, and a file that is not there.
    const QString broken = Write(QStringLiteral("broken.jpg"), QByteArray("\xFF\xD8\xFF\xE1\x00\x04Ex"), changed);
    // The list holds eight paths. The missing gone.jpg is the one file skipped, and every case
    // expects seven registered and one skipped.
    const QStringList files{shot, bare, gpx, nmea, kml, plain, broken, Folder.filePath(QStringLiteral("gone.jpg"))};

    struct Case
    {
        const char *Name;
        std::function<void(QWidget &)> Set;
        QStringList Rows;
    };
    // The helpers find the dialog's controls by object name, so each case only states the choices
    // it needs.
    auto radio = [](QWidget &d, const char *name) {
        d.findChild<QRadioButton *>(QString::fromLatin1(name))->setChecked(true);
    };
    auto check = [](QWidget &d, const char *name, bool on) {
        d.findChild<QCheckBox *>(QString::fromLatin1(name))->setChecked(on);
    };
    auto category = [](QWidget &d, const QString &text) {
        auto *combo = d.findChild<QComboBox *>(QStringLiteral("CategoryCombo"));
        combo->setCurrentIndex(combo->findText(text));
    };
    // Each case starts a new window, drops the same eight paths, and compares every action row.
    // The cases differ only in the date source, whether all files go into one action, and the
    // category.
    const Case cases[] = {
        {"file dates with photo and track dates",
         [&](QWidget &d) {
             radio(d, "UpdateDateRadio");
             check(d, "JpegCheck", true);
             check(d, "GpsCheck", true);
             category(d, CategoryName(ctFile));
         },
         {"2015/03/14 10:02 run.gpx [run.gpx]", "2015/03/14 10:02 log.nmea [log.nmea]",
          "2015/03/14 10:02 track.kml [track.kml]", "2015/03/14 10:20 shot.jpg [shot.jpg]",
          "2020/01/02 03:04 bare.jpg [bare.jpg]", "2020/01/02 03:04 notes.txt [notes.txt]",
          "2020/01/02 03:04 broken.jpg [broken.jpg]"}},
        {"file dates only",
         [&](QWidget &d) {
             radio(d, "UpdateDateRadio");
             check(d, "JpegCheck", false);
             check(d, "GpsCheck", false);
             category(d, CategoryName(ctFile));
         },
         {"2020/01/02 03:04 shot.jpg [shot.jpg]", "2020/01/02 03:04 bare.jpg [bare.jpg]",
          "2020/01/02 03:04 run.gpx [run.gpx]", "2020/01/02 03:04 log.nmea [log.nmea]",
          "2020/01/02 03:04 track.kml [track.kml]", "2020/01/02 03:04 notes.txt [notes.txt]",
          "2020/01/02 03:04 broken.jpg [broken.jpg]"}},
        {"today, one action",
         [&](QWidget &d) {
             radio(d, "TodayRadio");
             check(d, "OneActCheck", true);
             category(d, CategoryName(ctFile));
         },
         {"2024/06/01 00:00 shot.jpg [shot.jpg,bare.jpg,run.gpx,log.nmea,track.kml,notes.txt,broken.jpg]"}},
        {"a chosen date in a user category",
         [&](QWidget &d) {
             radio(d, "DateSelectRadio");
             d.findChild<QDateTimeEdit *>(QStringLiteral("DatePicker"))
                 ->setDateTime(QDateTime(QDate(2010, 5, 6), QTime(7, 8)));
             check(d, "OneActCheck", true);
             category(d, CategoryName(ctUserCategory));
             d.findChild<QLineEdit *>(QStringLiteral("UserCategoryEdit"))->setText(QStringLiteral("旅行"));
         },
         {"2010/05/06 07:08 shot.jpg [shot.jpg,bare.jpg,run.gpx,log.nmea,track.kml,notes.txt,broken.jpg]"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Start();
        // Two answers are queued for each drop: one fills in and accepts the drop dialog, and one
        // presses OK on the summary message. The summary text is the last of Answers.Texts.
        Answers.Add(Fill<QDialog>([&](QDialog &d) { c.Set(d); }));
        Answers.Add(Click(QStringLiteral("OK")));
        DropFiles(files);
        Answers.Verify();
        EXPECT_EQ(Rows(), c.Rows);
        ASSERT_FALSE(Answers.Texts.isEmpty());
        EXPECT_TRUE(Answers.Texts.last().startsWith(QStringLiteral("登録 7件、スキップ 1件"))) << Answers.Texts.last().toStdString();
        EXPECT_TRUE(Form->IsChange());
        // The file list counts each registered file once, so it holds seven entries, the same
        // number as the summary.
        EXPECT_EQ(Form->Document().FileList().Count(), 7);
        for (const TDayData *day : Form->Document().DayDataList()) {
            for (const TActData *act : *day->ActDataList()) {
                if (act->Category() == ctUserCategory) {
                    EXPECT_EQ(act->UserCategory(), QStringLiteral("旅行"));
                }
            }
        }
        // The texts are cleared so that the next summary check reads only the second drop's
        // messages.
        Answers.Texts.clear();

        // The same files again: nothing new in the file list.
        Answers.Add(Fill<QDialog>([](QDialog &) {}));
        Answers.Add(Click(QStringLiteral("OK")));
        DropFiles({shot, plain});
        Answers.Verify();
        EXPECT_EQ(Form->Document().FileList().Count(), 7);
        ASSERT_FALSE(Answers.Texts.isEmpty());
        EXPECT_TRUE(Answers.Texts.last().startsWith(QStringLiteral("登録 0件、スキップ 2件")));
        Answers.Texts.clear();
        Form->SetChange(false);
        Form->close();
        Drain();
        Form.reset();
        // The settings path is removed both as a file and as a folder, and the program folder as
        // well, so the next case starts from empty settings whatever form they took.
        QFile::remove(Folder.filePath(QStringLiteral("appdata")));
        QDir(Folder.filePath(QStringLiteral("appdata"))).removeRecursively();
        QDir(Folder.filePath(QStringLiteral("program"))).removeRecursively();
    }
}

TEST_F(MainFormSearchTest, CancellingTheDropDialogRegistersNothing)
{
    TMainForm &form = Start();
    const QString plain = Write(QStringLiteral("notes.txt"), "text", At(2020, 1, 2));
    // Rejecting the drop dialog is the only answer queued. No summary follows, and neither a day
    // nor a file is added.
    Answers.Add(RejectDialog());
    DropFiles({plain});
    Answers.Verify();
    EXPECT_EQ(form.Document().DayDataList().Count(), 0);
    EXPECT_EQ(form.Document().FileList().Count(), 0);
}

TEST_F(MainFormSearchTest, TheFindDialogRegistersTheFilesChangedOnItsDays)
{
    const QString root = Folder.filePath(QStringLiteral("files"));
    // Six files are written. notes.txt fails both patterns, late.jpg (5/10) and early.jpg (5/6,
    // 23:59) fall outside the days, and three are left to register.
    Write(QStringLiteral("a.jpg"), Photo("2015:03:14 10:20:30"), At(2021, 5, 8, 9, 0));
    Write(QStringLiteral("sub/b.gpx"), Gpx(), At(2021, 5, 8, 18, 30));
    Write(QStringLiteral("sub/deeper/c.JPG"), Photo("2015:03:14 10:20:30"), At(2021, 5, 7, 7, 0));
    Write(QStringLiteral("notes.txt"), "text", At(2021, 5, 8, 10, 0));
    Write(QStringLiteral("late.jpg"), Photo("2015:03:14 10:20:30"), At(2021, 5, 10, 10, 0));
    Write(QStringLiteral("early.jpg"), Photo("2015:03:14 10:20:30"), At(2021, 5, 6, 23, 59));

    TMainForm &form = Start();
    Answers.Add([&](QWidget *w) {
        // The root folder is given in native form, as a user would type it.
        w->findChild<QListWidget *>(QStringLiteral("FolderListBox"))->addItem(QDir::toNativeSeparators(root));
        auto *patterns = w->findChild<QListWidget *>(QStringLiteral("FileListBox"));
        patterns->clear();
        patterns->addItems({QStringLiteral("*.jpg"), QStringLiteral("*.gpx")});
        w->findChild<QCheckBox *>(QStringLiteral("SubFolderCheck"))->setChecked(true);
        // The range given the wrong way round.
        w->findChild<QDateEdit *>(QStringLiteral("StartDatePicker"))->setDate(QDate(2021, 5, 9));
        w->findChild<QDateEdit *>(QStringLiteral("EndDatePicker"))->setDate(QDate(2021, 5, 7));
        Click(QStringLiteral("OK"))(w);
    });
    // This second answer presses OK on the summary that follows the registration.
    Answers.Add(Click(QStringLiteral("OK")));
    // The command is hidden from the menu; the window still carries it out.
    QMetaObject::invokeMethod(&form, [&form] { form.RegisterUpdatedFiles(); }, Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Answers.Pending() == 0; }, 30000));
    Drain();
    Answers.Verify();
    // c.JPG matches *.jpg despite its case, and it is found two folders down. Each row takes the
    // file's modification time, not the photo's Exif date: a.jpg is 2021/05/08 09:00, not 2015.
    EXPECT_EQ(Rows(), QStringList({"2021/05/07 07:00 c.JPG [c.JPG]", "2021/05/08 09:00 a.jpg [a.jpg]",
                                   "2021/05/08 18:30 b.gpx [b.gpx]"}));
    ASSERT_FALSE(Answers.Texts.isEmpty());
    EXPECT_TRUE(Answers.Texts.last().startsWith(QStringLiteral("登録 3件、スキップ 0件")));
    EXPECT_TRUE(form.IsChange());
    // The lists are kept for the next time.
    EXPECT_EQ(form.AppData().ChildWindowInfo.FileLinkSearchFileNameList, QStringList({"*.jpg", "*.gpx"}));
    EXPECT_TRUE(form.AppData().ChildWindowInfo.IsFileLinkSearchSubFolder);
}

TEST_F(MainFormSearchTest, DroppedPhotosGetThumbnailsWhenThumbnailsAreMadeAutomatically)
{
    TMainForm &form = Start();
    const QString thumbnails = Folder.filePath(QStringLiteral("thumbnails"));
    // The settings are changed after the window has started, so these values are the ones in force
    // when the drop arrives.
    form.AppData().IsMakeThumbnail = true;
    form.AppData().ThumbnailFolder = thumbnails;
    const QString shot = Write(QStringLiteral("shot.jpg"), Photo("2015:03:14 10:20:30"), At(2020, 1, 2));
    Answers.Add(Fill<QDialog>([](QDialog &) {}));
    Answers.Add(Click(QStringLiteral("OK")));
    DropFiles({shot});
    Answers.Verify();
    ASSERT_EQ(form.Document().FileList().Count(), 1);
    auto *link = dynamic_cast<TViewFileLink *>(form.Document().FileList().Get(0));
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->ViewFileName().isEmpty());
    // The view file name may be absolute or relative to the thumbnail folder, so either form is
    // accepted as long as the file exists.
    EXPECT_TRUE(QFileInfo::exists(link->ViewFileName()) ||
                QFileInfo::exists(QDir(thumbnails).filePath(link->ViewFileName())));
}

// The pictures for the documentation: a category search with a formula over the sample diary,
// and the drop dialog. Runs only when NUVIK_SCREENSHOT_DIR names a folder for them.
TEST_F(MainFormSearchTest, PicturesOfACategorySearchAndTheDropDialog)
{
    const QString pictures = qEnvironmentVariable("NUVIK_SCREENSHOT_DIR");
    // Without the environment variable the test is skipped, so ordinary runs never write pictures
    // anywhere.
    if (pictures.isEmpty())
        GTEST_SKIP() << "NUVIK_SCREENSHOT_DIR not set";
    const QDir examples = QFileInfo(SampleDiaryPath()).dir();
    const QString sample = Folder.filePath(QStringLiteral("sample.nvk"));
    ASSERT_TRUE(QFile::copy(examples.filePath(QStringLiteral("sample.nvk")), sample));
    TMainForm &form = Start({sample});

    auto *search = OpenSearch<TActCategoryForm>("SearchCategoryAction");
    ASSERT_NE(search, nullptr);
    QComboBox *combo = search->CategoryCombo();
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to make the window
    // load the category as a user's choice would.
    combo->setCurrentIndex(combo->findText(ShownCategoryName(ctJogging)));
    emit combo->activated(combo->currentIndex());
    // The value named as a person reading the picture names it; the word is the sample's own.
    const bool japanese = ShownCategoryName(ctJogging) == CategoryName(ctJogging);
    search->SearchEdit()->setText(japanese ? QStringLiteral("=[距離] >= 7;朝") : QStringLiteral("=[Distance] >= 7;朝"));
    QTest::keyClick(search->SearchEdit(), Qt::Key_Return);
    search->resize(760, 360);
    // The short wait lets the resized window lay out and paint before it is grabbed.
    QTest::qWait(200);
    EXPECT_GT(search->ListView()->topLevelItemCount(), 0);
    search->grab().save(QDir(pictures).filePath(QStringLiteral("search-category.png")));
    search->close();

    Answers.Add([&](QWidget *w) {
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("CategoryCombo"));
        combo->setCurrentIndex(combo->findText(ShownCategoryName(ctFile)));
        w->findChild<QCheckBox *>(QStringLiteral("JpegCheck"))->setChecked(true);
        w->findChild<QCheckBox *>(QStringLiteral("GpsCheck"))->setChecked(true);
        QTest::qWait(200);
        w->grab().save(QDir(pictures).filePath(QStringLiteral("drop-dialog.png")));
        // The drop dialog is grabbed, then rejected, so the two sample photos are never registered
        // in the diary.
        RejectDialog()(w);
    });
    DropFiles({examples.filePath(QStringLiteral("park.jpg")), examples.filePath(QStringLiteral("lunch.jpg"))});
    Answers.Verify();
    // The flag is cleared anyway, so the close in TearDown finds nothing to save.
    form.SetChange(false);
}

TEST_F(MainFormSearchTest, AThingSearchRowSelectsTheActionAndItsLinkInTheLinkWindow)
{
    TMainForm &form = Start();
    Diary &diary = form.Document();
    // One thing is linked only to the second walk, so searching for it should list exactly one
    // row.
    auto *camera = new TThingLink;
    camera->SetName(QStringLiteral("カメラ"));
    diary.ThingList().Add(camera);
    for (int d = 1; d <= 2; ++d) {
        TActData *act = CreateActData(ctUserCategory);
        act->SetUserCategory(QStringLiteral("散歩"));
        act->SetTitle(QStringLiteral("散歩%1").arg(d));
        diary.AddAction(diary.FindOrAddDay(EncodeDate(2020, 1, d)), act);
        if (d == 2)
            act->LinkDataList()->Add(camera);
    }
    form.RebuildDayList();

    auto *search = OpenSearch<TActThingLinkForm>("SearchThingAction");
    ASSERT_NE(search, nullptr);
    QComboBox *combo = search->LinkCombo();
    ASSERT_EQ(combo->count(), 1);
    combo->setCurrentIndex(0);
    // Emitting activated makes the window run the search for the chosen thing, as it would for a
    // user's pick.
    emit combo->activated(0);
    ASSERT_EQ(search->ListView()->topLevelItemCount(), 1);
    ClickRow(search->ListView(), 0);
    const QList<TActData *> acts = Form->SelectedActions();
    EXPECT_EQ(acts.size() == 1 ? acts.first()->Title() : QString(), QStringLiteral("散歩2"));
    // Clicking the row also selects the thing in the docked link window, so the link is shown on
    // its own action.
    auto *links = qobject_cast<TLinkForm *>(Form->DockingForm(QStringLiteral("LinkForm")));
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(links->SelectedLinks(), QList<TLinkData *>{camera});
}

TEST_F(MainFormSearchTest, ASearchWindowOpensWhereTheLastOneWasLeft)
{
    TMainForm &form = Start();
    TChildWindowInfo &info = form.AppData().ChildWindowInfo;
    // The stored place is set before the window opens, so the new window must take it exactly,
    // including its size.
    info.ActFormLeft = 40;
    info.ActFormTop = 50;
    info.ActFormWidth = 700;
    info.ActFormHeight = 420;
    auto *search = OpenSearch<TActThingLinkForm>("SearchPersonAction");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->geometry(), QRect(40, 50, 700, 420));
    search->resize(720, 430);
    search->close();
    Drain();
    // Closing the window writes its new size back into the same settings that were read when it
    // opened.
    EXPECT_EQ(info.ActFormWidth, 720);
    EXPECT_EQ(info.ActFormHeight, 430);
}

TEST_F(MainFormSearchTest, TheFirstSearchWindowOpensBesideTheMainWindow)
{
    TMainForm &form = Start();
    // The main window is given a known size and place so the search window's position can be
    // checked against it.
    form.resize(900, 700);
    form.move(20, 30);
    Drain();
    auto *search = OpenSearch<TActStringForm>("SearchTextAction");
    ASSERT_NE(search, nullptr);
    const QRect screen = form.screen()->availableGeometry();
    // With no stored place, the new window fits inside the available screen and starts at or past
    // the main window's right edge.
    EXPECT_TRUE(screen.contains(search->frameGeometry())) << search->x() << "," << search->y();
    EXPECT_GE(search->x(), form.frameGeometry().right());
}
