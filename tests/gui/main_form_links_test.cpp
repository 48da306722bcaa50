// The main window with its link window and preview: the sample diary's photos and track found
// beside the diary, thumbnails, the preview, reordering, and the Tools menu's link commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMimeData>
#include <QTimeZone>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/main_form.h"
#include "widgets/messages.h"
#include "dialog_answers.h"
#include "links/link_form.h"
#include "links/link_preview_form.h"
#include "map/google_map_form.h"
#include "map/speed_form.h"
#include "media/gps_file.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_view_info.h"
#include "sample_diary.h"
#include "settings/app_data.h"
#include "support/test_support.h"

namespace {
class TMainFormLinksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sample and its files, side by side in a folder of the test's own.
        const QDir examples = QFileInfo(SampleDiaryPath()).dir();
        for (const char *name : {"sample.nvk", "park.jpg", "lunch.jpg", "run_2024-05-12.gpx"})
            ASSERT_TRUE(QFile::copy(examples.filePath(QString::fromLatin1(name)),
                                    Folder.filePath(QString::fromLatin1(name))));
        TMainFormOptions options;
        options.Arguments = {Folder.filePath(QStringLiteral("sample.nvk"))};
        options.ProgramFolder = Folder.path();
        options.AppDataFolder = Folder.filePath(QStringLiteral("appdata"));
        Form = std::make_unique<TMainForm>(options);
        Form->show();
        Drain();
        Links = qobject_cast<TLinkForm *>(Form->DockingForm(QStringLiteral("LinkForm")));
        Preview = qobject_cast<TLinkPreviewForm *>(Form->DockingForm(QStringLiteral("LinkPreviewForm")));
        ASSERT_NE(Links, nullptr);
        ASSERT_NE(Preview, nullptr);
    }
    void TearDown() override
    {
        // What the tests changed is not to be saved.
        Form->SetChange(false);
        Form->close();
        Drain();
        Form.reset();
    }

    // Shows the action titled Title on the day Date (as the day list shows it).
    void SelectAction(const char *Date, const char *Title)
    {
        auto *days = Form->findChild<QTreeWidget *>(QStringLiteral("DayListView"));
        auto *acts = Form->findChild<QTreeWidget *>(QStringLiteral("ActListView"));
        const QList<QTreeWidgetItem *> found = days->findItems(QString::fromUtf8(Date), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        days->setCurrentItem(found.first());
        const QList<QTreeWidgetItem *> act = acts->findItems(QString::fromUtf8(Title), Qt::MatchExactly);
        ASSERT_EQ(act.size(), 1);
        acts->clearSelection();
        Form->SelectActionRow(acts->indexOfTopLevelItem(act.first()));
        Drain();
    }
    QStringList LinkTitles() const
    {
        QStringList titles;
        for (int row = 0; row < Links->Model()->rowCount(); ++row)
            titles.append(Links->Model()->item(row, 0)->text());
        return titles;
    }
    QAction *Action(const char *Name) const { return Form->findChild<QAction *>(QString::fromLatin1(Name)); }
    // Drops files from the desktop onto the main window and waits until the dialogs queued
    // for the drop were answered.
    void DropFiles(const QStringList &Paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &path : Paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        const QPoint at = Form->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form.get(), &drop);
        static_cast<void>(QTest::qWaitFor([this] { return Answers.Pending() == 0; }, 30000));
        Drain();
    }

    TDialogAnswers Answers;
    QTemporaryDir Folder;
    std::unique_ptr<TMainForm> Form;
    TLinkForm *Links = nullptr;
    TLinkPreviewForm *Preview = nullptr;
};
}

