// The two-data graph window with the hand-made diary: the category and data boxes, the two
// series on their own value axes, the Delete key, bars side by side, clicks and the copied
// text that pairs the two series by date.
#include "widgets/messages.h"
#include "dialog_answers.h"
#include "graph/graph_series.h"
#include "graph/multi_graph_form.h"
#include "graph_test_diary.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/diary.h"
#include "model/graph_info.h"
#include "support/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {



// Builds a fresh diary and window for each test. The form is wired to the diary's day data, its
// categories and the two multi-graph settings, and it posts its messages to Log. It is shown
// before any test starts, so axis rectangles and pixel positions have real sizes.
class TMultiGraphFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeGraphTestDiary(Document);
        Form = std::make_unique<TMultiGraphForm>();
        Form->SetDayDataList(&Document.DayDataList());
        Form->SetCategoryInfoList(&Document.CategoryInfoList());
        Form->SetGraphInfoData(Document.MultiGraphInfo1());
        Form->SetGraphInfoData2(Document.MultiGraphInfo2());
        Form->SetMessageTarget(&Log);
        // Both category boxes need their entries before Choose can find a category by its text.
        FillGraphCategoryBox(Form->CategoryCombo());
        FillGraphCategoryBox(Form->CategoryCombo2());
        Form->resize(800, 480);
        Form->show();
        Drain();
    }

    TGraphInfo &Info1() { return *Document.MultiGraphInfo1(); }
    TGraphInfo &Info2() { return *Document.MultiGraphInfo2(); }

    // Both pairs as the main window gives them back after loading a diary.
    void ShowPairs(const QString &Category, int Kind, const QString &Category2, int Kind2)
    {
        // All four pair values are set before SetGraphData, so the series are built from the
        // complete pairs. The replot afterwards gives bars and points the pixel positions that
        // later checks read.
        Form->SetCategory(Category);
        Form->SetRecordKind(Kind);
        Form->SetCategory2(Category2);
        Form->SetRecordKind2(Kind2);
        Form->SetGraphData();
        Form->Chart()->replot();
        Drain();
    }

    // Picks an entry of a box with one key press, as a person would.
    void Choose(QComboBox *Box, const QString &Text)
    {
        // A missing text or a box with a single entry stops the test here, because the key press
        // below needs a neighbour to start from.
        const int target = Box->findText(Text);
        ASSERT_GE(target, 0) << Text.toStdString();
        ASSERT_GT(Box->count(), 1);
        // From the entry next to it, which the box shows already.
        {
            // The start index is set with signals blocked, so the key press alone changes the box
            // to the target and fires its change signal as a user's choice would. For target 0 the
            // start is 1 and Up is pressed.
            const QSignalBlocker blocker(Box);
            Box->setCurrentIndex(target > 0 ? target - 1 : 1);
        }
        Box->setFocus();
        QTest::keyClick(Box, target > 0 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(Box->currentIndex(), target);
        Form->Chart()->replot();
        Drain();
    }

    // Copies a series into key and value pairs, so it can be compared directly with lists such as
    // WeightDays.
    static TPoints Points(const TGraphSeries &Series)
    {
        TPoints points;
        for (int i = 0; i < Series.Count(); ++i)
            points.emplace_back(Series.Key(i), Series.Value(i));
        return points;
    }

    static QStringList Items(const QComboBox *Box)
    {
        QStringList items;
        for (int i = 0; i < Box->count(); ++i)
            items.append(Box->itemText(i));
        return items;
    }

    Diary Document;
    TMessageLog Log;
    TDialogAnswers Answers;
    std::unique_ptr<TMultiGraphForm> Form;
};

// Expected weight points as (day, value) pairs when a series takes every day.
const TPoints WeightDays = {{At(2024, 1, 5), 60}, {At(2024, 1, 20), 62}, {At(2024, 3, 10), 61.5}};

} // namespace

