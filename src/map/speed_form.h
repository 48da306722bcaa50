#pragma once
// The speed graph window ("速度グラフ"): for the GPS track of the selected file link, the speed
// of each segment and the altitude of each point over distance, clock time or elapsed time.
// A click on a point shows its position on the map window. Either series can draw another value
// of the points instead (heart rate, cadence, power, temperature); behind a heart-rate series
// the five heart-rate zones of the maximum heart rate in the settings are shaded.
#include "widgets/docking_form.h"
#include "media/gps_route.h"

#include <QPointF>
#include <memory>

class QCPGraph;
class QCPItemRect;
class QComboBox;
class QCPTextElement;
class QCustomPlot;
class QMenu;
class QMouseEvent;
class QToolButton;
class TBackgroundJob;
class TCategoryInfo;
class TCategoryInfoList;
class TGoogleMapForm;
class TLinkData;
class TSpeedGraphInfo;

class TSpeedForm : public TDockingForm
{
    Q_OBJECT
public:
    explicit TSpeedForm(QWidget *Parent = nullptr);
    ~TSpeedForm() override;

    // The link to show; drawn at once while the window is visible. Only a GPS link to a file
    // of a GPS kind is drawn. The window only refers to the link: whoever frees it sets
    // another link (or none) first.
    void SetLinkData(TLinkData *Value);
    TLinkData *LinkData() const { return FLinkData; }
    // The map window that point clicks drive.
    void SetMapForm(TGoogleMapForm *Value) { FMapForm = Value; }
    void SetCategoryInfoList(TCategoryInfoList *Value) { FCategoryInfoList = Value; }
    // The category name of the action; the settings of its kind shape the graph.
    void SetCategory(const QString &Value) { FCategory = Value; }
    const QString &Category() const { return FCategory; }

    // Empties both series and the title.
    void Clear();
    // Reads the link's track and draws it (only while visible; see SetLinkData). A track that
    // cannot be read leaves the graph empty and says nothing. The graph is emptied at once;
    // the track is read and its series computed on a worker thread and drawn when ready,
    // unless another link, drawing or Clear came first.
    void DrawGraph();
    // A track is being read for the graph.
    bool IsReading() const;
    // Draws the points of a track with the category's settings; the window refers to the
    // track's points for clicks until the next drawing (DrawGraph keeps its own track).
    void FillGraph(const TGpsFile &Track);

    // The drawn points, in track order (empty before a drawing).
    const TGpsDataList *GpsList() const;
    const TSpeedGraphData &GraphData() const { return FData; }
    // The speed points within the bottom axis' shown range as tab-separated text: a header
    // line, then X, speed and the altitude of the same point, each line ending in CR LF.
    QString DataText() const;
    void CopyData() const;
    void CopyImage() const;

    QCustomPlot *Chart() const { return FChart; }
    QCPGraph *SpeedSeries() const { return FSpeedSeries; }
    QCPGraph *AltitudeSeries() const { return FAltitudeSeries; }
    // The chart title's lines (the average speed), empty when none.
    QString ChartTitle() const;
    QToolButton *EditBtn() const { return FEditBtn; }
    // What the line (left axis) and the area (right axis) draw: speed, altitude, heart rate,
    // cadence, power or temperature. Choosing draws the track shown again.
    QComboBox *LeftChannelBox() const { return FLeftChannelBox; }
    QComboBox *RightChannelBox() const { return FRightChannelBox; }
    // The zone bands drawn (five while a heart-rate series is shown, else none).
    int ZoneBandCount() const;
    QMenu *PopupMenu() const { return FPopupMenu; }

protected:
    void showEvent(QShowEvent *Event) override;
    void WindowMessage(TWindowMessage *Message) override;

private:
    const TSpeedGraphInfo &SpeedGraphInfo() const;
    TCategoryInfo *CategoryInfo() const;
    void ApplySettings();
    void SetTitle(const QString &Text);
    // Puts FData into the chart.
    void ShowData();
    double PlotKey(double X) const;
    // Shows the point of the series under Pos on the map.
    void PointClicked(const QPointF &Pos);
    void ChartMouseMove(QMouseEvent *Event);
    // The category settings of the window's kind at their speed graph page; after OK the
    // graph is drawn again and the main window hears of the change.
    void EditSettings();
    // Draws the track read last again with the chosen channels.
    void ChannelChanged();
    void ApplyChannelLabels();
    void ShowZoneBands();

    QCustomPlot *FChart;
    QCPGraph *FAltitudeSeries;
    QCPGraph *FSpeedSeries;
    QCPTextElement *FTitle = nullptr;
    QToolButton *FEditBtn;
    QComboBox *FLeftChannelBox;
    QComboBox *FRightChannelBox;
    QList<QCPItemRect *> FZoneBands;

    QMenu *FPopupMenu;
    TBackgroundJob *FReadJob;
    TGoogleMapForm *FMapForm = nullptr;
    TCategoryInfoList *FCategoryInfoList = nullptr;
    QString FCategory;
    TLinkData *FLinkData = nullptr;
    // The track DrawGraph read, and the points the graph shows.
    std::unique_ptr<TGpsFile> FTrack;
    const TGpsDataList *FPoints = nullptr;
    TSpeedGraphData FData;
    TBottomAxisType FBottomAxisKind = baDistance;
    QPointF FPressPos;
};
