// The day, month and year graph windows with a small diary whose values are worked by hand:
// the points as the plot holds them, the series types and axes, the visible period, clicks,
// marks, the category box and the copied data.
#include "widgets/messages.h"
#include "dialog_answers.h"
#include "dialogs/category_set_dialog.h"
#include "graph/graph_form.h"
#include "graph/graph_series.h"
#include "graph/month_graph_form.h"
#include "graph/year_graph_form.h"
#include "graph_test_diary.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/diary.h"
#include "model/graph_info.h"
#include "support/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTest>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <memory>
#include <utility>
#include <vector>

namespace {



// Chooses which window MakeWindow builds and which of a category's three graph settings Settings
// returns.
enum TWindowKind { wkDay, wkMonth, wkYear };

// Any kind other than month or year, wkDay included, gets the plain day window.
std::unique_ptr<TGraphForm> MakeWindow(TWindowKind Kind)
{
    switch (Kind) {
    case wkMonth:
        return std::make_unique<TMonthGraphForm>();
    case wkYear:
        return std::make_unique<TYearGraphForm>();
    default:
        return std::make_unique<TGraphForm>();
    }
}

// Puts the clock at a fixed moment for one test.
class TFixedNow
{
public:
    // SetFixedNow sets the moment the code under test takes as now; the destructor sets it back to
    // 0, so the fixed moment lasts only as long as this object.
    explicit TFixedNow(TDateTime Value) { SetFixedNow(Value); }
    ~TFixedNow() { SetFixedNow(0); }
};

// A graph window over the hand-made diary, shown at a fixed size, its messages logged.
class TGraphFormTest : public ::testing::Test
{
protected:
    // Each test gets its own copy of the hand-made diary, so settings one test changes do not
    // reach the next.
    void SetUp() override { MakeGraphTestDiary(Document); }

    // Each call builds a new window and drops the previous one; the lists and the message target
    // are set before show, and the fixed 640 × 480 size keeps pixel-based checks such as click
    // positions and bar widths the same from run to run.
    TGraphForm &Open(TWindowKind Kind = wkDay)
    {
        // Kept so Settings returns the settings of the window just opened.
        Kind_ = Kind;
        Form = MakeWindow(Kind);
        Form->SetDayDataList(&Document.DayDataList());
        Form->SetCategoryInfoList(&Document.CategoryInfoList());
        Form->SetMessageTarget(&Log);
        FillGraphCategoryBox(Form->CategoryCombo());
        Form->resize(640, 480);
        Form->show();
        Drain();
        return *Form;
    }

    // The settings the window draws with for a kind.
    TGraphInfo &Settings(TCategoryType Type = ctJogging)
    {
        TCategoryInfo *info = Document.CategoryInfo(Type);
        // Returns a reference: a test changes the settings through it and then calls Show, which
        // makes the window draw with them.
        return Kind_ == wkMonth ? *info->MonthGraphInfo() : Kind_ == wkYear ? *info->YearGraphInfo() : *info->GraphInfo();
    }

    // Shows a category, lays the chart out and draws it.
    void Show(const QString &Category)
    {
        Form->SetCategory(Category);
        // replot lays the axes out, so coordToPixel and the tick labels read afterwards match the
        // shown chart.
        Form->Chart()->replot();
        Drain();
    }

    TPoints Points(const TGraphSeries &Series) const
    {
        // Copies each key and value in series order, for comparing with the expected lists of the
        // test diary.
        TPoints points;
        for (int i = 0; i < Series.Count(); ++i)
            points.emplace_back(Series.Key(i), Series.Value(i));
        return points;
    }

    // Where a person clicks to hit a point: the middle of its bar, or the point of a line.
    QPoint PointPixel(const TGraphSeries &Series, int Index) const
    {
        // A bar is clicked halfway up, at half its value (3.5 for a bar of 7), which lies inside
        // the bar; a line is clicked at its point.
        const double value = Series.IsBar() ? Series.Value(Index) / 2 : Series.Value(Index);
        const double k = Series.KeyAxis()->coordToPixel(Series.Key(Index));
        const double v = Series.ValueAxis()->coordToPixel(value);
        // With dates on the vertical axis the key gives the y pixel and the value the x pixel.
        return Series.KeyAxis()->orientation() == Qt::Horizontal ? QPoint(qRound(k), qRound(v))
                                                                  : QPoint(qRound(v), qRound(k));
    }

