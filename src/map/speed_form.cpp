/*
 * A dockable chart window that plots two chosen values of a GPS or workout track against time of
 * day, elapsed time or distance: the left channel as a line on the left axis and the right channel
 * as a filled area on the right axis. DrawGraph reads the linked track as a background job and
 * computes the series there; the finish step keeps the track in FTrack, the series in FData and
 * the list of points they index in FPoints, then styles and shows them. The style comes from the
 * speed graph settings of the category's kind. A change of channel or settings recomputes from the
 * kept track without reading it again. A click on a point pans the map window there and sets a
 * marker, and a popup menu copies the data or an image.
 */
#include "map/speed_form.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QGuiApplication>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <qcustomplot.h>

#include "widgets/plot.h"

#include "widgets/messages.h"
#include "dialogs/category_settings_opener.h"
#include "widgets/background_job.h"
#include "map/google_map_form.h"
#include "media/file_utils.h"
#include "media/fit_file.h"
#include "media/track_summary.h"
#include "model/category_info.h"
#include "model/color.h"
#include "model/link_data.h"
#include "model/num_text.h"

namespace {
// Record times are days since 30 December 1899; the chart's time axis counts seconds since
// 1 January 1970 and shows them as they are (UTC), so local record times stay unshifted.
constexpr double UnixEpochDays = 25569.0;

// Built once on first use and returned by reference, so SpeedGraphInfo can return a reference
// whether or not a category has settings.
const TSpeedGraphInfo &DefaultSpeedGraphInfo()
{
    static const TSpeedGraphInfo info;
    return info;
}

// QCustomPlot takes QVector, so each series is copied from the computed std::vector.
QVector<double> ToVector(const std::vector<double> &values)
{
    return QVector<double>(values.begin(), values.end());
}

// The channels in the order the boxes offer them.
constexpr TSpeedChannel SpeedChannels[] = {scSpeed, scAltitude, scHeartRate, scCadence, scPower, scTemperature};

// The points a drawing's indexes refer to: an indoor workout's records, else the track's points.
const TGpsDataList &DrawnPoints(const TGpsFile &track)
{
    // Only an indoor FIT file with no GPS points uses its indoor records; every other track, an
    // indoor one with GPS points included, uses GpsList.
    const auto *fit = dynamic_cast<const TFitFile *>(&track);
    return fit && fit->IsIndoor() && track.GpsList.Count() == 0 ? fit->IndoorPoints : track.GpsList;
}
}

namespace {
// The empty string after the switch covers a value outside the enum.
QString ChannelName(TSpeedChannel channel)
{
    switch (channel) {
    case scSpeed: return TSpeedForm::tr("速度");
    case scAltitude: return TSpeedForm::tr("高度");
    case scHeartRate: return TSpeedForm::tr("心拍");
    case scCadence: return TSpeedForm::tr("ケイデンス");
    case scPower: return TSpeedForm::tr("パワー");
    case scTemperature: return TSpeedForm::tr("気温");
    }
    return QString();
}

QString ChannelAxisLabel(TSpeedChannel channel)
{
    switch (channel) {
    case scSpeed: return TSpeedForm::tr("速度(km/h)");
    case scAltitude: return TSpeedForm::tr("高度(m)");
    case scHeartRate: return TSpeedForm::tr("心拍(bpm)");
    case scCadence: return TSpeedForm::tr("ケイデンス(rpm)");
    case scPower: return TSpeedForm::tr("パワー(W)");
    case scTemperature: return TSpeedForm::tr("気温(℃)");
    }
    return QString();
}
}

