// The speed graph window: speeds and altitudes over distance and time with the category's
// settings, the average speed line, the speed limit, a click that shows the point on the map,
// the copied data, the route range message and the settings button.
#include "widgets/messages.h"
#include "dialog_answers.h"
#include "map/google_map_form.h"
#include "map/speed_form.h"
#include "map_test_support.h"
#include "media/track_builder.h"
#include "model/category.h"
#include "model/link_data.h"
#include "recording_map_page.h"
#include "support/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace {

QVector<double> Keys(const QCPGraph *graph)
{
    QVector<double> keys;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        keys.append(it->key);
    return keys;
}

QVector<double> Values(const QCPGraph *graph)
{
    QVector<double> values;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        values.append(it->value);
    return values;
}

// Counts the window messages a main window would receive.
class TSpeedMessageSink : public QWidget
{
public:
    QList<int> Messages;

protected:
    void customEvent(QEvent *Event) override
    {
        if (IsWindowMessage(Event))
            Messages.append(static_cast<TWindowMessage *>(Event)->Msg());
    }
};

class SpeedFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TGpsFile::SetTimeZone(QTimeZone(9 * 3600));
        Form = new TSpeedForm(&Owner);
        Form->setFloating(true);
        Form->SetCategoryInfoList(&Settings.List);
        Form->SetCategory(CategoryName(ctJogging));
        Form->resize(600, 400);
        Form->show();
    }
    void TearDown() override { TGpsFile::ResetTimeZone(); }
    TSpeedGraphInfo &Info() { return *Settings.Info(ctJogging)->SpeedGraphInfo(); }
    // Tracks are read on a worker: waits until the graph has the link's track.
    void WaitForTrack() const
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Form->IsReading(); }, 30000));
    }
    static void Drain()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    TCategorySettings Settings;
    TSpeedMessageSink Owner;
    TSpeedForm *Form = nullptr;
};

TEST_F(SpeedFormTest, SpeedsOverDistanceWithTheAverageSpeed)
{
    // 1 km in 6 minutes, then 2 km in 12 minutes.
    TGpsFile track;
    TTrackBuilder(track).Start(10).Segment(1, 6, 12).Segment(2, 12, 11);
    Form->FillGraph(track);
    const QVector<double> keys = Keys(Form->SpeedSeries());
    ASSERT_EQ(keys.size(), 3);
    EXPECT_NEAR(keys[0], 0, 1e-9);
    EXPECT_NEAR(keys[1], 1, 1e-9);
    EXPECT_NEAR(keys[2], 3, 1e-9);
    const QVector<double> speeds = Values(Form->SpeedSeries());
    EXPECT_EQ(speeds[0], 0);
    EXPECT_NEAR(speeds[1], 10, 1e-6);
    EXPECT_NEAR(speeds[2], 10, 1e-6);
    EXPECT_EQ(Values(Form->AltitudeSeries()), (QVector<double>{10, 12, 11}));
    EXPECT_EQ(Form->ChartTitle(), QStringLiteral("平均速度： 10.0 km/h"));

    QCustomPlot *chart = Form->Chart();
    EXPECT_EQ(chart->xAxis->label(), QStringLiteral("距離(km)"));
    EXPECT_EQ(chart->yAxis->label(), QStringLiteral("速度(km/h)"));
    EXPECT_EQ(chart->yAxis2->label(), QStringLiteral("高度(m)"));
    EXPECT_FALSE(chart->legend->visible());
    EXPECT_FALSE(chart->yAxis2->grid()->visible());
    EXPECT_EQ(chart->interactions(), QCP::Interactions());

    // Without the average in the settings, or with a track of no duration, no title.
    Info().SetIsAverageSpeed(false);
    Form->FillGraph(track);
    EXPECT_TRUE(Form->ChartTitle().isEmpty());
    Info().SetIsAverageSpeed(true);
    TGpsFile still;
    TTrackBuilder(still).Start().Segment(1, 0);
    Form->FillGraph(still);
    EXPECT_TRUE(Form->ChartTitle().isEmpty());
    EXPECT_EQ(Values(Form->SpeedSeries()), (QVector<double>{0, 0}));
}