    int IndexOf(const TGraphSeries &Series, TDateTime Key) const
    {
        for (int i = 0; i < Series.Count(); ++i)
            if (Series.Key(i) == Key)
                return i;
        // On a miss the failure is recorded and index 0 returned, so the test carries on with a
        // valid index.
        ADD_FAILURE() << "no point at " << DateToStr(Key).toStdString();
        return 0;
    }

    // Picks an entry of a box with one key press, as a person would.
    void Choose(QComboBox *Box, const QString &Text)
    {
        const int target = Box->findText(Text);
        ASSERT_GE(target, 0) << Text.toStdString();
        // A box of one entry has no neighbour to start from.
        ASSERT_GT(Box->count(), 1);
        // From the entry next to it, which the box shows already.
        {
            // The neighbouring entry is set with signals blocked so the box does not react to it,
            // and only the key press counts as the change. For target 3 the box starts at 2 and
            // Down moves it to 3; for target 0 it starts at 1 and Up is pressed.
            const QSignalBlocker blocker(Box);
            Box->setCurrentIndex(target > 0 ? target - 1 : 1);
        }
        Box->setFocus();
        QTest::keyClick(Box, target > 0 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(Box->currentIndex(), target);
        // Replotted after the change so the new series is laid out before the test reads points or
        // pixels.
        Form->Chart()->replot();
        Drain();
    }

    // Document holds the diary the window reads, Log the messages the window sends, Answers the
    // answers queued for its modal dialogs.
    Diary Document;
    TMessageLog Log;
    TDialogAnswers Answers;
    std::unique_ptr<TGraphForm> Form;
    TWindowKind Kind_ = wkDay;
};


} // namespace

TEST_F(TGraphFormTest, DayPointsAsBarsOrLineWithTheDatesEitherWay)
{
    struct TCase
    {
        bool IsBar;
        bool IsYAxisDate;
    };
    // All four pairs of series type and date-axis side.
    for (const TCase c : {TCase{true, true}, TCase{true, false}, TCase{false, true}, TCase{false, false}}) {
        SCOPED_TRACE(testing::Message() << "bar " << c.IsBar << ", dates vertical " << c.IsYAxisDate);
        Open();
        Settings().SetIsBarSeries(c.IsBar);
        Settings().SetIsYAxisDate(c.IsYAxisDate);
        Show(Jogging);
        const TGraphSeries &series = Form->Series();
        EXPECT_EQ(Points(series), JoggingDays);
        EXPECT_EQ(series.Bars() != nullptr, c.IsBar);
        EXPECT_EQ(series.Line() != nullptr, !c.IsBar);
        QCustomPlot *chart = Form->Chart();
        // The date axis is the key axis in every case, the value axis the other one.
        EXPECT_EQ(series.KeyAxis(), c.IsYAxisDate ? chart->yAxis : chart->xAxis);
        EXPECT_EQ(series.ValueAxis(), c.IsYAxisDate ? chart->xAxis : chart->yAxis);
        // Dates on the left axis run from top to bottom.
        EXPECT_EQ(chart->yAxis->rangeReversed(), c.IsYAxisDate);
        EXPECT_FALSE(chart->xAxis->rangeReversed());
        if (c.IsYAxisDate) {
            // Reversed, an earlier date has a smaller pixel, so 5 Jan 2024 sits above 1 Feb 2025.
            EXPECT_LT(chart->yAxis->coordToPixel(At(2024, 1, 5)), chart->yAxis->coordToPixel(At(2025, 2, 1)));
        }
    }
}

TEST_F(TGraphFormTest, MonthAndYearPointsCombineTheActionsOfThePeriod)
{
    Open(wkMonth);
    Show(Jogging);
    const TGraphSeries &months = Form->Series();
    ASSERT_EQ(months.Count(), 14); // 2024/01 .. 2025/02, empty months being 0
    // January holds the jogging of 5 and 20 January, 3 + 7 = 10; March holds 4 and February 2025
    // holds 6.
    EXPECT_EQ(Points(months)[0], std::make_pair(At(2024, 1, 1), 10.0));
    EXPECT_EQ(Points(months)[1], std::make_pair(At(2024, 2, 1), 0.0));
    EXPECT_EQ(Points(months)[2], std::make_pair(At(2024, 3, 1), 4.0));
    EXPECT_EQ(Points(months)[13], std::make_pair(At(2025, 2, 1), 6.0));
    // The weight is averaged over the month's actions.
    Show(Weight);
    // January's weights 60 and 62 average to 61.
    EXPECT_EQ(Points(Form->Series())[0], std::make_pair(At(2024, 1, 1), 61.0));
    EXPECT_EQ(Points(Form->Series())[2], std::make_pair(At(2024, 3, 1), 61.5));

    Open(wkYear);
    Show(Jogging);
    // 2024 sums 3 + 7 + 4 = 14, and 2025 holds 6.
    EXPECT_EQ(Points(Form->Series()), (TPoints{{At(2024, 1, 1), 14}, {At(2025, 1, 1), 6}}));
}

TEST_F(TGraphFormTest, AFixedPeriodShowsOnlyItsPointsAndLeavesRoomForBars)
{
    Open();
    Settings().SetDayAxisKind(daDate);
    Settings().SetStartDate(At(2024, 1, 1));
    Settings().SetEndDate(At(2024, 1, 31));
    Show(Jogging);
    // Only the two January days fall inside the fixed period.
    EXPECT_EQ(Points(Form->Series()), (TPoints{{At(2024, 1, 5), 3}, {At(2024, 1, 20), 7}}));
    EXPECT_FALSE(Form->IsDateAxisAuto());
    EXPECT_EQ(Form->DateAxisMin(), At(2024, 1, 1));
    EXPECT_EQ(Form->DateAxisMax(), At(2024, 1, 31));
    // Bars: the axis spans 2 % to 98 % of the plot.
    EXPECT_EQ(Form->DateAxisStart(), 2);
    EXPECT_EQ(Form->DateAxisEnd(), 98);
    const QCPRange bars = Form->DateAxis()->range();
    // The 30 days from 1 to 31 January fill 96 % of the axis, so each 2 % margin adds 30 × 2 / 96
    // = 0.625 days beyond its end.
    EXPECT_NEAR(bars.lower, At(2024, 1, 1) - 30 * 2 / 96.0, 1e-9);
    EXPECT_NEAR(bars.upper, At(2024, 1, 31) + 30 * 2 / 96.0, 1e-9);

    // A line uses the full length.
    Settings().SetIsBarSeries(false);
    Show(Jogging);
    EXPECT_EQ(Form->DateAxisStart(), 0);
    EXPECT_EQ(Form->DateAxisEnd(), 100);
    EXPECT_EQ(Form->DateAxis()->range().lower, At(2024, 1, 1));
    EXPECT_EQ(Form->DateAxis()->range().upper, At(2024, 1, 31));

    // So do bars on a date axis that follows the data.
    Settings().SetIsBarSeries(true);
    Settings().SetDayAxisKind(daAll);
    Show(Jogging);
    EXPECT_TRUE(Form->IsDateAxisAuto());
    EXPECT_EQ(Form->DateAxisStart(), 0);
    // Following the data, the axis runs from the first jogging day to the last.
    EXPECT_EQ(Form->DateAxisMin(), At(2024, 1, 5));
    EXPECT_EQ(Form->DateAxisMax(), At(2025, 2, 1));
    EXPECT_EQ(Points(Form->Series()), JoggingDays);
}

TEST_F(TGraphFormTest, TheLastDaysIncludeTheDayExactlyTheTermAgo)
{
    // Now is 4 Feb 2024 at 18:00, 0.75 of a day.
    const TFixedNow now(At(2024, 2, 4) + 0.75);
    Open();
    Settings().SetDayAxisKind(daTerm);
    Settings().SetAxisTerm(30);
    Show(Jogging);
    // 30 days before 4 Feb is 5 Jan, so the axis starts at midnight of that day and the 5 Jan
    // point is kept; now's time of day does not move the start.
    EXPECT_EQ(Form->DateAxisMin(), At(2024, 1, 5));
    EXPECT_EQ(Form->DateAxisMax(), At(2024, 2, 4));
    EXPECT_EQ(Points(Form->Series()), (TPoints{{At(2024, 1, 5), 3}, {At(2024, 1, 20), 7}}));

    Settings().SetAxisTerm(29);
    Show(Jogging);
    // A term of 29 starts at 6 Jan and drops the 5 Jan point.
    EXPECT_EQ(Points(Form->Series()), (TPoints{{At(2024, 1, 20), 7}}));
}

TEST_F(TGraphFormTest, ValueAxisIsFixedOrFitsThePointsAndCarriesTheKindsTitle)
{
    Open();
    TCategoryInfo *info = Document.CategoryInfo(ctJogging);
    const int kind = info->IndicationKind();
    // Titles are kept per indication kind, so the one set at the jogging category's kind is the
    // one shown.
    Settings().RecordAxisTitle[kind] = QStringLiteral("距離(km)");
    Show(Jogging);
    EXPECT_EQ(Form->ValueAxis()->label(), QStringLiteral("距離(km)"));
    EXPECT_EQ(Form->DateAxis()->label(), QString());
    // Bars stand on 0; the tallest keeps a little room above it.
    QCPRange range = Form->ValueAxis()->range();
    EXPECT_EQ(range.lower, 0);
    // The tallest bar is 7, so the top lies above 7 but below 8.
    EXPECT_GT(range.upper, 7);
    EXPECT_LT(range.upper, 8);

    Settings().SetIsBarSeries(false);
    Show(Jogging);
    range = Form->ValueAxis()->range();
    // A line fits both ends: the smallest point, 3, gets a margin below it as well.
    EXPECT_LT(range.lower, 3);
    EXPECT_GT(range.lower, 2);
    EXPECT_GT(range.upper, 7);

    Settings().SetIsAutoRecordAxis(false);
    Settings().SetRecordAxisMin(2);
    Settings().SetRecordAxisMax(20);
    Show(Jogging);
    range = Form->ValueAxis()->range();
    // Without the automatic axis, the set minimum and maximum are used as they are.
    EXPECT_EQ(range.lower, 2);
    EXPECT_EQ(range.upper, 20);
}

TEST_F(TGraphFormTest, DateLabelsFollowTheSpanAndTheWindow)
{
    struct TCase
    {
        TWindowKind Kind;
        TDayAxisType Axis;
        const char *Pattern;
    };
    // The fixed period is set in each case but only the daDate case uses it; daAll follows the
    // data.
    const TCase cases[] = {
        {wkDay, daAll, "^\\d{4}/\\d{1,2}$"},  // 2024/01/05 .. 2025/02/01: more than a year
        {wkDay, daDate, "^\\d{1,2}/\\d{2}$"}, // January 2024
        {wkMonth, daAll, "^\\d{4}/\\d{2}$"},
        {wkYear, daAll, "^\\d{4}$"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Pattern);
        Open(c.Kind);
        Settings().SetDayAxisKind(c.Axis);
        Settings().SetStartDate(At(2024, 1, 1));
        Settings().SetEndDate(At(2024, 1, 31));
        Show(Jogging);
        Form->Chart()->replot();
        const QVector<QString> labels = Form->DateAxis()->tickVectorLabels();
        ASSERT_FALSE(labels.isEmpty());
        const QRegularExpression pattern(QString::fromLatin1(c.Pattern));
        for (const QString &label : labels)
            EXPECT_TRUE(pattern.match(label).hasMatch()) << label.toStdString();
        // Each label names another date: no label is repeated.
        EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
    }
}

TEST_F(TGraphFormTest, AClickOnAPointAsksToSelectItsDayMonthOrYear)
{
    struct TCase
    {
        TWindowKind Kind;
        bool IsBar;
        TDateTime Point;
        int Msg;
    };
    // Each window kind is clicked once as bars and once as a line, each time on a point the
    // jogging series holds.
    const TCase cases[] = {
        {wkDay, true, At(2024, 3, 10), WM_SELECT_DAY},     {wkDay, false, At(2024, 1, 20), WM_SELECT_DAY},
        {wkMonth, true, At(2024, 3, 1), WM_SELECT_MONTH}, {wkMonth, false, At(2025, 2, 1), WM_SELECT_MONTH},
        {wkYear, true, At(2025, 1, 1), WM_SELECT_YEAR},   {wkYear, false, At(2024, 1, 1), WM_SELECT_YEAR},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.Kind << ", bar " << c.IsBar);
        Open(c.Kind);
        Settings().SetIsBarSeries(c.IsBar);
        Show(Jogging);
        Log.Messages.clear();
        const TGraphSeries &series = Form->Series();
        QTest::mouseClick(Form->Chart(), Qt::LeftButton, Qt::NoModifier, PointPixel(series, IndexOf(series, c.Point)));
        Drain();
        // The message carries the clicked point's date as a whole day number.
        EXPECT_EQ(Log.Of(c.Msg), QList<qint64>{qint64(c.Point)});
    }
    // A click beside the points selects nothing.
    Log.Messages.clear();
    // (3, 3) is at the chart's top-left corner, away from every point.
    QTest::mouseClick(Form->Chart(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    Drain();
    EXPECT_TRUE(Log.Messages.isEmpty());
}

TEST_F(TGraphFormTest, ADoubleClickShowsAndHidesTheMarks)
{
    Open();
    // Dates run along the horizontal axis for this test.
    Settings().SetIsYAxisDate(false);
    Show(Jogging);
    TGraphSeries &series = Form->Series();
    EXPECT_FALSE(series.MarksVisible());
    // The second point, 20 Jan with 7.
    const QPoint at = PointPixel(series, 1);
    QTest::mouseDClick(Form->Chart(), Qt::LeftButton, Qt::NoModifier, at);
    Drain();
    EXPECT_TRUE(series.MarksVisible());
    EXPECT_EQ(series.MarkCount(), 2 * 4); // a line and a label per point
    QStringList texts;
    for (int i = 0; i < Form->Chart()->itemCount(); ++i)
        if (auto *label = qobject_cast<QCPItemText *>(Form->Chart()->item(i)))
            texts.append(label->text());
    // The labels read the jogging values in date order.
    EXPECT_EQ(texts, (QStringList{"3", "7", "4", "6"}));
    // They stay through a recomputation and a change of the series type.
    Settings().SetIsBarSeries(false);
    Show(Jogging);
    EXPECT_TRUE(series.MarksVisible());
    EXPECT_EQ(series.MarkCount(), 8);
    QTest::mouseDClick(Form->Chart(), Qt::LeftButton, Qt::NoModifier, PointPixel(series, 1));
    Drain();
    EXPECT_FALSE(series.MarksVisible());
    // Hiding the marks removes every item from the chart.
    EXPECT_EQ(Form->Chart()->itemCount(), 0);
}

TEST_F(TGraphFormTest, TheCategoryBoxChoosesWhatIsShownAndTellsTheMainWindow)
{
    Open();
    Show(Jogging);
    Choose(Form->CategoryCombo(), Weight);
    EXPECT_EQ(Form->Category(), Weight);
    EXPECT_EQ(Form->CategoryType(), ctWeight);
    // The weight days are 5 Jan, 20 Jan and 10 Mar, with their values.
    EXPECT_EQ(Points(Form->Series()), (TPoints{{At(2024, 1, 5), 60}, {At(2024, 1, 20), 62}, {At(2024, 3, 10), 61.5}}));
    ASSERT_FALSE(Log.Of(WM_CATEGORY_SELECTED).isEmpty());
    // The main window is told the kind's type number as the message's value.
    EXPECT_EQ(Log.Of(WM_CATEGORY_SELECTED).last(), qint64(ctWeight));

    // A user category shows the actions of that name only.
    Choose(Form->CategoryCombo(), QStringLiteral("ヨガ"));
    EXPECT_EQ(Form->CategoryType(), ctUserCategory);
    // Only the one action of that name, 30 on 20 Jan, is shown.
    EXPECT_EQ(Points(Form->Series()), (TPoints{{At(2024, 1, 20), 30}}));
    EXPECT_EQ(Log.Of(WM_CATEGORY_SELECTED).last(), qint64(ctUserCategory));

    // A text the box does not hold leaves it without a selection and the chart without points.
    Show(QStringLiteral("存在しないカテゴリ"));
    EXPECT_EQ(Form->CategoryCombo()->currentIndex(), -1);
    EXPECT_EQ(Form->Series().Count(), 0);
}

TEST_F(TGraphFormTest, CopiedTextListsTheShownPoints)
{
    Open();
    Show(Jogging);
    // The copy is a header row, then one row per shown point with a tab between date and value and
    // CRLF ending each row.
    Form->CopyItem()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("日\t記録\r\n2024/01/05\t3\r\n2024/01/20\t7\r\n2024/03/10\t4\r\n2025/02/01\t6\r\n"));

    Settings().SetDayAxisKind(daDate);
    Settings().SetStartDate(At(2024, 1, 10));
    Settings().SetEndDate(At(2024, 3, 10));
    Show(Jogging);
    Form->CopyItem()->trigger();
    // Both ends are inclusive: 10 Mar is copied, while 5 Jan lies before the start and is not.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("日\t記録\r\n2024/01/20\t7\r\n2024/03/10\t4\r\n"));

    Open(wkYear);
    Show(Weight);
    Form->CopyItem()->trigger();
    // The year averages the 2024 weights one by one, (60 + 62 + 61.5) / 3 = 61.1666…, not the two
    // monthly averages 61 and 61.5; 2025 has no weight and copies as 0.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("日\t記録\r\n2024/01/01\t61.1666666666667\r\n2025/01/01\t0\r\n"));

    // Cleared first so an image left from an earlier copy cannot pass the check.
    QApplication::clipboard()->clear();
    Form->ImageCopyItem()->trigger();
    const QImage picture = QApplication::clipboard()->image();
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), Form->Chart()->size());
}