// The order of steps matters: the series must exist before ApplyChannelLabels names them and
// before ApplySettings styles them at the end.
TSpeedForm::TSpeedForm(QWidget *Parent)
    : TDockingForm(QStringLiteral("SpeedForm"), tr("速度グラフ"), Parent),
      FChart(new TPlot),
      FEditBtn(new QToolButton),
      FPopupMenu(new QMenu(this)),
      FReadJob(new TBackgroundJob(this))
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *toolBar = new QToolBar(content);
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    FEditBtn->setObjectName(QStringLiteral("EditBtn"));
    FEditBtn->setText(tr("表示設定"));
    FEditBtn->setToolTip(tr("表示設定"));
    toolBar->addWidget(FEditBtn);
    toolBar->addSeparator();
    FLeftChannelBox = new QComboBox(toolBar);
    FLeftChannelBox->setObjectName(QStringLiteral("LeftChannelBox"));
    FRightChannelBox = new QComboBox(toolBar);
    FRightChannelBox->setObjectName(QStringLiteral("RightChannelBox"));
    for (const TSpeedChannel channel : SpeedChannels) {
        FLeftChannelBox->addItem(ChannelName(channel), static_cast<int>(channel));
        FRightChannelBox->addItem(ChannelName(channel), static_cast<int>(channel));
    }
    // The left box starts at speed and the right at altitude, following the order of
    // SpeedChannels. Both are set before the boxes are connected, so this does not call
    // ChannelChanged while the series do not exist yet.
    FLeftChannelBox->setCurrentIndex(0);
    FRightChannelBox->setCurrentIndex(1);
    FLeftChannelBox->setToolTip(tr("線で描く値 (左の軸)"));
    FRightChannelBox->setToolTip(tr("面で描く値 (右の軸)"));
    auto *leftLabel = new QLabel(tr("線:"), toolBar);
    leftLabel->setBuddy(FLeftChannelBox);
    auto *rightLabel = new QLabel(tr("面:"), toolBar);
    rightLabel->setBuddy(FRightChannelBox);
    toolBar->addWidget(leftLabel);
    toolBar->addWidget(FLeftChannelBox);
    toolBar->addWidget(rightLabel);
    toolBar->addWidget(FRightChannelBox);
    connect(FLeftChannelBox, &QComboBox::currentIndexChanged, this, &TSpeedForm::ChannelChanged);
    connect(FRightChannelBox, &QComboBox::currentIndexChanged, this, &TSpeedForm::ChannelChanged);
    layout->addWidget(toolBar);
    FChart->setObjectName(QStringLiteral("Chart"));
    FChart->setParent(content);
    FChart->setMinimumSize(120, 80);
    layout->addWidget(FChart, 1);
    setWidget(content);

    // Zooming and panning with the mouse stay off: a click is a question about a point.
    FChart->setInteractions(QCP::Interactions());
    FChart->legend->setVisible(false);
    FChart->yAxis2->setVisible(true);
    FChart->yAxis2->grid()->setVisible(false);
    // The area series is added first, so it is drawn beneath the line on the same layer; it has no
    // outline, and its fill comes from ApplySettings.
    FAltitudeSeries = FChart->addGraph(FChart->xAxis, FChart->yAxis2);
    FAltitudeSeries->setName(tr("高度"));
    FAltitudeSeries->setPen(Qt::NoPen);
    FSpeedSeries = FChart->addGraph(FChart->xAxis, FChart->yAxis);
    FSpeedSeries->setName(tr("速度"));
    ApplyChannelLabels();
    FChart->setMouseTracking(true);
    // A click is a press and a release at about the same place. The chart's own click signal
    // goes to the topmost item, which near the plot's edge is an axis rather than the point.
    connect(FChart, &QCustomPlot::mousePress, this, [this](QMouseEvent *Event) { FPressPos = Event->position(); });
    // A release within 4 pixels of the press, counted as the x distance plus the y distance, is a
    // click: a press at (10,10) and a release at (12,13) give 5, so there is no click.
    connect(FChart, &QCustomPlot::mouseRelease, this, [this](QMouseEvent *Event) {
        if (Event->button() == Qt::LeftButton && (Event->position() - FPressPos).manhattanLength() <= 4)
            PointClicked(Event->position());
    });
    connect(FChart, &QCustomPlot::mouseMove, this, &TSpeedForm::ChartMouseMove);

    QAction *copyItem = FPopupMenu->addAction(tr("データをクリップボードにコピー(&C)"));
    copyItem->setObjectName(QStringLiteral("CopyItem"));
    connect(copyItem, &QAction::triggered, this, &TSpeedForm::CopyData);
    QAction *imageCopyItem = FPopupMenu->addAction(tr("画像をクリップボードにコピー(&I)"));
    imageCopyItem->setObjectName(QStringLiteral("ImageCopyItem"));
    connect(imageCopyItem, &QAction::triggered, this, &TSpeedForm::CopyImage);
    // The menu opens at the clicked point, mapped to screen coordinates.
    FChart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FChart, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &Pos) { FPopupMenu->popup(FChart->mapToGlobal(Pos)); });
    connect(FEditBtn, &QToolButton::clicked, this, &TSpeedForm::EditSettings);
    ApplySettings();
}