TEST_F(SpeedFormTest, BottomAxisKinds)
{
    TGpsFile track;
    TTrackBuilder(track, 45000.25).Start().Segment(3, 90);
    Info().SetBottomAxisKind(baTermMin);
    Form->FillGraph(track);
    EXPECT_NEAR(Keys(Form->SpeedSeries()).value(1), 90, 1e-7);
    EXPECT_EQ(Form->Chart()->xAxis->label(), QStringLiteral("分"));

    Info().SetBottomAxisKind(baTermHour);
    Form->FillGraph(track);
    EXPECT_NEAR(Keys(Form->SpeedSeries()).value(1), 1.5, 1e-9);
    EXPECT_EQ(Form->Chart()->xAxis->label(), QStringLiteral("時間"));

    // Clock time: the chart counts seconds and shows local record times as they are.
    Info().SetBottomAxisKind(baTime);
    Form->FillGraph(track);
    EXPECT_EQ(Form->Chart()->xAxis->label(), QStringLiteral("時刻"));
    const QDateTime first = QDateTime::fromSecsSinceEpoch(qRound64(Keys(Form->SpeedSeries()).value(0)), Qt::UTC);
    EXPECT_EQ(first.time(), QTime(6, 0));
    EXPECT_TRUE(Form->Chart()->xAxis->ticker().dynamicCast<QCPAxisTickerDateTime>());
}

TEST_F(SpeedFormTest, SettingsShapeTheChart)
{
    TGpsFile track;
    TTrackBuilder(track).Start(3).Segment(1, 6, 5);
    Info().SetSpeedSeriesColor(0x00FF00);
    Info().SetSpeedLineSeriesWidth(3);
    Info().SetAltitudeSeriesColor(0xFF0000);
    Info().SetAltitudeTransparency(40);
    Info().SetIsLeftAutoAxis(false);
    Info().SetLeftAxisMin(0);
    Info().SetLeftAxisMax(30);
    Form->FillGraph(track);
    QCustomPlot *chart = Form->Chart();
    EXPECT_EQ(Form->SpeedSeries()->pen().color(), QColor(0, 255, 0));
    EXPECT_EQ(Form->SpeedSeries()->pen().width(), 3);
    EXPECT_EQ(Form->AltitudeSeries()->brush().color().rgb(), QColor(0, 0, 255).rgb());
    EXPECT_NEAR(Form->AltitudeSeries()->brush().color().alphaF(), 0.6, 0.01);
    EXPECT_EQ(Form->AltitudeSeries()->pen().style(), Qt::NoPen);
    EXPECT_EQ(chart->yAxis->range(), QCPRange(0, 30));

    // Only the altitude: the speed axis goes and the altitude axis takes the grid.
    Info().SetIsSpeedSeries(false);
    Form->FillGraph(track);
    EXPECT_FALSE(chart->yAxis->visible());
    EXPECT_FALSE(Form->SpeedSeries()->visible());
    EXPECT_TRUE(chart->yAxis2->visible());
    EXPECT_TRUE(chart->yAxis2->grid()->visible());
    EXPECT_TRUE(Form->SpeedSeries()->data()->isEmpty());

    Info().SetIsSpeedSeries(true);
    Info().SetIsAltitudeSeries(false);
    Form->FillGraph(track);
    EXPECT_FALSE(chart->yAxis2->visible());
    EXPECT_TRUE(Form->AltitudeSeries()->data()->isEmpty());
}

TEST_F(SpeedFormTest, LimitLeavesOutFastSpeedsAndAClickShowsThePointsOwnPosition)
{
    auto *page = new TRecordingMapPage;
    TGoogleMapForm map(nullptr, page);
    map.show();
    page->FinishLoad();
    page->Take();
    Form->SetMapForm(&map);

    // 10 km/h, 120 km/h, 10 km/h.
    TGpsFile track;
    TTrackBuilder(track).Start(1).Segment(1, 6, 2).Segment(2, 1, 3).Segment(1, 6, 4);
    Info().SetLimitSpeed(50);
    Form->FillGraph(track);
    EXPECT_EQ(Form->SpeedSeries()->dataCount(), 3);
    EXPECT_EQ(Form->AltitudeSeries()->dataCount(), 4);

    // The speed point after the gap belongs to the fourth track point.
    QCustomPlot *chart = Form->Chart();
    chart->replot();
    const QCPGraphData &after = *(Form->SpeedSeries()->data()->constBegin() + 2);
    const QPointF at = Form->SpeedSeries()->coordsToPixels(after.key, after.value);
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    const TGpsData *fourth = track.GpsList.Items(3);
    const QString lat = QString::number(static_cast<double>(fourth->Latitude()), 'g', 15);
    EXPECT_EQ(page->Take().toStdString(),
              QStringLiteral("map.panTo(new google.maps.LatLng(%1,139));createMapMarker(%1,139);").arg(lat).toStdString());

    // An altitude point of the left-out speed shows its own position too.
    const QCPGraphData &third = *(Form->AltitudeSeries()->data()->constBegin() + 2);
    const QPointF altitudeAt = Form->AltitudeSeries()->coordsToPixels(third.key, third.value);
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, altitudeAt.toPoint());
    const QString lat3 = QString::number(static_cast<double>(track.GpsList.Items(2)->Latitude()), 'g', 15);
    EXPECT_TRUE(page->Take().contains(QStringLiteral("createMapMarker(%1,139);").arg(lat3)));
    // A click beside the points shows nothing.
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(page->Take().isEmpty());
}