// A watch's FIT and TCX tracks and a phone's HEIC photo dropped on the window become actions
// on their days, with the track on the map and the speed graph and the photo in the preview.
TEST_F(TMainFormLinksTest, DroppedFilesOfTodaysDevicesBecomeActionsWithTheirTrackAndPhoto)
{
    TGpsFile::SetTimeZone(QTimeZone(9 * 3600));
    const QString fit = Folder.filePath(QStringLiteral("run.fit"));
    const QString tcx = Folder.filePath(QStringLiteral("ride.tcx"));
    const QString heic = Folder.filePath(QStringLiteral("IMG_0001.HEIC"));
    ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("fit/garmin-fenix-5-run.fit")), fit));
    ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("gps/run.tcx")), tcx));
    ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("heic/rotated.heic")), heic));
    Answers.Add([](QWidget *w) {
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("CategoryCombo"));
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(combo->findText(CategoryName(ctJogging)));
        w->findChild<QCheckBox *>(QStringLiteral("JpegCheck"))->setChecked(true);
        w->findChild<QCheckBox *>(QStringLiteral("GpsCheck"))->setChecked(true);
        Click(QStringLiteral("OK"))(w);
    });
    Answers.Add(Click(QStringLiteral("OK")));
    DropFiles({fit, tcx, heic});
    Answers.Verify();
    ASSERT_FALSE(Answers.Texts.isEmpty());
    EXPECT_TRUE(Answers.Texts.last().startsWith(QStringLiteral("登録 3件、スキップ 0件"))) << Answers.Texts.last().toStdString();

    SelectAction("2017/06/11", "run.fit");
    EXPECT_EQ(LinkTitles(), QStringList{QStringLiteral("run.fit")});
    TLinkData *track = Links->LinkAt(0);
    ASSERT_NE(dynamic_cast<TGpsFileLink *>(track), nullptr);
    Links->SelectLink(track);
    Drain();
    EXPECT_EQ(Form->MapForm()->LinkData(), track);
    EXPECT_EQ(Form->SpeedForm()->LinkData(), track);
    Form->SpeedForm()->show();
    // The track is read on a worker.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Form->SpeedForm()->IsReading(); }, 30000));
    Drain();
    // The speed graph reads the track on its worker.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Form->SpeedForm()->IsReading(); }, 30000));
    ASSERT_TRUE(Form->SpeedForm()->GpsList());
    EXPECT_EQ(Form->SpeedForm()->GpsList()->Count(), 21);
    auto *run = dynamic_cast<TTimeAct *>((*Form->Document().DayDataList().FindDate(EncodeDate(2017, 6, 11))->ActDataList())[0]);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->TimeRecord()->TimeStr(), QStringLiteral("23:34"));

    SelectAction("2015/03/14", "ride.tcx");
    EXPECT_EQ(LinkTitles(), QStringList{QStringLiteral("ride.tcx")});

    SelectAction("2024/05/03", "IMG_0001.HEIC");
    Links->SelectLink(Links->LinkAt(0));
    Drain();
    EXPECT_EQ(Preview->Image()->Picture().size(), QSize(48, 64));
    EXPECT_TRUE(Preview->Image()->Message().isEmpty());
    TGpsFile::ResetTimeZone();
}

TEST_F(TMainFormLinksTest, TheSamplesPhotosAreFoundBesideTheDiary)
{
    Links->LinkViewInfo()->SetViewStyle(vsIcon);
    Links->SetLinkViewInfo(Links->LinkViewInfo());
    QSignalSpy done(Links, &TLinkForm::ThumbnailsDone);
    SelectAction("2024/05/12", "公園の周回コース");
    EXPECT_EQ(LinkTitles(), (QStringList{"run_2024-05-12.gpx", "park.jpg"}));
    ASSERT_TRUE(done.count() > 0 || done.wait(30000));
    // A photo gives a picture, not the outline of a missing file: colour in the middle.
    const QImage photo = Links->ThumbnailImage(1);
    const QRgb middle = photo.pixel(photo.width() / 2, photo.height() / 2);
    EXPECT_FALSE(qRed(middle) == qGreen(middle) && qGreen(middle) == qBlue(middle));

    Links->SelectLink(Links->LinkAt(1));
    EXPECT_FALSE(Preview->Image()->Picture().isNull());
    EXPECT_TRUE(Preview->Image()->Message().isEmpty());
    EXPECT_FALSE(Form->IsChange());
}