TSpeedForm::~TSpeedForm()
{
    // A track being read is waited for while the window is still whole.
    delete FReadJob;
}

bool TSpeedForm::IsReading() const
{
    return FReadJob->IsBusy();
}

// No category list gives no settings; otherwise the entry is looked up by the kind of FCategory.
TCategoryInfo *TSpeedForm::CategoryInfo() const
{
    return FCategoryInfoList ? FCategoryInfoList->GetCategoryItems(GetCategoryType(FCategory)) : nullptr;
}

const TSpeedGraphInfo &TSpeedForm::SpeedGraphInfo() const
{
    const TCategoryInfo *info = CategoryInfo();
    return info ? *info->SpeedGraphInfo() : DefaultSpeedGraphInfo();
}

// A hidden window only keeps the link, and its showEvent draws it later.
void TSpeedForm::SetLinkData(TLinkData *Value)
{
    FLinkData = Value;
    // What was being read for the link before is of no use any more.
    FReadJob->Cancel();
    if (isVisible())
        DrawGraph();
}

void TSpeedForm::showEvent(QShowEvent *Event)
{
    TDockingForm::showEvent(Event);
    // Every show draws the current link again, so a window hidden during changes catches up.
    DrawGraph();
}

void TSpeedForm::WindowMessage(TWindowMessage *Message)
{
    // The graph is emptied and the link is read again.
    if (Message->Msg() == WM_GPS_RANGE_CHANGED) {
        Clear();
        DrawGraph();
    }
}

// A non-empty text inserts a title row at row 0 of the plot layout the first time. An empty text
// removes the element, and simplify drops the row it leaves. FTitle is null exactly when no title
// row exists.
void TSpeedForm::SetTitle(const QString &Text)
{
    if (Text.isEmpty()) {
        if (FTitle) {
            FChart->plotLayout()->remove(FTitle);
            FChart->plotLayout()->simplify();
            FTitle = nullptr;
        }
        return;
    }
    if (!FTitle) {
        FChart->plotLayout()->insertRow(0);
        FTitle = new QCPTextElement(FChart, Text);
        FChart->plotLayout()->addElement(0, 0, FTitle);
    }
    FTitle->setText(Text);
}

QString TSpeedForm::ChartTitle() const
{
    return FTitle ? FTitle->text() : QString();
}

void TSpeedForm::Clear()
{
    // Cancelling first keeps a read that is still running from filling the graph after it has been
    // cleared.
    FReadJob->Cancel();
    FSpeedSeries->data()->clear();
    FAltitudeSeries->data()->clear();
    FData.Clear();
    // The data is already empty, so this only removes the old bands.
    ShowZoneBands();
    FPoints = nullptr;
    FTrack.reset();
    SetTitle(QString());
    // Nothing of the track shown before stays, its scales neither: the axes go back to where
    // an empty graph starts (a fixed range of the settings stays).
    const TSpeedGraphInfo &info = SpeedGraphInfo();
    // The key axis has no fixed range in the settings, so it always goes back.
    FChart->xAxis->setRange(0, 5);
    if (info.IsLeftAutoAxis())
        FChart->yAxis->setRange(0, 5);
    if (info.IsRightAutoAxis())
        FChart->yAxis2->setRange(0, 5);
    ReplotSoon(FChart);
}

