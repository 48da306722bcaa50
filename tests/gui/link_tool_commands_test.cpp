/*
 * Tests TLinkToolCommands, the diary-wide commands on file links, against a Diary holding one
 * action on one day. Its TAppData uses the Thumbnail folder and fits view files into 64 x 48. Each
 * link is added both to the diary's file list and to the action's link list. Every dialog a
 * command opens is answered in order from the queue in Answers, and Answers.Texts keeps what those
 * dialogs said. The commands return whether they changed anything.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "dialog_answers.h"
#include "link_test_support.h"
#include "links/link_tool_commands.h"
#include "widgets/progress_dialog.h"
#include "model/category.h"
#include "model/diary.h"
#include "settings/app_data.h"
#include "support/test_support.h"

namespace {
class TLinkToolCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App.ThumbnailFolder = Path("Thumbnail");
        // 64 x 48 is the size the view files are fitted into.
        App.ChildWindowInfo.LinkViewInfo.SetThumbnailWidth(64);
        App.ChildWindowInfo.LinkViewInfo.SetThumbnailHeight(48);
        Act = CreateActData(1);
        Document.AddAction(Document.FindOrAddDay(45000), Act);
    }

    QString Path(const char *name) const { return Dir.filePath(QString::fromUtf8(name)); }
    template <typename T>
    T *Link(const QString &fileName)
    {
        auto *link = new T;
        link->SetFileName(fileName);
        // The link goes into both lists: the diary's file list and the action's link list.
        Document.FileList().Add(link);
        Act->LinkDataList()->Add(link);
        return link;
    }
    QStringList ViewFiles() const { return QDir(Path("Thumbnail")).entryList(QDir::Files); }

    // Members are built in declaration order, so Dir exists before the folder scope and the app
    // data use its path, and Document and App exist before Commands takes them.
    QTemporaryDir Dir;
    // The program deletes view files only in the thumbnail folder in force.
    TViewFileFolderScope ViewFolder{Dir.filePath(QStringLiteral("Thumbnail"))};
    Diary Document;
    TAppData App{Dir.path() + QStringLiteral("/"), Dir.path() + QStringLiteral("/appdata/")};
    TActData *Act = nullptr;
    QWidget Parent;
    TLinkToolCommands Commands{&Parent, Document, App};
    TDialogAnswers Answers;
};

// An answer for the replacement dialog: it fills in the text to find and its replacement, then
// presses OK.
TDialogAnswers::TAnswer Replace(const QString &source, const QString &dest)
{
    return [source, dest](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("SourceEdit"))->setText(source);
        dialog->findChild<QLineEdit *>(QStringLiteral("DestEdit"))->setText(dest);
        Click(QStringLiteral("OK"))(dialog);
    };
}
}

// The replacement shows how many links it will change and asks first, says how many it changed,
// and refuses one that would leave a link without a file name.
TEST_F(TLinkToolCommandsTest, ReplaceAsksWithTheCountAndRefusesToLeaveALinkWithoutAName)
{
    // Worked case: /photos matches /Photos/2024/a.jpg as well as /photos/2024/run.gpx, so case is
    // ignored and two links are counted; the notes file does not match.
    auto *photo = Link<TImageFileLink>(QStringLiteral("/Photos/2024/a.jpg"));
    auto *track = Link<TGpsFileLink>(QStringLiteral("/photos/2024/run.gpx"));
    Link<TFileLink>(QStringLiteral("/docs/notes.txt"));
    // Three dialogs come in turn: the replacement, the question with the count, and the report of
    // what changed.
    Answers.Add(Replace(QStringLiteral("/photos"), QStringLiteral("/mnt/Bilder")));
    Answers.Add(Click(QStringLiteral("OK")));
    Answers.Add(Click(QStringLiteral("OK")));
    EXPECT_TRUE(Commands.ReplaceFileLinkPath());
    Answers.Verify();
    EXPECT_EQ(Answers.Texts.value(0), QStringLiteral("2 個のファイルリンクのパスで「/photos」を「/mnt/Bilder」に置き換えます"));
    EXPECT_EQ(Answers.Texts.value(1), QStringLiteral("2 個のファイルリンクのパスを置き換えました"));
    EXPECT_EQ(photo->FileName(), QStringLiteral("/mnt/Bilder/2024/a.jpg"));
    EXPECT_EQ(track->FileName(), QStringLiteral("/mnt/Bilder/2024/run.gpx"));

    // Cancelled at the question: nothing changes.
    Answers.Texts.clear();
    Answers.Add(Replace(QStringLiteral("/mnt"), QStringLiteral("/media")));
    Answers.Add(Click(QStringLiteral("キャンセル")));
    EXPECT_FALSE(Commands.ReplaceFileLinkPath());
    EXPECT_EQ(photo->FileName(), QStringLiteral("/mnt/Bilder/2024/a.jpg"));

    // Names that would be empty or a folder's are refused as a whole.
    for (const auto &texts : {std::make_pair(QStringLiteral("a.jpg"), QString()),
                              std::make_pair(QStringLiteral("/2024/a.jpg"), QStringLiteral("/"))}) {
        Answers.Texts.clear();
        // Worked cases on /mnt/Bilder/2024/a.jpg: removing a.jpg leaves /mnt/Bilder/2024/, and
        // replacing /2024/a.jpg with / leaves /mnt/Bilder/, so both would end in a folder. Only
        // one OK is queued, for the refusal, since no question comes before it.
        Answers.Add(Replace(texts.first, texts.second));
        Answers.Add(Click(QStringLiteral("OK")));
        EXPECT_FALSE(Commands.ReplaceFileLinkPath());
        Answers.Verify();
        EXPECT_TRUE(Answers.Texts.value(0).startsWith(QStringLiteral("置換すると 1 個のファイルリンクのファイル名がなくなるため")))
            << Answers.Texts.value(0).toStdString();
        EXPECT_EQ(photo->FileName(), QStringLiteral("/mnt/Bilder/2024/a.jpg"));
    }

    // A text found nowhere is said, and changes nothing.
    Answers.Texts.clear();
    Answers.Add(Replace(QStringLiteral("/nowhere"), QStringLiteral("/x")));
    Answers.Add(Click(QStringLiteral("OK")));
    EXPECT_FALSE(Commands.ReplaceFileLinkPath());
    EXPECT_EQ(Answers.Texts.value(0), QStringLiteral("「/nowhere」を含むファイルリンクはありません"));

    // Closing the replacement dialog without OK changes nothing.
    Answers.Add(RejectDialog());
    EXPECT_FALSE(Commands.ReplaceFileLinkPath());
}

TEST_F(TLinkToolCommandsTest, MakeTurnsAutomaticThumbnailsOnAndReportsTheSkippedFiles)
{
    // The third link's file is never written, so the command skips it.
    auto *photo = Link<TImageFileLink>(WriteColourJpeg(Path("a.jpg"), 200, 100, Qt::red));
    auto *track = Link<TGpsFileLink>(WriteShortGpx(Path("run.gpx")));
    Link<TImageFileLink>(Path("gone.jpg"));
    Answers.Add(Click(QStringLiteral("OK")));
    Answers.Add(Click(QStringLiteral("OK")));
    // There are two dialogs: the question before starting and the summary.
    EXPECT_TRUE(Commands.MakeThumbnail());
    Answers.Verify();
    EXPECT_EQ(Answers.Texts.value(0),
              QStringLiteral("リンクの縮小ファイルを作成します\nファイル数によっては時間がかかります"));
    EXPECT_EQ(Answers.Texts.value(1), QStringLiteral("リンクの縮小ファイルを 2 個作成しました\n"
                                                     "1 個のファイルが見つからないか読み込めないため、縮小ファイルを作成しませんでした"));
    EXPECT_TRUE(App.IsMakeThumbnail);
    // 200 x 100 fitted into 64 x 48 is 64 x 32.
    EXPECT_EQ(QImage(photo->ViewFileName()).size(), QSize(64, 32));
    EXPECT_TRUE(QFileInfo(track->ViewFileName()).isFile());
    // The progress dialog is gone once the command returns.
    EXPECT_EQ(Commands.ProgressDialog(), nullptr);

    // Chosen again while automatic thumbnails are on, it deletes them and turns them off.
    Answers.Add(Click(QStringLiteral("OK")));
    Answers.Add(Click(QStringLiteral("OK")));
    // With IsMakeThumbnail on, the same command asks to delete instead, then removes both view
    // files and clears their names.
    EXPECT_TRUE(Commands.MakeThumbnail());
    Answers.Verify();
    EXPECT_EQ(Answers.Texts.value(2), QStringLiteral("縮小ファイルを削除します"));
    EXPECT_EQ(Answers.Texts.value(3), QStringLiteral("リンクの縮小ファイルを 2 個削除しました"));
    EXPECT_FALSE(App.IsMakeThumbnail);
    EXPECT_TRUE(photo->ViewFileName().isEmpty());
    EXPECT_TRUE(ViewFiles().isEmpty());
}

TEST_F(TLinkToolCommandsTest, CancelledQuestionsChangeNothing)
{
    Link<TImageFileLink>(WriteColourJpeg(Path("a.jpg"), 20, 10, Qt::red));
    Answers.Add(Click(QStringLiteral("キャンセル")));
    // Each command cancelled at its first question returns false, makes no view file and leaves
    // the switch off.
    EXPECT_FALSE(Commands.MakeThumbnail());
    Answers.Add(Click(QStringLiteral("キャンセル")));
    EXPECT_FALSE(Commands.JpegLatLong());
    Answers.Add(Click(QStringLiteral("キャンセル")));
    EXPECT_FALSE(Commands.DeleteThumbnail());
    EXPECT_FALSE(App.IsMakeThumbnail);
    EXPECT_TRUE(ViewFiles().isEmpty());
}

TEST_F(TLinkToolCommandsTest, ADiaryWithoutPicturesCompletesAtOnceAndSaysSo)
{
    Link<TFileLink>(Path("notes.txt"));
    Answers.Add(Click(QStringLiteral("OK")));
    Answers.Add(Click(QStringLiteral("OK")));
    // With no picture or track, the run ends at once, yet the summary still comes and the switch
    // is turned on.
    EXPECT_TRUE(Commands.MakeThumbnail());
    Answers.Verify();
    EXPECT_EQ(Answers.Texts.value(1), QStringLiteral("リンクの縮小ファイルを 0 個作成しました"));
    EXPECT_TRUE(App.IsMakeThumbnail);
}

TEST_F(TLinkToolCommandsTest, AFewFilesEndWithTheSummaryToo)
{
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        Link<TImageFileLink>(WriteColourJpeg(Path(name), 40, 30, Qt::blue));
    Answers.Add(Click(QStringLiteral("OK")));
    Answers.Add(Click(QStringLiteral("OK")));
    // What the progress dialog showed a person: it was drawn, and at its end it stood at the
    // last of the three files.
    struct TProgressWatch : QObject
    {
        int Paints = 0;
        qint64 Max = -1, Position = -1;
        // The filter sees every event of the application and keeps the Max and Position the dialog
        // had when the last event reached it; it returns false, so every event still goes on.
        bool eventFilter(QObject *Watched, QEvent *Event) override
        {
            if (auto *dialog = qobject_cast<TProgressDialog *>(Watched)) {
                if (Event->type() == QEvent::Paint)
                    ++Paints;
                // Where it stood when it last heard of anything.
                Max = dialog->Max();
                Position = dialog->Position();
            }
            return false;
        }
    } watch;
    // The filter is installed on qApp so that events of the dialog made inside MakeThumbnail are
    // seen.
    qApp->installEventFilter(&watch);
    EXPECT_TRUE(Commands.MakeThumbnail());
    qApp->removeEventFilter(&watch);
    Answers.Verify();
    EXPECT_EQ(Answers.Texts.value(1), QStringLiteral("リンクの縮小ファイルを 3 個作成しました"));
    EXPECT_EQ(ViewFiles().size(), 3);
    EXPECT_GT(watch.Paints, 0);
    // At the end, the bar's range is the three files, and it stood at the last of them.
    EXPECT_EQ(watch.Max, 3);
    EXPECT_EQ(watch.Position, 3);
}

TEST_F(TLinkToolCommandsTest, StopInTheMiddleKeepsWhatWasMadeAndTheSwitch)
{
    // Eighty links to one 3000 x 2000 picture keep the run going long enough for the stop.
    const QString big = WriteColourJpeg(Path("big.jpg"), 3000, 2000, Qt::red);
    QList<TImageFileLink *> photos;
    for (int i = 0; i < 80; ++i)
        photos.append(Link<TImageFileLink>(big));

    // Watches the dialog as the person would and presses "中止" once work is under way.
    QStringList labels;
    QList<int> bars;
    QTimer watcher;
    watcher.setInterval(10);
    // The timer fires while MakeThumbnail is running. It records the label and the bar, and
    // presses the stop button once a file has been done.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        TProgressDialog *dialog = Commands.ProgressDialog();
        if (!dialog || !dialog->isVisible())
            return;
        labels.append(dialog->ProgressLabel()->text());
        bars.append(dialog->ProgressBar()->value());
        if (dialog->Position() > 0 && !dialog->IsStop())
            QTest::mouseClick(dialog->StopBtn(), Qt::LeftButton);
    });
    watcher.start();
    // Only the question before starting is answered.
    Answers.Add(Click(QStringLiteral("OK")));
    const bool changed = Commands.MakeThumbnail();
    watcher.stop();

    // Stopped, the run leaves automatic thumbnails off, as they were before.
    EXPECT_FALSE(App.IsMakeThumbnail);
    ASSERT_FALSE(bars.isEmpty());
    // The first bar value seen was below 100, so the dialog was watched before the end.
    EXPECT_LT(bars.first(), 100);
    EXPECT_TRUE(labels.last().endsWith(QStringLiteral("big.jpg")));
    QStringList named;
    for (TImageFileLink *photo : photos)
        if (!photo->ViewFileName().isEmpty()) {
            EXPECT_TRUE(QFileInfo(photo->ViewFileName()).isFile());
            named.append(QFileInfo(photo->ViewFileName()).fileName());
        }
    // Fewer files were made than there are links; the command reports a change just when it made
    // any, and the folder holds exactly the files the links name.
    EXPECT_LT(named.size(), photos.size());
    EXPECT_EQ(changed, !named.isEmpty());
    QStringList files = ViewFiles();
    files.sort();
    named.sort();
    EXPECT_EQ(files, named);
}

TEST_F(TLinkToolCommandsTest, TheRestOfTheWindowTakesNoInputWhileACommandRuns)
{
    const QString big = WriteColourJpeg(Path("big.jpg"), 2000, 1500, Qt::red);
    for (int i = 0; i < 20; ++i)
        Link<TImageFileLink>(big);
    // A button in the same parent as the command's dialogs.
    QPushButton other(QStringLiteral("other"), &Parent);
    int clicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&] { ++clicks; });
    Parent.show();
    bool tried = false;
    QTimer watcher;
    watcher.setInterval(5);
    // Once the progress dialog exists, one click on the other button is tried.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!Commands.ProgressDialog() || tried)
            return;
        tried = true;
        QTest::mouseClick(&other, Qt::LeftButton);
    });
    watcher.start();
    Answers.Add(Click(QStringLiteral("OK")));
    Answers.Add(Click(QStringLiteral("OK"))); // what was made
    Commands.MakeThumbnail();
    watcher.stop();
    EXPECT_TRUE(tried);
    // The click during the run did not reach the button; after the run, the same click does.
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}