TEST_F(TMultiGraphFormTest, ACategoryShowsNothingUntilItsDataItemIsChosen)
{
    // The title is set before the choice to show that the left axis label comes from the
    // category's own graph settings for data item 1.
    Document.CategoryInfo(ctJogging)->GraphInfo()->RecordAxisTitle[1] = QStringLiteral("距離(km)");
    Choose(Form->CategoryCombo(), Jogging);
    EXPECT_EQ(Items(Form->RecordCombo()),
              (QStringList{"回数", "距離", "速度", "体重", "カロリー"}));
    // Choosing a category fills the data box but selects no item, so the series stays hidden and
    // empty; the choice already counts as one modification.
    EXPECT_EQ(Form->RecordCombo()->currentIndex(), -1);
    EXPECT_FALSE(Form->Series().IsVisible());
    EXPECT_EQ(Form->Series().Count(), 0);
    EXPECT_EQ(Log.Of(WM_MODIFIED).size(), 1);

    Choose(Form->RecordCombo(), QStringLiteral("距離"));
    EXPECT_EQ(Form->RecordKind(), 1);
    EXPECT_TRUE(Form->Series().IsVisible());
    EXPECT_EQ(Points(Form->Series()), JoggingDays);
    EXPECT_EQ(Form->Series().Title(), QStringLiteral("ジョギング[距離]"));
    EXPECT_EQ(Form->Chart()->yAxis->label(), QStringLiteral("距離(km)"));
    EXPECT_EQ(Form->Series().ValueAxis(), Form->Chart()->yAxis);
    EXPECT_EQ(Form->Series().KeyAxis(), Form->Chart()->xAxis);
    EXPECT_EQ(Log.Of(WM_MODIFIED).size(), 2);
    EXPECT_FALSE(Form->Series2().IsVisible());
}

TEST_F(TMultiGraphFormTest, TheSecondPairAloneIsDrawnOnTheRightAxisOverTheFirstSettingsDates)
{
    Info1().SetDayAxisKind(daDate);
    Info1().SetStartDate(At(2024, 1, 1));
    Info1().SetEndDate(At(2024, 1, 31));
    Info2().SetDayAxisKind(daAll);
    // An empty first category with kind -1 leaves only the second pair. The bottom axis still
    // takes January 2024 from the first settings, while the second settings' daAll keeps all three
    // weight days.
    ShowPairs(QString(), -1, Weight, 1);
    EXPECT_FALSE(Form->Series().IsVisible());
    EXPECT_TRUE(Form->Series2().IsVisible());
    EXPECT_EQ(Form->Series2().ValueAxis(), Form->Chart()->yAxis2);
    EXPECT_TRUE(Form->Chart()->yAxis2->visible());
    EXPECT_FALSE(Form->Chart()->yAxis2->grid()->visible());
    // The series' own settings take every point; the bottom axis shows January.
    EXPECT_EQ(Points(Form->Series2()), WeightDays);
    EXPECT_EQ(Form->DateAxisMin(), At(2024, 1, 1));
    EXPECT_EQ(Form->DateAxisMax(), At(2024, 1, 31));
    EXPECT_EQ(Form->Chart()->xAxis->range().lower, At(2024, 1, 1));
}

TEST_F(TMultiGraphFormTest, TheDeleteKeyEmptiesItsPairOnly)
{
    ShowPairs(Jogging, 1, Weight, 1);
    ASSERT_TRUE(Form->Series2().IsVisible());
    // Clearing the log makes the count below cover only what the Delete key does.
    Log.Messages.clear();
    Form->RecordCombo2()->setFocus();
    QTest::keyClick(Form->RecordCombo2(), Qt::Key_Delete);
    Drain();
    EXPECT_FALSE(Form->Series2().IsVisible());
    EXPECT_EQ(Form->RecordCombo2()->count(), 0);
    EXPECT_EQ(Form->CategoryCombo2()->currentIndex(), -1);
    EXPECT_TRUE(Form->Series().IsVisible());
    EXPECT_EQ(Points(Form->Series()), JoggingDays);
    EXPECT_EQ(Log.Of(WM_MODIFIED).size(), 1);

    Form->CategoryCombo()->setFocus();
    QTest::keyClick(Form->CategoryCombo(), Qt::Key_Delete);
    Drain();
    EXPECT_FALSE(Form->Series().IsVisible());
    EXPECT_EQ(Form->RecordCombo()->count(), 0);
    EXPECT_EQ(Form->RecordKind(), -1);
}