void TSpeedForm::ApplySettings()
{
    const TSpeedGraphInfo &info = SpeedGraphInfo();
    QPen speedPen(ColorToQColor(info.SpeedSeriesColor()));
    speedPen.setWidth(info.SpeedLineSeriesWidth());
    FSpeedSeries->setPen(speedPen);
    QColor altitude = ColorToQColor(info.AltitudeSeriesColor());
    // The transparency percentage becomes opacity: 30 gives alpha 0.7, and a value above 100 gives
    // 0.
    altitude.setAlphaF(qBound(0, 100 - info.AltitudeTransparency(), 100) / 100.0);
    FAltitudeSeries->setBrush(altitude);
    FAltitudeSeries->setPen(Qt::NoPen);

    // Fixed ranges are set here; automatic ones are computed from the data in ShowData.
    if (!info.IsLeftAutoAxis())
        FChart->yAxis->setRange(static_cast<double>(info.LeftAxisMin()), static_cast<double>(info.LeftAxisMax()));
    if (!info.IsRightAutoAxis())
        FChart->yAxis2->setRange(static_cast<double>(info.RightAxisMin()), static_cast<double>(info.RightAxisMax()));

    FSpeedSeries->setVisible(info.IsSpeedSeries());
    FChart->yAxis->setVisible(info.IsSpeedSeries());
    FChart->yAxis->grid()->setVisible(info.IsSpeedSeries());
    FAltitudeSeries->setVisible(info.IsAltitudeSeries());
    FChart->yAxis2->setVisible(info.IsAltitudeSeries());
    // The right grid is drawn only when the line is hidden, so two grids never overlap.
    FChart->yAxis2->grid()->setVisible(info.IsAltitudeSeries() && !info.IsSpeedSeries());

    FBottomAxisKind = info.BottomAxisKind();
    if (FBottomAxisKind == baTime) {
        auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
        ticker->setDateTimeFormat(QStringLiteral("hh:mm"));
        // UTC display matches PlotKey, which turns local record times into seconds without any
        // shift.
        ticker->setDateTimeSpec(Qt::UTC);
        FChart->xAxis->setTicker(ticker);
        FChart->xAxis->setLabel(tr("時刻"));
    } else {
        FChart->xAxis->setTicker(QSharedPointer<QCPAxisTicker>::create());
        FChart->xAxis->setLabel(FBottomAxisKind == baTermHour  ? tr("時間")
                                : FBottomAxisKind == baTermMin ? tr("分")
                                                               : tr("距離(km)"));
    }
}

double TSpeedForm::PlotKey(double X) const
{
    // Example: 25570.5, noon on 2 January 1970, gives 1.5 × 86400 = 129600 seconds; the other axis
    // kinds pass X through as it is.
    return FBottomAxisKind == baTime ? (X - UnixEpochDays) * 86400.0 : X;
}

namespace {
// A track read on the worker with its series computed: what it takes from the window and
// what it gives back.
struct TSpeedRead
{
    // Copied from the link, so the work does not touch the link itself.
    TGpsTrackSource Source;
    // A copy, so the work does not read the category settings while they may change.
    TSpeedGraphInfo Settings;
    std::unique_ptr<TGpsFile> Track;
    TSpeedGraphData Data;
};
}

