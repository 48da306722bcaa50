/*
 * Checks the day, month and year series of TGraphCalcData on a small diary built for each test.
 * The fixture adds actions, sorts the days, attaches the day and category lists, sets the category
 * and record kind, and runs Calc. The points are then read through DataCount, GetTime and GetData.
 * The cases cover empty months and years filled with zero, averages over actions rather than days,
 * distance-weighted speed, explicit record kinds, exact user category names and a cleared diary.
 */
#include "calc/graph_calc_data.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include <vector>

#include "model/act_data.h"
#include "model/category.h"
#include "model/diary.h"
#include "model/record_data.h"
#include "support/test_support.h"

namespace {

struct TPoint
{
    TDateTime Time;
    Extended Value;
};

std::vector<TPoint> Points(const TGraphCalcData &calc)
{
    std::vector<TPoint> points;
    for (int i = 0; i < calc.DataCount(); ++i)
        points.push_back({calc.GetTime(i), calc.GetData(i)});
    return points;
}

// Dates are compared as text, so a mismatch prints a readable day; values use a 1e-12 tolerance
// because averages such as 17.5 come from division.
void ExpectPoints(const TGraphCalcData &calc, std::initializer_list<TPoint> expected)
{
    const std::vector<TPoint> points = Points(calc);
    ASSERT_EQ(points.size(), expected.size());
    int i = 0;
    for (const TPoint &e : expected) {
        SCOPED_TRACE(i);
        EXPECT_EQ(DateToStr(points[i].Time), DateToStr(e.Time));
        EXPECT_NEAR(double(points[i].Value), double(e.Value), 1e-12);
        ++i;
    }
}

class GraphCalcData : public ::testing::Test
{
protected:
    // Adds an action of the kind with the value to the day of the date.
    TActData *Add(TDateTime date, TCategoryType kind, Extended value, const QString &user = QString())
    {
        TActData *act = CreateActData(kind);
        act->SetUserCategory(user);
        act->RecordData()->SetData(value);
        diary.AddAction(diary.FindOrAddDay(date), act);
        return act;
    }
    // A timed action: distance and minutes.
    void AddRun(TDateTime date, Extended distance, int minutes)
    {
        // The record is cast to TTimeRecord, so this helper suits only kinds with timed records.
        // The end time is the start plus minutes/1440 of a day, so 5 km in 30 minutes is 10 km/h.
        auto *rec = static_cast<TTimeRecord *>(Add(date, ctJogging, distance)->RecordData());
        rec->SetStartTime(EncodeTime(7, 0, 0));
        rec->SetEndTime(EncodeTime(7, 0, 0) + minutes / 1440.0);
    }
    template <class T>
    void Run(T &calc, const QString &category, int recordKind = -1)
    {
        // Days are date-sorted and the lists re-attached before every Calc, so one calculator can
        // run again after more actions are added; -1 is passed when a test asks for no particular
        // record kind.
        diary.DayDataList().DateSort();
        calc.SetDayDataList(&diary.DayDataList());
        calc.SetCategoryInfoList(&diary.CategoryInfoList());
        calc.SetCategory(category);
        calc.SetRecordKind(recordKind);
        calc.Calc();
    }

