#pragma once
// The day graph window: one value of one category per day, as bars or a line, the dates
// along the horizontal or the vertical axis. The month and year graph windows and the
// two-data graph window are built on it.
//
// The window draws what the core's graph series give it; it chooses only the visible period.
// A click on a point asks the main window to select that day; the context menu copies the
// shown points as text or the chart as a picture.
#include <QPointF>
#include <QPointer>
#include <QSharedPointer>
#include <memory>

#include "widgets/docking_form.h"
#include "calc/graph_calc_data.h"
#include "model/graph_info.h"

class QAction;
class QComboBox;
class QCPAxis;
class QCPAxisTicker;
class QCustomPlot;
class QHBoxLayout;
class QMenu;
class QMouseEvent;
class QToolBar;
class TCategoryInfo;
class TCategoryInfoList;
class TDateAxisTicker;
class TDayDataList;
class TGraphSeries;

// Width of automatic bars in pixels: the share of the date axis that one unit (day, month,
// year) gets, less 2 pixels, of which the bar takes 55 % (rounded, halves to even). Length is
// the plot's length along the date axis, the axis running from StartPercent to EndPercent of it.
int AutoBarWidth(int Length, double StartPercent, double EndPercent, int Units);
// Bars are never narrower than 3 nor wider than 100 pixels.
int LimitBarWidth(double Width);

class TGraphForm : public TDockingForm
{
    Q_OBJECT
public:
    explicit TGraphForm(QWidget *Parent = nullptr);
    ~TGraphForm() override;

    // The document's days and category settings; set once, never owned.
    void SetDayDataList(TDayDataList *Value) { FDayDataList = Value; }
    void SetCategoryInfoList(TCategoryInfoList *Value) { FCategoryInfoList = Value; }

    // The category as the box shows it. Writing selects the box entry equal to the text (none
    // when the box has no such entry) and recomputes.
    QString Category() const;
    void SetCategory(const QString &Value) { WriteCategory(Value); }
    TCategoryType CategoryType() const { return FCategoryType; }

    // Recomputes and redraws from the model; nothing happens while the window is hidden or
    // the diary has no day (the chart keeps what it shows).
    virtual void SetGraphData();
    // Removes every point.
    virtual void Clear();
    // No category chosen and no points, as after the diary was closed.
    virtual void ClearCategory();
    void RefreshHook() override;

    // Where the select and category messages go: the main window unless set.
    void SetMessageTarget(QObject *Target) { FMessageTarget = Target; }

    // The shown points as tab-separated text, a header line first, each line ending in CR LF.
    virtual QString DataText() const;

    // Controls and commands, for the main window and for tests.
    QComboBox *CategoryCombo() const { return FCategoryCombo; }
    QCustomPlot *Chart() const { return FChart; }
    QAction *GraphSetItem() const { return FGraphSetItem; }
    QAction *CopyItem() const { return FCopyItem; }
    QAction *ImageCopyItem() const { return FImageCopyItem; }
    QMenu *PopupMenu() const { return FPopupMenu; }
    TGraphSeries &Series() const { return *FSeries; }
    QCPAxis *DateAxis() const { return FDateAxis; }
    QCPAxis *ValueAxis() const { return FValueAxis; }
    // The date axis range the points are chosen by (without the room left at its ends).
    double DateAxisMin() const { return FDateMin; }
    double DateAxisMax() const { return FDateMax; }
    bool IsDateAxisAuto() const { return FIsDateAuto; }
    // Start and end of the date axis in percent of the plot's length.
    double DateAxisStart() const { return FDateStart; }
    double DateAxisEnd() const { return FDateEnd; }

protected:
    TGraphForm(const QString &Name, const QString &Caption, QWidget *Parent);