void TSpeedForm::DrawGraph()
{
    auto *gps = dynamic_cast<TGpsFileLink *>(FLinkData);
    // Nothing is read while hidden, without a GPS link, or for a file that is not a GPS file; the
    // graph before stays as it was.
    if (!isVisible() || !gps || !IsGpsFile(gps->FileName()))
        return;
    // Clear also cancels a read that is still running, so only the newest read can finish.
    Clear();
    auto read = std::make_shared<TSpeedRead>();
    read->Source = GpsTrackSource(*gps);
    read->Settings.Assign(SpeedGraphInfo());
    // The chosen channels go along, so Calc computes the series for them.
    read->Data.LeftChannel = FData.LeftChannel;
    read->Data.RightChannel = FData.RightChannel;
    // Both functions share read through the shared_ptr, so it lives until the later of the two is
    // done with it.
    FReadJob->Start(
        [read] {
            try {
                read->Track = ReadGpsTrack(read->Source);
                if (read->Track)
                    read->Data.Calc(*read->Track, read->Settings);
            } catch (const std::exception &) {
                // An unreadable track leaves the graph empty without a message.
                read->Track.reset();
            }
        },
        [this, read] {
            // A track that failed to read leaves the graph as Clear left it.
            if (!read->Track)
                return;
            FTrack = std::move(read->Track);
            FData = std::move(read->Data);
            // FPoints points into FTrack and stays valid only as long as FTrack holds that track.
            FPoints = &DrawnPoints(*FTrack);
            ApplySettings();
            ShowData();
        });
}

// Recomputes at once from a track already read; the callers pass FTrack, which FPoints then points
// into.
void TSpeedForm::FillGraph(const TGpsFile &Track)
{
    ApplySettings();
    FData.Calc(Track, SpeedGraphInfo());
    FPoints = &DrawnPoints(Track);
    ShowData();
}

void TSpeedForm::ApplyChannelLabels()
{
    // The boxes store each channel's enum value as int item data.
    FData.LeftChannel = static_cast<TSpeedChannel>(FLeftChannelBox->currentData().toInt());
    FData.RightChannel = static_cast<TSpeedChannel>(FRightChannelBox->currentData().toInt());
    FChart->yAxis->setLabel(ChannelAxisLabel(FData.LeftChannel));
    FChart->yAxis2->setLabel(ChannelAxisLabel(FData.RightChannel));
    FSpeedSeries->setName(ChannelName(FData.LeftChannel));
    FAltitudeSeries->setName(ChannelName(FData.RightChannel));
}

void TSpeedForm::ChannelChanged()
{
    ApplyChannelLabels();
    // A kept track is recomputed without reading it again; with none, a visible window reads the
    // link.
    if (FTrack) {
        const TGpsFile *track = FTrack.get();
        FillGraph(*track);
    } else if (isVisible()) {
        DrawGraph();
    }
}

int TSpeedForm::ZoneBandCount() const
{
    return FZoneBands.size();
}

void TSpeedForm::ShowZoneBands()
{
    // The old bands are removed first, so a redraw never stacks them.
    for (QCPItemRect *band : FZoneBands)
        FChart->removeItem(band);
    FZoneBands.clear();
    // The bands lie behind the heart-rate series shown, on its axis: the line's when both are.
    QCPAxis *axis = nullptr;
    // Bands appear only when heart rate is a visible channel with data.
    if (FData.LeftChannel == scHeartRate && FSpeedSeries->visible() && !FSpeedSeries->data()->isEmpty())
        axis = FChart->yAxis;
    else if (FData.RightChannel == scHeartRate && FAltitudeSeries->visible() && !FAltitudeSeries->data()->isEmpty())
        axis = FChart->yAxis2;
    if (!axis)
        return;
    // Zone 1 from half the maximum, zone 5 up to the maximum; light colours from blue to red.
    static const QColor colors[5] = {QColor(160, 190, 255), QColor(150, 220, 170), QColor(250, 230, 140),
                                     QColor(250, 180, 120), QColor(245, 140, 140)};
    // Zone i spans bounds[i] to bounds[i + 1] times the track's maximum heart rate: with a maximum
    // of 180, zone 1 starts at 90 and zone 5 ends at 180.
    double bounds[6] = {0.5, 0, 0, 0, 0, 1.0};
    for (int i = 0; i < 4; ++i)
        bounds[i + 1] = TTrackSummary::ZoneBounds[static_cast<size_t>(i)];
    for (int zone = 0; zone < 5; ++zone) {
        auto *band = new QCPItemRect(FChart);
        band->setLayer(QStringLiteral("background"));
        band->setClipToAxisRect(true);
        for (QCPItemPosition *corner : {band->topLeft, band->bottomRight}) {
            // Ratio coordinates from 0 to 1 in x make each band span the whole width, whatever the
            // key range.
            corner->setTypeX(QCPItemPosition::ptAxisRectRatio);
            corner->setTypeY(QCPItemPosition::ptPlotCoords);
            corner->setAxes(FChart->xAxis, axis);
        }
        band->topLeft->setCoords(0, bounds[zone + 1] * TrackMaxHeartRate());
        band->bottomRight->setCoords(1, bounds[zone] * TrackMaxHeartRate());
        QColor color = colors[zone];
        // Alpha 90 of 255 keeps the series readable in front of the bands.
        color.setAlpha(90);
        band->setBrush(color);
        band->setPen(Qt::NoPen);
        FZoneBands.append(band);
    }
}