TEST_F(TGraphFormTest, ThePopupMenuHoldsBothCopyCommands)
{
    Open();
    const QList<QAction *> actions = Form->PopupMenu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("データをクリップボードにコピー(&C)"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("画像をクリップボードにコピー(&I)"));
    // So a right click on the chart emits customContextMenuRequested instead of showing a default
    // menu.
    EXPECT_EQ(Form->Chart()->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST(GraphBarWidth, AutomaticWidthFromTheAxisLength)
{
    // Start and End are the axis ends in percent and Units the number of bars the axis holds;
    // Width is AutoBarWidth's result and Limited the width after LimitBarWidth. The cases follow
    // trunc(Length × (End − Start) / 100 / Units) − 2, times 0.55, rounded.
    struct TCase
    {
        int Length;
        double Start, End;
        int Units;
        int Width;
        int Limited;
    };
    const TCase cases[] = {
        {600, 2, 98, 30, 9, 9},      // trunc(576 / 30) = 19, 17 × 0.55 = 9.35
        {600, 2, 98, 3, 104, 100},   // 190 × 0.55 = 104.5, halves to even
        {600, 0, 100, 365, -1, 3},   // less than a pixel a day
        {400, 0, 100, 2, 109, 100},  // 198 × 0.55 = 108.9
        {500, 0, 100, 10, 26, 26},   // 48 × 0.55 = 26.4
        {500, 0, 100, 9, 29, 29},    // trunc(55.6) = 55, 53 × 0.55 = 29.15
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Length << " px, " << c.Units << " units");
        EXPECT_EQ(AutoBarWidth(c.Length, c.Start, c.End, c.Units), c.Width);
        // In these cases LimitBarWidth raises -1 to 3, lowers 104 and 109 to 100, and leaves the
        // rest unchanged.
        EXPECT_EQ(LimitBarWidth(AutoBarWidth(c.Length, c.Start, c.End, c.Units)), c.Limited);
    }
}

TEST_F(TGraphFormTest, BarsAreAsWideAsSetOrAsTheAxisAllows)
{
    Open();
    Settings().SetDayAxisKind(daDate);
    Settings().SetStartDate(At(2024, 1, 1));
    Settings().SetEndDate(At(2024, 1, 31));
    Show(Jogging);
    // The axis rect's height is the length the test passes for the date axis; bars in a fixed
    // period give the 2 % and 98 % ends over the 30 days.
    const int length = Form->DateAxis()->axisRect()->height();
    EXPECT_EQ(Form->Series().Bars()->width(), LimitBarWidth(AutoBarWidth(length, 2, 98, 30)));
    // Above 3, so the width comes from the axis length and not from the lower limit.
    EXPECT_GT(Form->Series().Bars()->width(), 3);

    Settings().SetBarSeriesWidth(12);
    Show(Jogging);
    // A set width is used instead of the computed one.
    EXPECT_EQ(Form->Series().Bars()->width(), 12);
}

TEST_F(TGraphFormTest, AHiddenWindowRecomputesOnlyWhenShown)
{
    Open();
    Form->hide();
    // While hidden, SetCategory leaves the series empty; showing the window computes it.
    Form->SetCategory(Jogging);
    EXPECT_EQ(Form->Series().Count(), 0);
    Form->show();
    Drain();
    EXPECT_EQ(Points(Form->Series()), JoggingDays);

    // A diary without days leaves the chart as it is.
    Diary empty;
    Form->SetDayDataList(&empty.DayDataList());
    // With no days, the four jogging points stay.
    Form->SetGraphData();
    EXPECT_EQ(Form->Series().Count(), 4);
    Form->ClearCategory();
    EXPECT_EQ(Form->Series().Count(), 0);
    EXPECT_EQ(Form->CategoryCombo()->currentIndex(), -1);
    // Back to the fixture's diary before empty is destroyed, since Form outlives this test body.
    Form->SetDayDataList(&Document.DayDataList());
}

TEST_F(TGraphFormTest, DataChangedRecomputes)
{
    Open();
    Show(Jogging);
    Settings().SetDayAxisKind(daDate);
    Settings().SetStartDate(At(2024, 3, 1));
    Settings().SetEndDate(At(2024, 3, 31));
    // A posted WM_DATA_CHANGED recomputes with the settings changed above, without calling Show.
    PostWindowMessage(Form.get(), WM_DATA_CHANGED);
    Drain();
    EXPECT_EQ(Points(Form->Series()), (TPoints{{At(2024, 3, 10), 4}}));
}

TEST_F(TGraphFormTest, TheSettingsButtonOpensTheCategorySettingsAtTheWindowsGraph)
{
    struct TCase
    {
        TWindowKind Kind;
        int Page;
    };
    for (const TCase c : {TCase{wkDay, cpDayGraph}, TCase{wkMonth, cpMonthGraph}, TCase{wkYear, cpYearGraph}}) {
        SCOPED_TRACE(testing::Message() << "window " << c.Kind);
        Open(c.Kind);
        Show(Weight);
        Log.Messages.clear();
        int page = -1;
        QString caption;
        // The answer records which page the settings dialog opened at and its caption, then
        // presses OK.
        Answers.Add([&](QWidget *w) {
            auto *dialog = qobject_cast<TCategorySetDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            page = dialog->PageIndex();
            caption = dialog->windowTitle();
            Click(QStringLiteral("OK"))(w);
        });
        QWidget *button = Form->findChild<QWidget *>(QStringLiteral("EditCategoryBtn"));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        // The click opens the dialog modally, and the queued answer closes it.
        QTest::mouseClick(button, Qt::LeftButton);
        Drain();
        EXPECT_EQ(page, c.Page);
        EXPECT_TRUE(caption.endsWith(Weight)) << caption.toStdString();
        // The main window hears of it and has every graph recompute.
        EXPECT_EQ(Log.Of(WM_DATA_CHANGED).size(), 1);
    }
    // Cancel changes nothing and tells nobody.
    Log.Messages.clear();
    Answers.Add(Click(QStringLiteral("キャンセル")));
    // The menu command opens the same dialog, and the queued answer presses its cancel button.
    Form->GraphSetItem()->trigger();
    Drain();
    EXPECT_TRUE(Log.Of(WM_DATA_CHANGED).isEmpty());
}
