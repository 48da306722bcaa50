// The main window with the map and the speed graph: both are real windows wired to the
// diary, the selected action's place goes to the map, and the links they showed are dropped
// with the day that held them.
#include "app/main_form.h"
#include "dialog_answers.h"
#include "links/link_form.h"
#include "map/google_map_form.h"
#include "map/map_page.h"
#include "map/speed_form.h"
#include "map/web_browser.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/link_data.h"
#include "sample_diary.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <memory>

namespace {

// Objects of the browser engine's window classes anywhere below the object.
int BrowserObjects(const QObject *root)
{
    int count = 0;
    for (const QObject *o : root->findChildren<QObject *>())
        if (o->inherits("QWebEngineView") || o->inherits("QWebEnginePage") || o->inherits("QWebEngineProfile"))
            ++count;
    return count;
}

// The browser engine's library is in this process.
bool EngineInProcess()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

class MainFormMapTest : public ::testing::Test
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
    }
    static void Drain()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    QTreeWidget *ActList() const { return Form->findChild<QTreeWidget *>(QStringLiteral("ActListView")); }
    // Selects the day's row of the action with the title.
    TActData *SelectAction(TDateTime Date, const QString &Title)
    {
        Form->SelectDay(Date);
        Drain();
        for (int i = 0; i < ActList()->topLevelItemCount(); ++i)
            if (ActList()->topLevelItem(i)->text(0) == Title) {
                ActList()->clearSelection();
                ActList()->setCurrentItem(ActList()->topLevelItem(i));
                ActList()->topLevelItem(i)->setSelected(true);
                Drain();
                return (*Form->Document().DayDataList().FindDate(Date)->ActDataList())[i];
            }
        ADD_FAILURE() << "no action " << Title.toStdString();
        return nullptr;
    }

    TDialogAnswers Answers;
    QTemporaryDir Folder;
    QString Sample;
    std::unique_ptr<TMainForm> Form;
};

// Waits until the map's page holds a route of more than AtLeast points; Drawn is its length.
bool WaitForRouteOnPage(TGoogleMapForm *Map, int AtLeast, int &Drawn)
{
    return QTest::qWaitFor(
        [&] {
            bool answered = false;
            Map->Page()->ExecJScript(QStringLiteral("routeLine ? routeLine.getLatLngs().length : 0"),
                                     [&](const QVariant &value) {
                                         Drawn = value.toInt();
                                         answered = true;
                                     });
            return QTest::qWaitFor([&] { return answered; }, 30000) && Drawn > AtLeast;
        },
        60000);
}

TEST_F(MainFormMapTest, MapAndSpeedGraphAreTheRealWindows)
{
    TGoogleMapForm *map = Form->MapForm();
    TSpeedForm *speed = Form->SpeedForm();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(Form->DockingForm(QStringLiteral("GoogleMapForm")), map);
    EXPECT_EQ(Form->DockingForm(QStringLiteral("SpeedForm")), speed);
    EXPECT_EQ(map->windowTitle(), QStringLiteral("地図"));
    EXPECT_EQ(speed->windowTitle(), QStringLiteral("速度グラフ"));
    // The start view of the settings.
    EXPECT_EQ(map->MapDefaultInfo().MapType(), QStringLiteral("ROADMAP"));
    EXPECT_EQ(map->MapDefaultInfo().Zoom(), 13);
}

TEST_F(MainFormMapTest, SelectedActionsPlaceGoesToTheMap)
{
    TGoogleMapForm *map = Form->MapForm();
    ASSERT_TRUE(SelectAction(EncodeDate(2024, 5, 12), QStringLiteral("公園の周回コース")));
    EXPECT_EQ(map->Latitude(), 35.6717);
    EXPECT_EQ(map->Longitude(), 139.6949);
    EXPECT_EQ(map->Category(), CategoryName(ctJogging));

    // An action without a place leaves nothing of the one before: no marker, no route.
    const QString weight = QStringLiteral("朝の体重");
    TActData *act = SelectAction(EncodeDate(2024, 3, 1), weight);
    ASSERT_TRUE(act);
    EXPECT_EQ(act->Place()->Latitude(), 0);
    EXPECT_EQ(map->Latitude(), 0);
    EXPECT_EQ(map->Longitude(), 0);
    EXPECT_EQ(map->LinkData(), nullptr);
}