TEST_F(SpeedFormTest, DataTextHoldsEveryShownSpeedPoint)
{
    TGpsFile track;
    TTrackBuilder(track, 45000.25).Start(10).Segment(1, 6, 12.5).Segment(2, 12, 11);
    Form->FillGraph(track);
    QStringList lines = Form->DataText().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), QString());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("日\t速度(km/h)\t高度(m)"));
    EXPECT_EQ(lines[1], QStringLiteral("0\t0\t10"));
    const QStringList second = lines[2].split(QLatin1Char('\t'));
    ASSERT_EQ(second.size(), 3);
    EXPECT_NEAR(second[0].toDouble(), 1, 1e-9);
    EXPECT_NEAR(second[1].toDouble(), 10, 1e-6);
    EXPECT_EQ(second[2], QStringLiteral("12.5"));
    EXPECT_EQ(lines[3].split(QLatin1Char('\t')).value(2), QStringLiteral("11"));

    Info().SetBottomAxisKind(baTermMin);
    Info().SetLimitSpeed(5);
    Form->FillGraph(track);
    lines = Form->DataText().split(QStringLiteral("\r\n"));
    // The limit left one speed point; its altitude is its own point's.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("0.00\t0\t10"));

    Info().SetLimitSpeed(0);
    Info().SetBottomAxisKind(baTime);
    Info().SetIsAltitudeSeries(false);
    Form->FillGraph(track);
    lines = Form->DataText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2].split(QLatin1Char('\t')).value(0), DateTimeToStr(45000.25 + 6.0 / 1440));
    EXPECT_EQ(lines[2].split(QLatin1Char('\t')).value(2), QStringLiteral("12.5"));

    Form->CopyData();
    EXPECT_EQ(QApplication::clipboard()->text(), Form->DataText());
    Form->CopyImage();
    EXPECT_FALSE(QApplication::clipboard()->pixmap().isNull());
}