TEST_F(TMultiGraphFormTest, TwoBarSeriesStandSideBySideAtHalfTheWidth)
{
    Info1().SetDayAxisKind(daDate);
    Info1().SetStartDate(At(2024, 1, 1));
    Info1().SetEndDate(At(2024, 1, 31));
    Info1().SetIsBarSeries(true);
    Info2().SetIsBarSeries(false);
    ShowPairs(Jogging, 1, Weight, 1);
    // The expected width is computed from the current axis rectangle's width, so the check holds
    // at whatever size the window gets.
    const int length = Form->Chart()->xAxis->axisRect()->width();
    const int alone = LimitBarWidth(AutoBarWidth(length, 2, 98, 30));
    EXPECT_EQ(Form->DateAxisStart(), 2);
    EXPECT_EQ(Form->Series().Bars()->width(), alone);

    Info2().SetIsBarSeries(true);
    ShowPairs(Jogging, 1, Weight, 1);
    // Two bar series each get half the single width, rounded to the nearest whole pixel: a single
    // width of 21 gives 10.5, which nearbyint rounds to 10 in the default ties-to-even mode.
    EXPECT_EQ(Form->Series().Bars()->width(), std::nearbyint(alone / 2.0));
    EXPECT_EQ(Form->Series2().Bars()->width(), std::nearbyint(alone / 2.0));
    // Side by side: the bars of one day do not cover each other.
    const QPointF a = Form->Series().Bars()->dataPixelPosition(0);
    const QPointF b = Form->Series2().Bars()->dataPixelPosition(0);
    // One pixel is allowed for the rounding of pixel positions.
    EXPECT_GE(std::abs(a.x() - b.x()), alone / 2.0 - 1);

    // A width that is set is kept as it is.
    Info2().SetBarSeriesWidth(15);
    // An explicit width of 15 is not halved, even though both series are bars.
    ShowPairs(Jogging, 1, Weight, 1);
    EXPECT_EQ(Form->Series2().Bars()->width(), 15);
}

TEST_F(TMultiGraphFormTest, CopiedTextPairsTheSecondSeriesByDate)
{
    ShowPairs(Jogging, 1, Weight, 1);
    // Each line pairs a day of the first series with the second series' value on that same day.
    Form->CopyItem()->trigger();
    // The weight has no point on 2025/02/01: its column stays empty there.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("日\t記録1\t記録2\r\n2024/01/05\t3\t60\r\n2024/01/20\t7\t62\r\n"
                             "2024/03/10\t4\t61.5\r\n2025/02/01\t6\t\r\n"));

    // The second series with more points than the first: only the first one's days.
    ShowPairs(Weight, 1, Jogging, 1);
    Form->CopyItem()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("日\t記録1\t記録2\r\n2024/01/05\t60\t3\r\n2024/01/20\t62\t7\r\n2024/03/10\t61.5\t4\r\n"));

    // Without a second series the lines have two fields.
    ShowPairs(Jogging, 1, QString(), -1);
    Form->CopyItem()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("日\t記録1\t記録2\r\n2024/01/05\t3\r\n2024/01/20\t7\r\n2024/03/10\t4\r\n2025/02/01\t6\r\n"));
}