TEST_F(MainFormMapTest, APhotoSelectedAfterATrackEmptiesTheSpeedGraph)
{
    // The sample's track and photo beside the copy of the diary.
    const QDir examples = QFileInfo(SampleDiaryPath()).dir();
    for (const char *name : {"run_2024-05-12.gpx", "park.jpg"})
        ASSERT_TRUE(QFile::copy(examples.filePath(QString::fromLatin1(name)), Folder.filePath(QString::fromLatin1(name))));
    TSpeedForm *speed = Form->SpeedForm();
    ASSERT_TRUE(speed->isVisible());
    TActData *run = SelectAction(EncodeDate(2024, 5, 12), QStringLiteral("公園の周回コース"));
    ASSERT_TRUE(run);
    auto *links = Form->findChild<TLinkForm *>();
    ASSERT_NE(links, nullptr);
    TLinkData *track = nullptr;
    TLinkData *photo = nullptr;
    for (TLinkData *link : *run->LinkDataList()) {
        if (dynamic_cast<TGpsFileLink *>(link))
            track = link;
        else if (dynamic_cast<TImageFileLink *>(link))
            photo = link;
    }
    ASSERT_TRUE(track && photo);
    links->SelectLink(track);
    // The track is read on a worker.
    ASSERT_TRUE(QTest::qWaitFor([speed] { return !speed->IsReading(); }, 30000));
    Drain();
    EXPECT_EQ(speed->LinkData(), track);
    EXPECT_GT(speed->SpeedSeries()->data()->size(), 0);
    EXPECT_NE(speed->SpeedSeries()->keyAxis()->range(), QCPRange(0, 5));
    EXPECT_EQ(Form->MapForm()->LinkData(), track);
    links->SelectLink(photo);
    Drain();
    EXPECT_EQ(speed->LinkData(), nullptr);
    EXPECT_EQ(speed->SpeedSeries()->data()->size(), 0);
    EXPECT_TRUE(speed->ChartTitle().isEmpty());
    // Nor do the track's scales stay: the distance axis is that of an empty graph again.
    EXPECT_EQ(speed->SpeedSeries()->keyAxis()->range(), QCPRange(0, 5));
    EXPECT_EQ(speed->SpeedSeries()->valueAxis()->range(), QCPRange(0, 5));
    EXPECT_EQ(Form->MapForm()->LinkData(), photo);
}

TEST_F(MainFormMapTest, LinksOfADayThatGoesAreDropped)
{
    TActData *run = SelectAction(EncodeDate(2024, 5, 12), QStringLiteral("公園の周回コース"));
    ASSERT_TRUE(run);
    ASSERT_GT(run->LinkDataList()->Count(), 0);
    TLinkData *track = (*run->LinkDataList())[0];
    Form->MapForm()->SetLinkData(track);
    Form->SpeedForm()->SetLinkData(track);
    Form->SelectDay(EncodeDate(2024, 3, 1));
    Drain();
    EXPECT_EQ(Form->MapForm()->LinkData(), nullptr);
    EXPECT_EQ(Form->SpeedForm()->LinkData(), nullptr);
}

TEST_F(MainFormMapTest, MapNeverShownStartsNoBrowser)
{
    // Each test runs in a process of its own; run together with the others, the engine may
    // already be there, and only the window's own objects can be looked at.
    const bool engineBefore = EngineInProcess();
    TGoogleMapForm *map = Form->MapForm();
    // The first start's layout leaves the map hidden; its link and place are kept all the same.
    EXPECT_FALSE(map->isVisible());
    TActData *run = SelectAction(EncodeDate(2024, 5, 12), QStringLiteral("公園の周回コース"));
    ASSERT_TRUE(run);
    Form->findChild<TLinkForm *>()->SelectLink((*run->LinkDataList())[0]);
    Drain();
    EXPECT_EQ(map->LinkData(), (*run->LinkDataList())[0]);
    EXPECT_EQ(map->Latitude(), 35.6717);
    Form->hide();
    Drain();
    EXPECT_EQ(map->Page(), nullptr);
    EXPECT_EQ(BrowserObjects(Form.get()), 0);
    if (!engineBefore) {
        EXPECT_FALSE(EngineInProcess());
        EXPECT_FALSE(TWebBrowser::IsModuleLoaded());
    }
}