TEST_F(SpeedFormTest, LinkIsReadAndDrawnAndOtherLinksLeaveTheChart)
{
    TGpsFileLink link;
    link.SetFileName(TestDataPath(QStringLiteral("gps/three_points.gpx")));
    Form->SetLinkData(&link);
    WaitForTrack();
    EXPECT_EQ(Form->SpeedSeries()->dataCount(), 3);
    ASSERT_TRUE(Form->GpsList());
    EXPECT_EQ(Form->GpsList()->Count(), 3);

    // Not a GPS link, or a file of no GPS kind: the chart stays as it was.
    TImageFileLink photo;
    photo.SetFileName(QStringLiteral("photo.jpg"));
    Form->SetLinkData(&photo);
    TGpsFileLink text;
    text.SetFileName(TestDataPath(QStringLiteral("file/reader_rules.nvk")));
    Form->SetLinkData(&text);
    EXPECT_EQ(Form->SpeedSeries()->dataCount(), 3);

    // The range message draws the link's new range.
    Form->SetLinkData(&link);
    link.SetStartPos(EncodeDate(2024, 5, 13) + EncodeTime(6, 35, 0));
    link.SetEndPos(EncodeDate(2024, 5, 13) + EncodeTime(6, 40, 0));
    PostWindowMessage(Form, WM_GPS_RANGE_CHANGED);
    Drain();
    WaitForTrack();
    EXPECT_EQ(Form->SpeedSeries()->dataCount(), 2);

    // An unreadable file leaves the graph empty, without a message.
    TGpsFileLink broken;
    broken.SetFileName(TestDataPath(QStringLiteral("gps/not_xml.gpx")));
    Form->SetLinkData(&broken);
    WaitForTrack();
    EXPECT_TRUE(Form->SpeedSeries()->data()->isEmpty());
    EXPECT_TRUE(Form->ChartTitle().isEmpty());
    EXPECT_FALSE(Form->GpsList());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A hidden window draws when it is shown again.
    Form->hide();
    Form->SetLinkData(&link);
    EXPECT_TRUE(Form->SpeedSeries()->data()->isEmpty());
    Form->show();
    WaitForTrack();
    EXPECT_EQ(Form->SpeedSeries()->dataCount(), 2);

    // A link given while a track is still being read drops that track: the whole track
    // selected and at once the ranged one shows only the ranged one.
    TGpsFileLink whole;
    whole.SetFileName(TestDataPath(QStringLiteral("gps/three_points.gpx")));
    Form->SetLinkData(&whole);
    EXPECT_TRUE(Form->IsReading());
    Form->SetLinkData(&link);
    WaitForTrack();
    EXPECT_EQ(Form->SpeedSeries()->dataCount(), 2);
    ASSERT_TRUE(Form->GpsList());
    EXPECT_EQ(Form->GpsList()->Count(), 2);

    // No link, or a cleared graph, drops the read too and leaves the graph empty; the worker
    // reads in order, so once the next read is drawn the dropped one is over.
    Form->SetLinkData(&whole);
    Form->SetLinkData(nullptr);
    EXPECT_FALSE(Form->IsReading());
    Form->SetLinkData(&whole);
    Form->Clear();
    EXPECT_FALSE(Form->IsReading());
    EXPECT_TRUE(Form->SpeedSeries()->data()->isEmpty());
    Form->SetLinkData(&link);
    WaitForTrack();
    EXPECT_EQ(Form->SpeedSeries()->dataCount(), 2);
}

TEST_F(SpeedFormTest, AWatchsTrackIsDrawnAndAFileWithoutPositionsLeavesTheChartEmpty)
{
    TGpsFileLink fit;
    fit.SetFileName(TestDataPath(QStringLiteral("fit/garmin-fenix-5-run.fit")));
    Form->SetLinkData(&fit);
    WaitForTrack();
    ASSERT_TRUE(Form->GpsList());
    EXPECT_EQ(Form->GpsList()->Count(), 21);
    EXPECT_EQ(Form->AltitudeSeries()->dataCount(), 21);

    TGpsFileLink scale;
    scale.SetFileName(TestDataPath(QStringLiteral("fit/WeightScaleSingleUser.fit")));
    Form->SetLinkData(&scale);
    WaitForTrack();
    EXPECT_TRUE(Form->SpeedSeries()->data()->isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SpeedFormTest, SettingsButtonOpensTheSpeedGraphPageAndRedraws)
{
    TGpsFileLink link;
    link.SetFileName(TestDataPath(QStringLiteral("gps/three_points.gpx")));
    Form->SetLinkData(&link);
    WaitForTrack();
    TDialogAnswers answers;
    QString page;
    answers.Add([&page](QWidget *dialog) {
        if (auto *tabs = dialog->findChild<QTabWidget *>())
            page = tabs->tabText(tabs->currentIndex());
        Click(QStringLiteral("OK"))(dialog);
    });
    Form->EditBtn()->click();
    answers.Verify();
    EXPECT_EQ(page, QStringLiteral("速度グラフ"));
    EXPECT_EQ(Form->SpeedSeries()->dataCount(), 3);
    Drain();
    EXPECT_TRUE(Owner.Messages.contains(WM_DATA_CHANGED));
}

} // namespace