void TSpeedForm::ShowData()
{
    const TSpeedGraphInfo &info = SpeedGraphInfo();

    QVector<double> speedKeys = ToVector(FData.SpeedX);
    QVector<double> altitudeKeys = ToVector(FData.AltitudeX);
    if (FBottomAxisKind == baTime) {
        for (double &key : speedKeys)
            key = PlotKey(key);
        for (double &key : altitudeKeys)
            key = PlotKey(key);
    }
    // The last argument tells the graph the keys are already sorted, so it does not sort them.
    FSpeedSeries->setData(speedKeys, ToVector(FData.Speed), true);
    FAltitudeSeries->setData(altitudeKeys, ToVector(FData.Altitude), true);

    bool found = false;
    QCPRange keys;
    // The key range joins the visible series that hold data.
    for (const QCPGraph *series : {FSpeedSeries, FAltitudeSeries}) {
        if (!series->visible() || series->data()->isEmpty())
            continue;
        bool ok = false;
        const QCPRange range = series->getKeyRange(ok);
        if (ok)
            keys = found ? QCPRange(qMin(keys.lower, range.lower), qMax(keys.upper, range.upper)) : range;
        found = found || ok;
    }
    // Automatic ranges leave a small margin, so the first, last and highest points stay
    // inside the plot where a click reaches them.
    if (found) {
        // A 1% margin on each side: keys 0 to 50 give -0.5 to 50.5. A single key has size 0 and
        // gets a margin of 1.
        const double margin = keys.size() == 0 ? 1 : keys.size() * 0.01;
        FChart->xAxis->setRange(keys.lower - margin, keys.upper + margin);
    }
    for (QCPGraph *series : {FSpeedSeries, FAltitudeSeries}) {
        const bool automatic = series == FSpeedSeries ? info.IsLeftAutoAxis() : info.IsRightAutoAxis();
        if (!automatic || series->data()->isEmpty())
            continue;
        // Fits the value axis to the values inside the key range, then adds 5%: values 100 to 200
        // give 95 to 205.
        series->rescaleValueAxis(false, true);
        QCPAxis *axis = series->valueAxis();
        const QCPRange range = axis->range();
        const double margin = range.size() == 0 ? 1 : range.size() * 0.05;
        axis->setRange(range.lower - margin, range.upper + margin);
    }

    // A value no point carries (a track without altitudes) shows no axis for it.
    const bool rightShown = info.IsAltitudeSeries() && !FAltitudeSeries->data()->isEmpty();
    FChart->yAxis2->setVisible(rightShown);
    FChart->yAxis2->grid()->setVisible(rightShown && !info.IsSpeedSeries());
    // The left axis stays when the line has data or when no right axis is shown, so an empty graph
    // keeps one axis.
    const bool leftShown = info.IsSpeedSeries() && (!FSpeedSeries->data()->isEmpty() || !rightShown);
    FChart->yAxis->setVisible(leftShown);
    // Runs after the data and visibility are set, because the bands depend on both.
    ShowZoneBands();

    SetTitle(FData.HasAverageSpeed ? tr("平均速度： ") + FormatFloat1(FData.AverageSpeed) + QStringLiteral(" km/h")
                                   : QString());
    ReplotSoon(FChart);
}

const TGpsDataList *TSpeedForm::GpsList() const
{
    return FPoints;
}