TEST_F(MainFormMapTest, ShownMapStartsItsBrowserAfterPaintingAndShowsWhatItWasGiven)
{
    // The sample's track, found beside the diary.
    ASSERT_TRUE(QFile::copy(QFileInfo(SampleDiaryPath()).dir().filePath(QStringLiteral("run_2024-05-12.gpx")),
                            Folder.filePath(QStringLiteral("run_2024-05-12.gpx"))));
    TGoogleMapForm *map = Form->MapForm();
    TActData *run = SelectAction(EncodeDate(2024, 5, 12), QStringLiteral("公園の周回コース"));
    ASSERT_TRUE(run);
    Form->findChild<TLinkForm *>()->SelectLink((*run->LinkDataList())[0]);
    Drain();

    QSignalSpy loaded(map, &TGoogleMapForm::MapLoaded);
    Form->findChild<QAction *>(QStringLiteral("GoogleMapFormAction"))->trigger();
    EXPECT_TRUE(map->isVisible());
    // Shown, but not yet painted: no browser yet.
    EXPECT_EQ(map->Page(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->Page() != nullptr; }, 30000));
    EXPECT_NE(dynamic_cast<TWebBrowser *>(map->Page()), nullptr);
    EXPECT_GT(BrowserObjects(map), 0);
    // Generous: a loaded two-core machine starts the browser's processes first.
    ASSERT_TRUE(loaded.wait(60000) || loaded.count() > 0);
    EXPECT_EQ(loaded.count(), 1);

    // The track selected while the map was hidden is drawn once the page is there.
    int drawn = 0;
    ASSERT_TRUE(WaitForRouteOnPage(map, 0, drawn));
    EXPECT_GT(drawn, 1);
}

// The picture of the map with the sample track and its speed graph, for the documentation.
// Runs only when NUVIK_SCREENSHOT_DIR names a folder for it, on a real display (the browser
// draws the map only there): NUVIK_SCREENSHOT_DIR=... QT_QPA_PLATFORM=xcb xvfb-run -a -s
// "-screen 0 1600x1000x24" ./tests/test_gui --gtest_filter=MainFormMapTest.Picture*
TEST_F(MainFormMapTest, PictureOfTheMapAndTheSpeedGraph)
{
    const QString pictures = qEnvironmentVariable("NUVIK_SCREENSHOT_DIR");
    if (pictures.isEmpty())
        GTEST_SKIP() << "NUVIK_SCREENSHOT_DIR not set";
    ASSERT_TRUE(QFile::copy(QFileInfo(SampleDiaryPath()).dir().filePath(QStringLiteral("run_2024-05-12.gpx")),
                            Folder.filePath(QStringLiteral("run_2024-05-12.gpx"))));
    TGoogleMapForm *map = Form->MapForm();
    auto *speed = Form->findChild<TSpeedForm *>();
    ASSERT_NE(speed, nullptr);
    Form->findChild<QAction *>(QStringLiteral("GoogleMapFormAction"))->trigger();
    // The two one above the other, as windows of their own.
    map->setFloating(true);
    map->setGeometry(QRect(20, 20, 860, 540));
    speed->setFloating(true);
    speed->show();
    speed->setGeometry(QRect(20, 560, 860, 335));
    Drain();
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->Page() != nullptr; }, 30000));
    TActData *run = SelectAction(EncodeDate(2024, 5, 12), QStringLiteral("公園の周回コース"));
    ASSERT_TRUE(run);
    Form->findChild<TLinkForm *>()->SelectLink((*run->LinkDataList())[0]);
    int drawn = 0;
    ASSERT_TRUE(WaitForRouteOnPage(map, 1, drawn));
    // Time for the browser to paint what it drew.
    QTest::qWait(2000);
    QScreen *screen = map->screen();
    const QRect top = map->frameGeometry(), bottom = speed->frameGeometry();
    QPixmap picture(qMax(top.width(), bottom.width()), top.height() + bottom.height());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, screen->grabWindow(0, top.x(), top.y(), top.width(), top.height()));
    painter.drawPixmap(0, top.height(), screen->grabWindow(0, bottom.x(), bottom.y(), bottom.width(), bottom.height()));
    painter.end();
    ASSERT_TRUE(picture.save(QDir(pictures).filePath(QStringLiteral("map-speed.png"))));
}

} // namespace