TEST_F(TMultiGraphFormTest, AClickOnAPointOfEitherSeriesSelectsItsDay)
{
    Info1().SetIsBarSeries(false);
    Info2().SetIsBarSeries(false);
    ShowPairs(Jogging, 1, Weight, 1);
    struct TCase
    {
        const TGraphSeries *Series;
        int Index;
        TDateTime Day;
    };
    // Index 3 of the jogging series is its 2025/02/01 point and index 2 of the weight series is
    // its 2024/03/10 point, so a click on either posts a single WM_SELECT_DAY for that day.
    for (const TCase c : {TCase{&Form->Series(), 3, At(2025, 2, 1)}, TCase{&Form->Series2(), 2, At(2024, 3, 10)}}) {
        Log.Messages.clear();
        // The click point comes from the drawn line, so it relies on the replot done in ShowPairs.
        const QPointF at = c.Series->Line()->dataPixelPosition(c.Index);
        QTest::mouseClick(Form->Chart(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        Drain();
        EXPECT_EQ(Log.Of(WM_SELECT_DAY), QList<qint64>{qint64(c.Day)});
    }
}

TEST_F(TMultiGraphFormTest, TheBoxesReadBackAsTheDiaryStoresThem)
{
    ShowPairs(Weight, 1, Jogging, 2);
    EXPECT_EQ(Form->Category(), Weight);
    EXPECT_EQ(Form->RecordKind(), 1);
    EXPECT_EQ(Form->Category2(), Jogging);
    EXPECT_EQ(Form->RecordKind2(), 2);
    EXPECT_EQ(Form->CategoryType2(), ctJogging);
    // A stored data item beyond the category's items selects none.
    Form->SetRecordKind(7);
    // Kind 7 has no entry in the data box, so RecordKind reads back -1 and not the value that was
    // set.
    EXPECT_EQ(Form->RecordKind(), -1);
    // ClearCategory resets both pairs: both category boxes, the first data box and the second
    // series all end up empty.
    Form->ClearCategory();
    EXPECT_EQ(Form->CategoryCombo()->currentIndex(), -1);
    EXPECT_EQ(Form->CategoryCombo2()->currentIndex(), -1);
    EXPECT_EQ(Form->RecordCombo()->count(), 0);
    EXPECT_EQ(Form->Series2().Count(), 0);
}

TEST_F(TMultiGraphFormTest, EachSeriesHasItsSettingsAndTheSecondFollowsTheFirstsDates)
{
    ShowPairs(Jogging, 1, Weight, 1);
    Log.Messages.clear();
    bool dateAxisOn = true;
    // The answer runs when the settings dialog opens. It records whether the date axis group can
    // be used, picks bars and presses OK; for the second pair the group is expected to be
    // disabled.
    Answers.Add([&](QWidget *w) {
        dateAxisOn = w->findChild<QGroupBox *>(QStringLiteral("DateAxisGroup"))->isEnabled();
        w->findChild<QRadioButton *>(QStringLiteral("BarRadio"))->setChecked(true);
        Click(QStringLiteral("OK"))(w);
    });
    // EditCategoryBtn2 opens the settings of the second pair only, so only Info2 and Series2
    // should change.
    QTest::mouseClick(Form->findChild<QWidget *>(QStringLiteral("EditCategoryBtn2")), Qt::LeftButton);
    Drain();
    EXPECT_FALSE(dateAxisOn);
    EXPECT_TRUE(Info2().IsBarSeries());
    EXPECT_FALSE(Info1().IsBarSeries());
    EXPECT_TRUE(Form->Series2().IsBar());
    EXPECT_FALSE(Form->Series().IsBar());
    // Accepting the dialog posts exactly one modification.
    EXPECT_EQ(Log.Of(WM_MODIFIED).size(), 1);

    // The first series' settings hold the date axis; Cancel keeps everything.
    Answers.Add([&](QWidget *w) {
        dateAxisOn = w->findChild<QGroupBox *>(QStringLiteral("DateAxisGroup"))->isEnabled();
        w->findChild<QRadioButton *>(QStringLiteral("BarRadio"))->setChecked(true);
        Click(QStringLiteral("キャンセル"))(w);
    });
    QTest::mouseClick(Form->findChild<QWidget *>(QStringLiteral("EditCategoryBtn")), Qt::LeftButton);
    Drain();
    EXPECT_TRUE(dateAxisOn);
    EXPECT_FALSE(Info1().IsBarSeries());
    // Cancel posts nothing, so the count stays at the one from the OK above.
    EXPECT_EQ(Log.Of(WM_MODIFIED).size(), 1);
}