TEST_F(SpeedFormTest, TheBoxesChooseSensorValuesAndHeartRateShowsItsZones)
{
    TGpsFileLink fit;
    fit.SetFileName(TestDataPath(QStringLiteral("fit/garmin-fenix-5-run.fit")));
    Form->SetLinkData(&fit);
    WaitForTrack();
    ASSERT_TRUE(Form->GpsList());
    EXPECT_EQ(Form->ZoneBandCount(), 0);

    // The line draws the heart rate of every point: the listing's first values 61, 61, 58, 56.
    Form->LeftChannelBox()->setCurrentIndex(Form->LeftChannelBox()->findText(QStringLiteral("心拍")));
    const QVector<double> heartRates = Values(Form->SpeedSeries());
    ASSERT_EQ(heartRates.size(), 21);
    EXPECT_EQ(heartRates.mid(0, 4), (QVector<double>{61, 61, 58, 56}));
    EXPECT_EQ(Form->Chart()->yAxis->label(), QStringLiteral("心拍(bpm)"));
    EXPECT_EQ(Form->ZoneBandCount(), 5);

    // The area draws the temperature; cadence on the line has no zones.
    Form->RightChannelBox()->setCurrentIndex(Form->RightChannelBox()->findText(QStringLiteral("気温")));
    EXPECT_EQ(Values(Form->AltitudeSeries()).first(), 25);
    EXPECT_EQ(Form->Chart()->yAxis2->label(), QStringLiteral("気温(℃)"));
    Form->LeftChannelBox()->setCurrentIndex(Form->LeftChannelBox()->findText(QStringLiteral("ケイデンス")));
    EXPECT_EQ(Form->ZoneBandCount(), 0);
    // A power the watch did not record draws nothing.
    Form->LeftChannelBox()->setCurrentIndex(Form->LeftChannelBox()->findText(QStringLiteral("パワー")));
    EXPECT_TRUE(Form->SpeedSeries()->data()->isEmpty());
    // Back to speed and altitude.
    Form->LeftChannelBox()->setCurrentIndex(0);
    Form->RightChannelBox()->setCurrentIndex(1);
    EXPECT_EQ(Form->Chart()->yAxis->label(), QStringLiteral("速度(km/h)"));
    EXPECT_EQ(Form->AltitudeSeries()->dataCount(), 21);
}

TEST_F(SpeedFormTest, ATrackWithoutAltitudesShowsNoAltitudeAxis)
{
    TGpsFile track;
    TTrackBuilder(track).Start().Segment(1, 6).Segment(1, 6);
    for (int i = 0; i < track.GpsList.Count(); ++i)
        track.GpsList.Items(i)->ClearAltitude();
    Form->FillGraph(track);
    EXPECT_TRUE(Form->AltitudeSeries()->data()->isEmpty());
    EXPECT_FALSE(Form->Chart()->yAxis2->visible());
    EXPECT_EQ(Form->SpeedSeries()->dataCount(), 3);
}

TEST_F(SpeedFormTest, AnIndoorWorkoutDrawsItsValuesOverTheMeasuredDistance)
{
    TGpsFileLink fit;
    fit.SetFileName(TestDataPath(QStringLiteral("fit/compressed-speed-distance.fit")));
    Form->LeftChannelBox()->setCurrentIndex(Form->LeftChannelBox()->findText(QStringLiteral("心拍")));
    Form->SetLinkData(&fit);
    WaitForTrack();
    ASSERT_TRUE(Form->GpsList());
    EXPECT_GT(Form->GpsList()->Count(), 700);
    EXPECT_GT(Form->SpeedSeries()->dataCount(), 700);
    // Over the distance the device measured: about 10 km.
    EXPECT_NEAR(Keys(Form->SpeedSeries()).last(), 10.2, 0.2);
    EXPECT_FALSE(Form->Chart()->yAxis2->visible());
}

// The picture of the speed graph for the documentation: a watch's run with its heart rate over
// the zones and its altitude. Runs only when NUVIK_SCREENSHOT_DIR names a folder for it.
TEST_F(SpeedFormTest, PictureOfAHeartRateOverItsZones)
{
    const QString pictures = qEnvironmentVariable("NUVIK_SCREENSHOT_DIR");
    if (pictures.isEmpty())
        GTEST_SKIP() << "NUVIK_SCREENSHOT_DIR not set";
    Form->resize(900, 420);
    TGpsFileLink fit;
    fit.SetFileName(TestDataPath(QStringLiteral("fit/activity-small-fenix2-run.fit")));
    Form->LeftChannelBox()->setCurrentIndex(Form->LeftChannelBox()->findData(static_cast<int>(scHeartRate)));
    Form->SetLinkData(&fit);
    WaitForTrack();
    ASSERT_EQ(Form->ZoneBandCount(), 5);
    Form->Chart()->replot();
    Drain();
    Form->grab().save(QDir(pictures).filePath(QStringLiteral("track-sensors.png")));
}