    // The window's own operations; the month, year and two-data windows change some of them.
    virtual void WriteCategory(const QString &Value);
    virtual void SeriesClick(TGraphSeries &Series, int Index);
    // The page of the category settings dialog that holds this window's graph.
    virtual int SettingsPageIndex() const;
    virtual TGraphInfo *GetGraphInfo(const TCategoryInfo &Info) const;
    virtual void FormatAxes();
    virtual int VisibleUnitCount() const;
    virtual std::unique_ptr<TGraphCalcData> CreateCalcData() const;
    virtual void ApplyGraphInfo(const TCategoryInfo &Info);
    virtual void SelectSeriesType();
    virtual void AdjustBarWidth();
    virtual void FillSeries();
    // The user picked an entry of the category box.
    virtual void CategoryComboSelect(int Index);
    virtual void GraphSetItemExecute();
    // Every series of the chart, for clicks and double-clicks.
    virtual QList<TGraphSeries *> AllSeries() const;

    // Length of one date-axis unit in days (1 day, 30.5 days, 365 days).
    virtual double UnitDays() const { return 1; }

    void showEvent(QShowEvent *Event) override;

    // Copies the graph settings in use, so that nothing here refers into the document.
    void SetShownGraphInfo(const TGraphInfo &Info) { FShown.Assign(Info); }
    const TGraphInfo &ShownGraphInfo() const { return FShown; }
    // The date range of a graph settings object: the last AxisTerm days up to today, the
    // fixed dates, or (all) the range of the points, found later.
    void SetDateAxisRange(const TGraphInfo &Info);
    // Range of the data-driven date axis from the keys of the given series.
    void FindAutoDateRange(const QList<TGraphSeries *> &Series);
    // Puts the date range on the chart's date axis, leaving room at the ends for bars.
    void ApplyDateAxisView(bool BarsOnDateAxis);
    // A value axis: fixed between Min and Max, or fitted to the points of Series.
    static void SetValueAxisRange(QCPAxis *Axis, const TGraphSeries &Series, bool IsAuto, double Min, double Max);
    // Points of the calculator within the date range (all of them when Kind is daAll).
    void FillSeriesFrom(TGraphSeries &Series, const TGraphCalcData &Calc, TDayAxisType Kind);
    TGraphCalcData &CalcData();
    QObject *MessageTarget() const;
    void PostToMain(int Msg, qint64 WParam = 0);
    // Sets the date axis's label spacing from its length in pixels.
    void FitDateTicks();
    void SetDateAxis(QCPAxis *Date, QCPAxis *Value);
    bool HasCategory() const;

    QHBoxLayout *FPanelLayout = nullptr;
    QToolBar *FToolBar2 = nullptr;
    QCustomPlot *FChart = nullptr;
    QSharedPointer<TDateAxisTicker> FDateTicker;
    QSharedPointer<QCPAxisTicker> FValueTicker;
    std::unique_ptr<TGraphSeries> FSeries;
    TDayDataList *FDayDataList = nullptr;
    TCategoryInfoList *FCategoryInfoList = nullptr;
    TCategoryType FCategoryType = ctUserCategory;

private:
    void Build();
    // The visible series and the index of its point under Pos (a bar, a line's point or a
    // mark), or nullptr.
    TGraphSeries *SeriesAt(const QPointF &Pos, int &Index) const;
    void ChartMouseRelease(QMouseEvent *Event);
    void ChartDoubleClick(QMouseEvent *Event);
    void ChartMouseMove(QMouseEvent *Event);
    void CopyItemExecute();
    void ImageCopyItemExecute();

    QComboBox *FCategoryCombo = nullptr;
    QAction *FGraphSetItem = nullptr;
    QAction *FCopyItem = nullptr;
    QAction *FImageCopyItem = nullptr;
    QMenu *FPopupMenu = nullptr;
    QCPAxis *FDateAxis = nullptr;
    QCPAxis *FValueAxis = nullptr;
    std::unique_ptr<TGraphCalcData> FGraphCalcData;
    TGraphInfo FShown;
    QPointer<QObject> FMessageTarget;
    double FDateMin = 0;
    double FDateMax = 0;
    bool FIsDateAuto = true;
    double FDateStart = 0;
    double FDateEnd = 100;
    QPointF FPressPos;
    Qt::MouseButton FPressButton = Qt::NoButton;
};
