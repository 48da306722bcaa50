// The readable values of the action list, the body weight the calories use, and the warnings
// about values that can hardly be right.
#include <gtest/gtest.h>

#include "model/act_data.h"
#include "model/act_values.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/record_data.h"
#include "support/test_support.h"

namespace {

class ActValuesTest : public ::testing::Test
{
protected:
    // Finds or creates the day for the date, then adds the action through the diary, which gives
    // it its kind's units and its day. The date sort keeps days in order even when a test adds an
    // earlier date later, as with the weight of the 1st added after the 15th below.
    TActData *Add(int Year, int Month, int Day, int Code)
    {
        TDayData *day = FDiary.FindOrAddDay(EncodeDate(Year, Month, Day));
        TActData *act = CreateActData(Code);
        FDiary.AddAction(day, act);
        FDiary.DayDataList().DateSort();
        return act;
    }
    // The cast holds only for kinds whose record is a time record, as every code passed here is;
    // the distance goes in as the record's main value.
    TActData *Timed(int Year, int Month, int Day, int Code, Extended Distance, TDateTime Start, TDateTime End)
    {
        TActData *act = Add(Year, Month, Day, Code);
        auto *record = static_cast<TTimeRecord *>(act->RecordData());
        record->SetData(Distance);
        record->SetStartTime(Start);
        record->SetEndTime(End);
        return act;
    }
    // The weight in kg is the record's main value.
    TActData *Weight(int Year, int Month, int Day, Extended Kg)
    {
        TActData *act = Add(Year, Month, Day, ctWeight);
        act->RecordData()->SetData(Kg);
        return act;
    }
    // The day list is passed so that a weight can show its change since the one before.
    QString Text(const TActData *Act) { return ActValuesText(*Act, FDiary.CategoryInfo(Act->Category()), &FDiary.DayDataList()); }