    Diary diary;
    TGraphCalcDayData day;
    TGraphCalcMonthData month;
    TGraphCalcYearData year;
};

const QString Shopping = CategoryName(ctShopping); // every value is totalled
const QString Weight = CategoryName(ctWeight);     // the weight is averaged
const QString Jogging = CategoryName(ctJogging);

TEST_F(GraphCalcData, TotalWithAnEmptyMonth)
{
    Add(EncodeDate(2024, 3, 10), ctShopping, 5);
    Add(EncodeDate(2024, 1, 5), ctShopping, 3);
    Run(day, Shopping);
    ExpectPoints(day, {{EncodeDate(2024, 1, 5), 3}, {EncodeDate(2024, 3, 10), 5}});
    Run(month, Shopping);
    ExpectPoints(month, {{EncodeDate(2024, 1, 1), 3}, {EncodeDate(2024, 2, 1), 0}, {EncodeDate(2024, 3, 1), 5}});
    // Only January and March hold data, so the month series fills February with a zero point.
    // GetTotalData is 0 for this totalled category, whereas the averaged weight reports its action
    // count 3 and the speed its 20 km.
    EXPECT_EQ(month.GetTotalData(0), 0);
    Run(year, Shopping);
    ExpectPoints(year, {{EncodeDate(2024, 1, 1), 8}});
}

TEST_F(GraphCalcData, AverageRunsOverActionsNotDays)
{
    Add(EncodeDate(2024, 5, 1), ctWeight, 3);
    Add(EncodeDate(2024, 5, 1), ctWeight, 5);
    Add(EncodeDate(2024, 5, 20), ctWeight, 10);
    Run(day, Weight);
    ExpectPoints(day, {{EncodeDate(2024, 5, 1), 4}, {EncodeDate(2024, 5, 20), 10}});
    Run(month, Weight);
    ExpectPoints(month, {{EncodeDate(2024, 5, 1), 6}}); // 18 / 3, not (4 + 10) / 2
    EXPECT_EQ(month.GetTotalData(0), 3);
    Run(year, Weight);
    ExpectPoints(year, {{EncodeDate(2024, 1, 1), 6}});
}

TEST_F(GraphCalcData, SpeedWeightedByDistance)
{
    AddRun(EncodeDate(2024, 6, 2), 5, 30);  // 10 km/h
    AddRun(EncodeDate(2024, 6, 9), 15, 45); // 20 km/h
    // The speed is shown and combined as a distance-weighted mean.
    TCategoryInfo *info = diary.CategoryInfo(ctJogging);
    info->SetIndicationKind(2);
    diary.DayDataList().SetCategoryInfo(*info);
    Run(month, Jogging);
    // 17.5 is (5 × 10 + 15 × 20) / 20 km, the speeds weighted by distance, and GetTotalData
    // reports that 20 km weight.
    ExpectPoints(month, {{EncodeDate(2024, 6, 1), 17.5}});
    EXPECT_EQ(month.GetTotalData(0), 20);
    Run(day, Jogging);
    ExpectPoints(day, {{EncodeDate(2024, 6, 2), 10}, {EncodeDate(2024, 6, 9), 20}});
}

TEST_F(GraphCalcData, RecordKindLeavesRecordsAsTheyWere)
{
    AddRun(EncodeDate(2024, 6, 2), 5, 30);
    AddRun(EncodeDate(2024, 6, 9), 15, 45);
    // The category shows the distance (a total); the speed is asked for explicitly and is
    // then totalled too, as the category's own calculation kind decides.
    Run(month, Jogging, 2);
    // Record kind 2 asks for the speed, and the category totals it: 10 + 20 = 30. Kind 1 gives the
    // distances 5 and 15, and afterwards every record still shows kind 1.
    ExpectPoints(month, {{EncodeDate(2024, 6, 1), 30}});
    Run(day, Jogging, 1);
    ExpectPoints(day, {{EncodeDate(2024, 6, 2), 5}, {EncodeDate(2024, 6, 9), 15}});
    for (const TDayData *d : diary.DayDataList())
        for (const TActData *a : *d->ActDataList())
            EXPECT_EQ(a->RecordData()->IndicationKind(), 1);
}

TEST_F(GraphCalcData, DaySummingToZeroStillCountsForItsMonth)
{
    Add(EncodeDate(2024, 7, 1), ctWeight, 4);
    Add(EncodeDate(2024, 7, 1), ctWeight, -4);
    Add(EncodeDate(2024, 7, 2), ctWeight, 6);
    Run(day, Weight);
    // The first day's values cancel to 0, so it has no day point, yet its two actions still count
    // toward the month average.
    ExpectPoints(day, {{EncodeDate(2024, 7, 2), 6}});
    Run(month, Weight);
    ExpectPoints(month, {{EncodeDate(2024, 7, 1), 2}}); // (4 - 4 + 6) / 3
}

TEST_F(GraphCalcData, OneDay)
{
    Add(EncodeDate(2024, 8, 31), ctShopping, 7);
    Run(day, Shopping);
    ExpectPoints(day, {{EncodeDate(2024, 8, 31), 7}});
    Run(month, Shopping);
    ExpectPoints(month, {{EncodeDate(2024, 8, 1), 7}});
    Run(year, Shopping);
    ExpectPoints(year, {{EncodeDate(2024, 1, 1), 7}});
}

TEST_F(GraphCalcData, YearRollsOver)
{
    Add(EncodeDate(2023, 11, 20), ctShopping, 1);
    Add(EncodeDate(2025, 2, 3), ctShopping, 2);
    Run(month, Shopping);
    // November of the first year to February of the third makes 16 months, continuous across both
    // year ends; the year series likewise keeps the empty middle year as a 0 point.
    ASSERT_EQ(month.DataCount(), 16);
    EXPECT_EQ(DateToStr(month.GetTime(1)), QStringLiteral("2023/12/01"));
    EXPECT_EQ(DateToStr(month.GetTime(2)), QStringLiteral("2024/01/01"));
    EXPECT_EQ(DateToStr(month.GetTime(15)), QStringLiteral("2025/02/01"));
    EXPECT_EQ(month.GetData(15), 2);
    Run(year, Shopping);
    ExpectPoints(year, {{EncodeDate(2023, 1, 1), 1}, {EncodeDate(2024, 1, 1), 0}, {EncodeDate(2025, 1, 1), 2}});
}

TEST_F(GraphCalcData, UserCategoryMatchesItsNameExactly)
{
    // Only the exact name counts: the name with "2" appended, the hiragana spelling and the
    // jogging all stay out, so only the value 2 remains.
    const QString run = QStringLiteral("ランニング");
    Add(EncodeDate(2024, 9, 1), ctUserCategory, 2, run);
    Add(EncodeDate(2024, 9, 1), ctUserCategory, 30, run + QStringLiteral("2"));
    Add(EncodeDate(2024, 9, 2), ctUserCategory, 400, QStringLiteral("らんにんぐ"));
    Add(EncodeDate(2024, 9, 3), ctJogging, 9);
    Run(day, run);
    EXPECT_EQ(day.CategoryType(), ctUserCategory);
    ExpectPoints(day, {{EncodeDate(2024, 9, 1), 2}});
    Run(month, run);
    ExpectPoints(month, {{EncodeDate(2024, 9, 1), 2}});
    // A kind's display name selects the kind, not a user category of that name.
    Run(day, Jogging);
    EXPECT_EQ(day.CategoryType(), ctJogging);
    ExpectPoints(day, {{EncodeDate(2024, 9, 3), 9}});
}

TEST_F(GraphCalcData, EmptyDayListGivesNoPoints)
{
    Add(EncodeDate(2024, 1, 1), ctShopping, 1);
    Run(day, Shopping);
    Run(month, Shopping);
    Run(year, Shopping);
    diary.ClearData();
    // The calculators still point at the diary's lists, now cleared, so calling Calc alone
    // recomputes from empty data; GetData(0) then throws EListError.
    for (TGraphCalcData *calc : std::initializer_list<TGraphCalcData *>{&day, &month, &year}) {
        calc->Calc();
        EXPECT_EQ(calc->DataCount(), 0);
        EXPECT_THROW(calc->GetData(0), EListError);
    }
}

TEST_F(GraphCalcData, CountDataAgreesWithCalc)
{
    Add(EncodeDate(2024, 1, 5), ctShopping, 3);
    Add(EncodeDate(2024, 1, 6), ctWeight, 3);
    Add(EncodeDate(2024, 3, 10), ctShopping, 5);
    Run(day, Shopping);
    Run(month, Shopping);
    // CountData alone gives the counts that Calc gave: two shopping days with the weight day
    // ignored, and three months including the empty February.
    day.CountData();
    month.CountData();
    EXPECT_EQ(day.DataCount(), 2);
    EXPECT_EQ(month.DataCount(), 3);
}

} // namespace