void TSpeedForm::PointClicked(const QPointF &Pos)
{
    int DataIndex = -1;
    // The data index is a position in the series, mapped below to a point index through SpeedPoint
    // or AltitudePoint.
    QCPAbstractPlottable *Plottable = FChart->plottableAt(Pos, false, &DataIndex);
    if (!FMapForm || !FPoints || !Plottable || DataIndex < 0)
        return;
    const std::vector<int> *points = nullptr;
    if (Plottable == FSpeedSeries)
        points = &FData.SpeedPoint;
    else if (Plottable == FAltitudeSeries)
        points = &FData.AltitudePoint;
    // An index past the end of the map gives no point.
    if (!points || DataIndex >= static_cast<int>(points->size()))
        return;
    const TGpsData *point = FPoints->Items((*points)[DataIndex]);
    // An indoor workout's records have no position to show.
    if (FTrack && FPoints != &FTrack->GpsList)
        return;
    const double latitude = static_cast<double>(point->Latitude());
    const double longitude = static_cast<double>(point->Longitude());
    // ClearFirst is false, so the route on the map stays and only the view and the marker change.
    FMapForm->PanTo(latitude, longitude, false);
    FMapForm->CreateMarker(latitude, longitude, false);
}

void TSpeedForm::ChartMouseMove(QMouseEvent *Event)
{
    QCPAbstractPlottable *plottable = FChart->plottableAt(Event->position(), false);
    const bool onSeries = plottable && (plottable == FSpeedSeries || plottable == FAltitudeSeries);
    // The hand cursor shows where a click can hit a point.
    FChart->setCursor(onSeries ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QString TSpeedForm::DataText() const
{
    // Lines end in CRLF and columns are tab-separated; the rows follow the line series.
    QString text = tr("日") + QLatin1Char('\t') + ChannelAxisLabel(FData.LeftChannel) + QLatin1Char('\t') + tr("高度(m)") +
                   QStringLiteral("\r\n");
    if (!FPoints)
        return text;
    const QCPRange shown = FChart->xAxis->range();
    for (std::size_t i = 0; i < FData.SpeedX.size(); ++i) {
        const double x = FData.SpeedX[i];
        const double key = PlotKey(x);
        // Compared as plotted keys, so only rows in the visible part of the axis are copied.
        if (key < shown.lower || key > shown.upper)
            continue;
        QString xText;
        switch (FBottomAxisKind) {
        case baTime:
            xText = DateTimeToStr(x);
            break;
        case baTermHour:
        case baTermMin:
            // Elapsed time gets two decimals: 1.5 gives "1.50".
            xText = QString::asprintf("%.2f", x);
            break;
        case baDistance:
            xText = FloatToStr(x);
            break;
        }
        // The altitude is the point's own, whether or not the altitude series is shown.
        const TGpsData *point = FPoints->Items(FData.SpeedPoint[i]);
        text += xText + QLatin1Char('\t') + FloatToStr(FData.Speed[i]) + QLatin1Char('\t') +
                (point->HasAltitude() ? FloatToStr(point->Altitude()) : QString()) + QStringLiteral("\r\n");
    }
    return text;
}

void TSpeedForm::CopyData() const
{
    QGuiApplication::clipboard()->setText(DataText());
}

void TSpeedForm::CopyImage() const
{
    QGuiApplication::clipboard()->setPixmap(FChart->toPixmap());
}

void TSpeedForm::EditSettings()
{
    TCategoryInfo *info = CategoryInfo();
    // No category, or a dialog that was not confirmed, changes nothing.
    if (!info || !OpenCategorySettings(this, info, cpSpeedGraph))
        return;
    // The track read last is drawn again in the new style; none is read anew.
    if (FTrack) {
        const TGpsFile *track = FTrack.get();
        FillGraph(*track);
    } else {
        Clear();
        DrawGraph();
    }
    // The owner's top window is told that the settings data changed.
    if (QWidget *owner = parentWidget())
        PostWindowMessage(owner->window(), WM_DATA_CHANGED);
}