    Diary FDiary;
};

TEST_F(ActValuesTest, EachKindShowsItsMainValuesReadably)
{
    TActData *jog = Timed(2026, 12, 13, ctJogging, 5.2L, EncodeTime(7, 0, 0), EncodeTime(7, 31, 0));
    Weight(2026, 12, 13, 70.5L);
    // CalorieWeight is read only after this pass, which comes after the weights it uses; it is run
    // again further down once a setting changes.
    UpdateBodyWeights(FDiary);
    // 5.2 km in 31 minutes: 10.1 km/h, 5:58 per km; the calories with the morning's 70.5 kg.
    const auto *record = static_cast<const TEnergyConsumptionRecord *>(jog->RecordData());
    EXPECT_EQ(record->CalorieWeight(), 70.5L);
    // 31 minutes is 0.517 h, so 5.2 km gives 10.06, shown as 10.1 km/h, and 31 / 5.2 = 5.96
    // minutes, shown as 5:58 per km. The calories are read back from the record and printed with
    // no decimals.
    EXPECT_EQ(Text(jog), QStringLiteral("5.2 km · 0:31 · 10.1 km/h · 5:58 /km · %1 kcal")
                             .arg(QString::number(static_cast<double>(record->Calorie()), 'f', 0)));

    TActData *ride = Timed(2026, 12, 14, ctBicycle, 92.9L, EncodeTime(8, 0, 0), EncodeTime(11, 31, 8));
    // 3:31:08 is 3.519 h, so 92.9 km gives 26.4 km/h; the time shows hours and minutes only.
    EXPECT_TRUE(Text(ride).startsWith(QStringLiteral("92.9 km · 3:31 · 26.4 km/h · "))) << Text(ride).toStdString();
    // A bicycle ride shows no pace per km.
    EXPECT_FALSE(Text(ride).contains(QStringLiteral("/km ")));

    TActData *pressure = Add(2026, 12, 13, ctBloodPressure);
    auto *bp = static_cast<TBloodPressureRecord *>(pressure->RecordData());
    bp->SetData(128);
    bp->SetMinBloodPressure(82);
    bp->SetPulse(64);
    EXPECT_EQ(Text(pressure), QStringLiteral("128/82 mmHg, 64 回/分"));

    // A weight with its change since the one before.
    TActData *second = Weight(2026, 12, 15, 70.1L);
    // 70.1 less the 70.5 of the 13th gives −0.4.
    EXPECT_EQ(Text(second), QStringLiteral("70.1 kg (−0.4)"));
    TActData *first = Weight(2026, 12, 1, 69);
    // The earliest weight has none before it, so no change is shown, and a whole number prints
    // without decimals.
    EXPECT_EQ(Text(first), QStringLiteral("69 kg"));

    // A kind whose record is switched off shows nothing.
    TActData *sight = Add(2026, 12, 13, ctSightseeing);
    EXPECT_EQ(Text(sight), QString());
}

TEST_F(ActValuesTest, CaloriesUseTheLatestWeightOnOrBeforeTheDayUnlessTheActionHasItsOwn)
{
    TActData *before = Timed(2026, 12, 1, ctWalking, 4, EncodeTime(9, 0, 0), EncodeTime(10, 0, 0));
    Weight(2026, 12, 5, 72);
    TActData *sameDay = Timed(2026, 12, 10, ctWalking, 4, EncodeTime(7, 0, 0), EncodeTime(8, 0, 0));
    Weight(2026, 12, 10, 71); // weighed after the walk, the same day: it counts
    TActData *later = Timed(2026, 12, 20, ctWalking, 4, EncodeTime(7, 0, 0), EncodeTime(8, 0, 0));
    UpdateBodyWeights(FDiary);
    auto weight = [](TActData *act) { return static_cast<TEnergyConsumptionRecord *>(act->RecordData())->CalorieWeight(); };
    EXPECT_EQ(weight(before), 60); // no weight yet: the record's own
    EXPECT_EQ(weight(sameDay), 71);
    EXPECT_EQ(weight(later), 71);
    TDateTime weighed = 0;
    // On the 7th the latest weight is the 72 kg of the 5th, whose date comes back through the
    // pointer.
    EXPECT_EQ(LatestBodyWeight(FDiary.DayDataList(), EncodeDate(2026, 12, 7), &weighed), 72);
    EXPECT_EQ(weighed, EncodeDate(2026, 12, 5));
    // Before any weight the result is 0; the date pointer may be left out.
    EXPECT_EQ(LatestBodyWeight(FDiary.DayDataList(), EncodeDate(2026, 11, 7)), 0);

    // With the kind's weight entry on, the action's own weight counts.
    static_cast<TEnergyConsumptionCategoryInfo *>(FDiary.CategoryInfo(ctWalking))->SetIsWeight(true);
    UpdateBodyWeights(FDiary);
    // The walk's own 60 now wins over the 71 kg weighed before it.
    EXPECT_EQ(weight(later), 60);
}

TEST_F(ActValuesTest, ImplausibleDurationsAndSpeedsAreWarnedOf)
{
    struct TCase
    {
        int Code;
        Extended Distance;
        int StartHour, StartMinute, EndHour, EndMinute;
        int Warnings;
    };
    const TCase cases[] = {
        {ctJogging, 5.2L, 7, 0, 7, 31, 0},
        {ctJogging, 5.2L, 7, 0, 6, 30, 2},  // 23.5 hours at 0.2 km/h
        {ctJogging, 30, 7, 0, 7, 30, 1},    // 60 km/h
        {ctBicycle, 92.9L, 8, 0, 11, 31, 0},
        {ctWalking, 4, 9, 0, 22, 0, 2},     // 13 hours at 0.3 km/h
        {ctSwimming, 1500, 18, 0, 19, 0, 0},
        {ctVehicle, 500, 8, 0, 9, 0, 0},    // the record is off for transport
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Code));
        TActData *act = Timed(2026, 12, 13, c.Code, c.Distance, EncodeTime(c.StartHour, c.StartMinute, 0),
                              EncodeTime(c.EndHour, c.EndMinute, 0));
        // Each action is checked against its kind's limits; on failure the warnings are printed
        // one per line.
        EXPECT_EQ(PlausibilityWarnings(*act, *FDiary.CategoryInfo(c.Code)).size(), c.Warnings)
            << PlausibilityWarnings(*act, *FDiary.CategoryInfo(c.Code)).join(QLatin1Char('\n')).toStdString();
    }
    // Limits of the user's own: none above.
    TCategoryInfo *jogging = FDiary.CategoryInfo(ctJogging);
    // An upper limit of 0 sets none, so the 60 km/h run below draws no warning.
    jogging->SetSpeedLimits(3, 0);
    EXPECT_TRUE(jogging->HasOwnSpeedLimits());
    TActData *fast = Timed(2026, 12, 14, ctJogging, 30, EncodeTime(7, 0, 0), EncodeTime(7, 30, 0));
    EXPECT_TRUE(PlausibilityWarnings(*fast, *jogging).isEmpty());
    jogging->SetSpeedLimits(3, 25);
    // With 3 and 25 the limits no longer count as the user's own, so these equal jogging's
    // built-in limits.
    EXPECT_FALSE(jogging->HasOwnSpeedLimits());
}

} // namespace