TEST_F(TMainFormLinksTest, ReorderingMarksTheDiaryChanged)
{
    SelectAction("2024/05/12", "公園の周回コース");
    Links->SelectLink(Links->LinkAt(1));
    Links->MoveSelected(-1);
    Drain();
    EXPECT_EQ(LinkTitles(), (QStringList{"park.jpg", "run_2024-05-12.gpx"}));
    EXPECT_TRUE(Form->IsChange());
}

TEST_F(TMainFormLinksTest, MakingViewFilesTurnsAutomaticThumbnailsOnAndTheMenuItemChecked)
{
    ASSERT_FALSE(Action("MakeThumbnailAction")->isChecked());
    Answers.Add(Click(QStringLiteral("OK")));
    Answers.Add(Click(QStringLiteral("OK"))); // what was made
    Action("MakeThumbnailAction")->trigger();
    Drain();
    Answers.Verify();
    EXPECT_EQ(Answers.Texts.value(1), QStringLiteral("リンクの縮小ファイルを 3 個作成しました"));
    EXPECT_TRUE(Form->AppData().IsMakeThumbnail);
    EXPECT_TRUE(Action("MakeThumbnailAction")->isChecked());
    EXPECT_TRUE(Form->IsChange());
    // Two photos and the track.
    EXPECT_EQ(QDir(Form->AppData().ThumbnailFolder).entryList(QDir::Files).size(), 3);

    Answers.Add(Click(QStringLiteral("OK")));
    Answers.Add(Click(QStringLiteral("OK")));
    Action("MakeThumbnailAction")->trigger();
    Drain();
    Answers.Verify();
    EXPECT_FALSE(Form->AppData().IsMakeThumbnail);
    EXPECT_FALSE(Action("MakeThumbnailAction")->isChecked());
    // The view files are gone; the caches of values computed from the tracks may stay beside them.
    QStringList left = QDir(Form->AppData().ThumbnailFolder).entryList(QDir::Files);
    left.removeAll(QStringLiteral("track_summaries.txt"));
    left.removeAll(QStringLiteral("trackbests.txt"));
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

TEST_F(TMainFormLinksTest, ASearchWindowCanSelectALinkOfAnAction)
{
    TLinkData *park = nullptr;
    TActData *act = nullptr;
    for (TDayData *day : Form->Document().DayDataList())
        for (TActData *a : *day->ActDataList())
            for (TLinkData *link : *a->LinkDataList())
                if (link->Title() == QStringLiteral("park.jpg")) {
                    park = link;
                    act = a;
                }
    ASSERT_NE(park, nullptr);
    SelectedActData = act;
    SelectedLinkData = park;
    PostWindowMessage(Form.get(), WM_SELECT_ACTION_LINK);
    Drain();
    EXPECT_EQ(Links->SelectedLinks(), QList<TLinkData *>{park});
    EXPECT_EQ(Preview->LinkData(), park);
}

// The picture of the main window for the documentation: the sample's photos as thumbnails and
// in the preview. Runs only when NUVIK_SCREENSHOT_DIR names a folder for it.
TEST_F(TMainFormLinksTest, PicturesOfTheLinkWindowAndThePreview)
{
    const QString pictures = qEnvironmentVariable("NUVIK_SCREENSHOT_DIR");
    if (pictures.isEmpty())
        GTEST_SKIP() << "NUVIK_SCREENSHOT_DIR not set";
    Form->resize(1200, 860);
    Form->resizeDocks({Links}, {330}, Qt::Vertical);
    Form->resizeDocks({Links, Preview}, {560, 640}, Qt::Horizontal);
    Drain();
    QSignalSpy done(Links, &TLinkForm::ThumbnailsDone);
    SelectAction("2024/05/12", "公園の周回コース");
    ASSERT_TRUE(done.count() > 0 || done.wait(30000));
    Links->SelectLink(Links->LinkAt(1));
    QTest::qWait(300);
    Form->grab().save(QDir(pictures).filePath(QStringLiteral("main-window.png")));
}
