// Looking back over a diary: totals per period, records, track bests, things' mileage, the
// calendar's figures and "on this day", on a small diary whose answers are worked out by hand.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "calc/calendar_data.h"
#include "calc/diary_records.h"
#include "calc/period_totals.h"
#include "calc/thing_mileage.h"
#include "calc/track_bests.h"
#include "media/gps_file.h"
#include "model/act_data.h"
#include "model/diary.h"
#include "model/record_data.h"
#include "support/test_support.h"

namespace {
// startMinute counts from midnight, and both times are fractions of a day (minutes / 1440). Only a
// TEnergyConsumptionRecord takes the weight, which defaults to 60 kg and feeds the calorie
// figures.
TActData *AddTimed(Diary &diary, TDateTime date, TCategoryType kind, Extended distance, int startMinute,
                   int minutes, Extended weight = 60)
{
    TActData *act = CreateActData(kind);
    diary.AddAction(diary.FindOrAddDay(date), act);
    auto *rec = static_cast<TTimeRecord *>(act->RecordData());
    rec->SetData(distance);
    rec->SetStartTime(EncodeTime(0, 0, 0) + startMinute / 1440.0);
    rec->SetEndTime(EncodeTime(0, 0, 0) + (startMinute + minutes) / 1440.0);
    if (auto *energy = dynamic_cast<TEnergyConsumptionRecord *>(rec))
        energy->SetWeight(weight);
    return act;
}

// Adds an untimed action with one value; the user category name is set for every kind and stays
// empty unless given.
TActData *AddValue(Diary &diary, TDateTime date, TCategoryType kind, Extended value,
                   const QString &userCategory = QString())
{
    TActData *act = CreateActData(kind);
    act->SetUserCategory(userCategory);
    diary.AddAction(diary.FindOrAddDay(date), act);
    act->RecordData()->SetData(value);
    return act;
}

// The diary of these tests. Joggings carry a body weight of 0, so only the swim burns
// calories: 6 METs x 1.05 x 1 h x 60 kg = 378 kcal.
struct TLookBackDiary
{
    Diary D;
    // Raw pointers to things added to the diary's thing list, kept to compare mileage rows and to
    // change a limit later.
    TThingLink *Shoes = nullptr;
    TThingLink *Bike = nullptr;
    TThingLink *Goggles = nullptr;

    TLookBackDiary()
    {
        // The shoes start at 100 km with a 110 km limit, so their logged 15 km carry them past it.
        // The bike has no limit, and the umbrella is never linked, which gives the unused fourth
        // mileage row.
        Shoes = new TThingLink;
        Shoes->SetName(QStringLiteral("靴"));
        Shoes->SetStartDistance(100);
        Shoes->SetDistanceLimit(110);
        Bike = new TThingLink;
        Bike->SetName(QStringLiteral("自転車"));
        Goggles = new TThingLink;
        Goggles->SetName(QStringLiteral("ゴーグル"));
        D.ThingList().Add(Shoes);
        D.ThingList().Add(Bike);
        D.ThingList().Add(Goggles);
        auto *unused = new TThingLink;
        unused->SetName(QStringLiteral("傘"));
        D.ThingList().Add(unused);

        // 2023-05-01 is a Monday.
        TActData *a = AddTimed(D, At(2023, 5, 1), ctJogging, 5, 7 * 60, 30, 0); // 10 km/h
        a->LinkDataList()->Add(Shoes);
        AddValue(D, At(2023, 5, 1), ctWeight, 62.5);
        a = AddTimed(D, At(2023, 5, 7), ctSwimming, 1500, 10 * 60, 60); // metres
        a->LinkDataList()->Add(Goggles);
        a = AddTimed(D, At(2024, 5, 6), ctJogging, 10, 6 * 60, 50, 0); // 12 km/h
        a->LinkDataList()->Add(Shoes);
        a->LinkDataList()->Add(Shoes); // twice: one use
        a = AddTimed(D, At(2024, 5, 6), ctBicycle, 40, 8 * 60, 120, 0);
        a->LinkDataList()->Add(Bike);
        // 0.5 km in 1 minute is 30 km/h, the fastest jog. The jog after it has zero duration, so
        // it adds distance but no hours.
        AddTimed(D, At(2024, 5, 8), ctJogging, 0.5, 7 * 60, 1, 0); // 30 km/h but short
        AddValue(D, At(2024, 5, 8), ctWeight, 61);
        AddTimed(D, At(2024, 5, 12), ctJogging, 3, 7 * 60, 0, 0); // no duration
        TActData *bp = AddValue(D, At(2024, 6, 1), ctBloodPressure, 130);
        static_cast<TBloodPressureRecord *>(bp->RecordData())->SetMinBloodPressure(85);
        AddValue(D, At(2024, 6, 1), ctUserCategory, 1, QStringLiteral("ヨガ"));
        D.DayDataList().DateSort();
    }
};

// Linear search for the row whose Start equals the day exactly; null means there is no such
// period, which the tests assert before use.
const TPeriodRow *RowAt(const TPeriodTotals &totals, TDateTime start)
{
    for (const TPeriodRow &row : totals.Rows())
        if (row.Start == start)
            return &row;
    return nullptr;
}

// Returns the first record of the kind with the key, or null; keys are text identifiers such as
// longest_distance.
const TDiaryRecord *FindRecord(const std::vector<TDiaryRecord> &records, TCategoryType kind, const QString &key)
{
    for (const TDiaryRecord &r : records)
        if (r.Category == kind && r.Key() == key)
            return &r;
    return nullptr;
}
}

// The rows include empty weeks and reach past today, up to the week holding the blood pressure and
// yoga day. The first week counts 3 actions including the weight entry, 5 km + 1500 m as 6.5 km,
// 0.5 + 1 hours, and the swim's 378 kcal.
TEST(PeriodTotals, WeeksFollowTheWeekStartAndCompareWithTheYearBefore)
{
    TLookBackDiary f;
    TPeriodTotals totals;
    totals.SetDayDataList(&f.D.DayDataList());
    totals.SetCategoryInfoList(&f.D.CategoryInfoList());
    totals.SetPeriod(tpWeek);
    totals.SetToday(At(2024, 5, 9));

    totals.SetWeekStart(Qt::Monday);
    totals.Calc();
    // From the week of 2023-05-01 to the week of 2024-05-27: 392 days, 57 weeks.
    ASSERT_EQ(totals.Rows().size(), 57u);
    const TPeriodRow *first = RowAt(totals, At(2023, 5, 1));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Last, At(2023, 5, 7));
    EXPECT_EQ(first->Figures.Count, 3);
    EXPECT_NEAR(double(first->Figures.Distance), 6.5, 1e-12); // 5 km and 1500 m
    EXPECT_NEAR(double(first->Figures.Hours), 1.5, 1e-9);
    EXPECT_NEAR(double(first->Figures.Calories), 378, 1e-9);
    EXPECT_FALSE(first->HasLastYear);
    EXPECT_FALSE(first->IsCurrent);

    // The current week counts jog and ride, jog and weight, and the Sunday jog: 5 actions and 10 +
    // 40 + 0.5 + 3 = 53.5 km. The zero-length jog adds no hours, and the zero body weights leave 0
    // kcal.
    const TPeriodRow *week = RowAt(totals, At(2024, 5, 6));
    ASSERT_TRUE(week);
    EXPECT_TRUE(week->IsCurrent);
    EXPECT_EQ(week->Figures.Count, 5);
    EXPECT_NEAR(double(week->Figures.Distance), 53.5, 1e-12);
    EXPECT_NEAR(double(week->Figures.Hours), 50 / 60.0 + 2 + 1 / 60.0, 1e-9);
    EXPECT_NEAR(double(week->Figures.Calories), 0, 1e-12);
    // 2023-05-06 lies in the week of 2023-05-01.
    ASSERT_TRUE(week->HasLastYear);
    EXPECT_EQ(week->LastYear.Count, 3);
    EXPECT_NEAR(double(week->LastYear.Distance), 6.5, 1e-12);
    const TPeriodRow *empty = RowAt(totals, At(2023, 8, 7));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Figures.Count, 0);

    // Weeks from Sunday: the swim of Sunday 2023-05-07 starts a week of its own.
    totals.SetWeekStart(Qt::Sunday);
    // Calc rebuilds the rows for the new week start on the same object; the first Monday's jog and
    // weight now fall in the week from the Sunday before, 2 actions.
    totals.Calc();
    const TPeriodRow *april = RowAt(totals, At(2023, 4, 30));
    const TPeriodRow *may = RowAt(totals, At(2023, 5, 7));
    ASSERT_TRUE(april && may);
    EXPECT_EQ(april->Figures.Count, 2);
    EXPECT_EQ(may->Figures.Count, 1);
    EXPECT_NEAR(double(may->Figures.Distance), 1.5, 1e-12);
    // Sunday 2024-05-12 starts a week too.
    EXPECT_EQ(RowAt(totals, At(2024, 5, 5))->Figures.Count, 4);
    // The Sunday jog alone forms its week, which leaves the ride, the two jogs before it and the
    // weight, 4 actions, in the week before.
    EXPECT_EQ(RowAt(totals, At(2024, 5, 12))->Figures.Count, 1);
}

TEST(PeriodTotals, MonthsAndYearsOfOneKindOrOfEveryKind)
{
    TLookBackDiary f;
    TPeriodTotals totals;
    totals.SetDayDataList(&f.D.DayDataList());
    totals.SetCategoryInfoList(&f.D.CategoryInfoList());
    totals.SetToday(At(2024, 5, 20));

    // Months of jogging only, with record kind 1: the last month holds three jogs, 10 + 0.5 + 3 =
    // 13.5 km in 50 + 1 + 0 minutes, and the same month a year earlier holds one 5 km jog.
    totals.SetPeriod(tpMonth);
    totals.SetKind(TKindSelection::OfKind(ctJogging));
    totals.SetRecordKind(1);
    totals.Calc();
    ASSERT_EQ(totals.Rows().size(), 13u); // 2023-05 .. 2024-05
    const TPeriodRow &last = totals.Rows().back();
    EXPECT_EQ(last.Start, At(2024, 5, 1));
    EXPECT_EQ(last.Last, At(2024, 5, 31));
    EXPECT_TRUE(last.IsCurrent);
    EXPECT_EQ(last.Figures.Count, 3);
    EXPECT_NEAR(double(last.Figures.Distance), 13.5, 1e-12);
    EXPECT_NEAR(double(last.Figures.Hours), 51 / 60.0, 1e-9);
    // Jogging distances are totalled.
    EXPECT_NEAR(double(last.Figures.Value), 13.5, 1e-12);
    ASSERT_TRUE(last.HasLastYear);
    EXPECT_EQ(last.LastYear.Count, 1);
    EXPECT_NEAR(double(last.LastYear.Distance), 5, 1e-12);

    // Swimming in its own unit (metres).
    totals.SetKind(TKindSelection::OfKind(ctSwimming));
    // With swimming alone the distance stays in metres, 1500, whereas the every-kind sums above
    // counted it as 1.5 km.
    totals.Calc();
    ASSERT_EQ(totals.Rows().size(), 1u);
    EXPECT_NEAR(double(totals.Rows()[0].Figures.Distance), 1500, 1e-12);

    // A user category by its name.
    totals.SetKind(TKindSelection::FromName(QStringLiteral("ヨガ")));
    totals.Calc();
    ASSERT_EQ(totals.Rows().size(), 1u);
    EXPECT_EQ(totals.Rows()[0].Start, At(2024, 6, 1));
    EXPECT_EQ(totals.Rows()[0].Figures.Count, 1);

    // Yearly rows of every kind: the first year holds jog, weight and swim, and the second year
    // the other seven actions; HasValue is false for this selection.
    totals.SetPeriod(tpYear);
    totals.SetKind(TKindSelection::Every());
    totals.Calc();
    ASSERT_EQ(totals.Rows().size(), 2u);
    EXPECT_EQ(totals.Rows()[0].Figures.Count, 3);
    EXPECT_EQ(totals.Rows()[1].Figures.Count, 7);
    EXPECT_NEAR(double(totals.Rows()[1].Figures.Distance), 53.5, 1e-12);
    EXPECT_TRUE(totals.Rows()[1].HasLastYear);
    EXPECT_EQ(totals.Rows()[1].LastYear.Count, 3);
    EXPECT_FALSE(totals.HasValue());
}

// The ride gives 40 km / 2 h = 20 km/h and the swim 1500 m / 1 h in m/h. The jogging speed record
// falls to 10 km in 50 minutes, 12 km/h, and the blood pressure rows skip the unit check.
TEST(DiaryRecords, LongestFastestLowestAndHighestNameTheirDays)
{
    TLookBackDiary f;
    TDiaryRecords records;
    records.SetDayDataList(&f.D.DayDataList());
    records.SetCategoryInfoList(&f.D.CategoryInfoList());
    records.Calc();
    const std::vector<TDiaryRecord> &r = records.Records();

    struct TCase
    {
        TCategoryType Kind;
        const char *Key;
        double Value;
        TDateTime Date;
        const char *Unit;
    };
    const TCase cases[] = {
        {ctJogging, "longest_distance", 10, At(2024, 5, 6), "km"},
        {ctJogging, "longest_duration", 50 / 60.0, At(2024, 5, 6), "h"},
        // 0.5 km at 30 km/h is shorter than the 1 km an average speed needs.
        {ctJogging, "highest_average_speed", 12, At(2024, 5, 6), "km/h"},
        {ctSwimming, "longest_distance", 1500, At(2023, 5, 7), "m"},
        {ctSwimming, "highest_average_speed", 1500, At(2023, 5, 7), "m/h"},
        {ctBicycle, "highest_average_speed", 20, At(2024, 5, 6), "km/h"},
        {ctWeight, "lowest_weight", 61, At(2024, 5, 8), "kg"},
        {ctWeight, "highest_weight", 62.5, At(2023, 5, 1), "kg"},
        {ctBloodPressure, "highest_systolic", 130, At(2024, 6, 1), nullptr},
        {ctBloodPressure, "lowest_diastolic", 85, At(2024, 6, 1), nullptr},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Key);
        const TDiaryRecord *rec = FindRecord(r, c.Kind, QLatin1String(c.Key));
        ASSERT_TRUE(rec);
        EXPECT_NEAR(double(rec->Value), c.Value, 1e-9);
        EXPECT_EQ(DateToStr(rec->Date), DateToStr(c.Date));
        if (c.Unit) {
            EXPECT_EQ(rec->Unit, QLatin1String(c.Unit));
        }
    }
    // The bicycle is the second action of its day.
    EXPECT_EQ(FindRecord(r, ctBicycle, QStringLiteral("longest_distance"))->ActIndex, 1);
    // No records of user categories.
    for (const TDiaryRecord &rec : r)
        EXPECT_NE(rec.Category, ctUserCategory);

    // Lowering the minimum to 0.1 km lets the 0.5 km jog at 30 km/h take the speed record.
    records.SetMinSpeedDistance(0.1);
    records.Calc();
    const TDiaryRecord *fast = FindRecord(records.Records(), ctJogging, QStringLiteral("highest_average_speed"));
    ASSERT_TRUE(fast);
    EXPECT_NEAR(double(fast->Value), 30, 1e-9);
    EXPECT_EQ(fast->Date, At(2024, 5, 8));
}

namespace {
// Seconds holds the best time for each track distance, from 1 km up to the marathon as the
// marathon row shows, and 0 where the track is shorter. HourDistance is the most kilometres
// covered within an hour, and 0 when the track lasts less than an hour.
struct TTrackCase
{
    const char *Name;
    // Segments: kilometres and minutes after the previous point.
    std::vector<std::pair<double, double>> Segments;
    std::array<double, TrackBestDistanceCount> Seconds;
    double HourDistance;
};

// Times are in days from the fixed first time, each segment adding minutes / 1440, and distances
// accumulate from 0 km, so n segments give n + 1 points.
void MakeTrack(const std::vector<std::pair<double, double>> &segments, std::vector<double> &times,
               std::vector<double> &distances)
{
    times = {45000.25};
    distances = {0};
    for (const auto &s : segments) {
        times.push_back(times.back() + s.second / 1440);
        distances.push_back(distances.back() + s.first);
    }
}

std::vector<std::pair<double, double>> RepeatSegments(int count, double km, double minutes)
{
    return std::vector<std::pair<double, double>>(count, {km, minutes});
}

std::vector<std::pair<double, double>> JoinSegments(std::initializer_list<std::vector<std::pair<double, double>>> parts)
{
    std::vector<std::pair<double, double>> all;
    for (const auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}
}

// In the surge case the fast stretch takes 4 minutes per km against 6 elsewhere. The best 1 km is
// 240 s, and the best 5 km is 10 fast minutes plus 2.5 km in 15 minutes, 1500 s. The best 10 km
// adds 7.5 km at 10 km/h, giving 600 + 2700 = 3300 s.
TEST(TrackBests, SlidingWindowFindsTheBestStretchInsideATrack)
{
    const TTrackCase cases[] = {
        // 90 minutes at 12 km/h, a point each minute: 18 km.
        {"even", RepeatSegments(90, 0.2, 1), {300, 1500, 3000, 0, 0}, 12},
        // 30 min at 10 km/h, 10 min at 15 km/h (2.5 km), 30 min at 10 km/h. The fastest 5 km
        // holds the fast stretch and 2.5 km at 10 km/h; every hour holds the fast 10 minutes.
        {"surge", JoinSegments({RepeatSegments(30, 1 / 6.0, 1), RepeatSegments(10, 0.25, 1), RepeatSegments(30, 1 / 6.0, 1)}),
         {240, 1500, 3300, 0, 0}, 50 / 6.0 + 2.5},
        // The second kilometre in 2 minutes, found inside a 2 km track.
        {"uneven", {{1, 10}, {1, 2}}, {120, 0, 0, 0, 0}, 0},
        // A stretch starting inside a segment: 1 km takes 6 of the 12 minutes of 2 km.
        {"within a segment", {{2, 12}}, {360, 0, 0, 0, 0}, 0},
        // A marathon in 3 hours, half of it in 1.5 hours.
        {"marathon", RepeatSegments(180, 42.195 / 180, 1), {3 * 3600 / 42.195, 15 * 3600 / 42.195, 30 * 3600 / 42.195, 5400, 10800},
         42.195 / 3},
    };
    for (const TTrackCase &c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<double> times, distances;
        MakeTrack(c.Segments, times, distances);
        const TTrackBests b = CalcTrackBests(times, distances);
        for (int k = 0; k < TrackBestDistanceCount; ++k)
            EXPECT_NEAR(b.Seconds[k], c.Seconds[k], 1e-3) << TrackBestKeys[k];
        EXPECT_NEAR(b.HourDistance, c.HourDistance, 1e-6);
    }
}

// Giving point 40 the time of point 38 makes time run backwards, and a zero time counts as
// missing. Either case, like a track of all zeros or a single point, yields empty bests.
TEST(TrackBests, TracksWithoutTimesOrGoingBackAddNothing)
{
    std::vector<double> times, distances;
    MakeTrack(RepeatSegments(90, 0.2, 1), times, distances);
    std::vector<double> backwards = times;
    backwards[40] = backwards[38];
    EXPECT_TRUE(CalcTrackBests(backwards, distances).IsEmpty());
    std::vector<double> missing = times;
    missing[10] = 0;
    EXPECT_TRUE(CalcTrackBests(missing, distances).IsEmpty());
    EXPECT_TRUE(CalcTrackBests(std::vector<double>(90, 0.0), std::vector<double>(90, 0.0)).IsEmpty());
    EXPECT_TRUE(CalcTrackBests({45000.0}, {0.0}).IsEmpty());
    EXPECT_FALSE(CalcTrackBests(times, distances).IsEmpty());
}

// 70 points a minute apart span 69 minutes, enough for an hour figure. The source refers to the
// summary file, which is rewritten later to check that a changed file is read again.
TEST(TrackBests, CacheKeepsFiguresUntilTheFileChanges)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 70 points northwards, a minute apart.
    TGpsFile track;
    for (int k = 0; k < 70; ++k) {
        auto *p = new TGpsData;
        p->SetRecordTime(45000.25 + k / 1440.0);
        p->SetLatitude(35 + k * 0.002);
        p->SetLongitude(139);
        track.GpsList.Add(p);
    }
    const QString summary = dir.filePath(QStringLiteral("0123456789ABCDEF0123456789ABCDEF.gps"));
    track.GpsList.SaveToFile(summary);
    const TTrackBests expected = CalcTrackBests(track);
    ASSERT_GT(expected.Seconds[0], 0);
    ASSERT_GT(expected.HourDistance, 0);

    TGpsTrackSource source;
    source.SummaryFile = summary;
    {
        TTrackBestsCache cache(dir.path());
        cache.Load();
        EXPECT_FALSE(cache.IsCached(source));
        // Bests computes missing figures and stores them, so the source is cached right after;
        // Save writes them so that a new cache on the same directory can Load them.
        EXPECT_TRUE(cache.Bests(source) == expected);
        EXPECT_TRUE(cache.IsCached(source));
        cache.Save();
    }
    TTrackBestsCache again(dir.path());
    again.Load();
    EXPECT_TRUE(again.IsCached(source));
    EXPECT_TRUE(again.Bests(source) == expected);
    // The link's range is part of the key.
    TGpsTrackSource part = source;
    // A linked range of 30 minutes is a different key, and the shorter stretch has no full hour,
    // so its HourDistance is 0.
    part.StartPos = 45000.25;
    part.EndPos = 45000.25 + 30 / 1440.0;
    EXPECT_FALSE(again.IsCached(part));
    EXPECT_EQ(again.Bests(part).HourDistance, 0); // 30 minutes only

    // A changed file is read again.
    track.GpsList.FreeAll();
    track.GpsList.SaveToFile(summary);
    EXPECT_FALSE(again.IsCached(source));
    EXPECT_TRUE(again.Bests(source).IsEmpty());

    // A missing file and a broken cache file give nothing, and nothing fails.
    TGpsTrackSource missing;
    missing.FileName = dir.filePath(QStringLiteral("none.gpx"));
    EXPECT_TRUE(again.Bests(missing).IsEmpty());
    // A cache file with an unparsable line loads as an empty cache rather than failing.
    WriteBytes(dir.filePath(TTrackBestsCache::CacheFileName()), "Nuvik track bests 1\nbroken\tline\n");
    TTrackBestsCache broken(dir.path());
    broken.Load();
    EXPECT_EQ(broken.Count(), 0);

    // Stopping after the first track leaves the others empty.
    std::vector<TTrackSource> sources(3);
    int calls = 0;
    // The progress callback returns true only while done is below 1, so the run stops at the
    // second call, and the result still holds one entry per source.
    const auto result = ComputeTrackBests(sources, broken, [&calls](int done, int total) {
        EXPECT_EQ(total, 3);
        ++calls;
        return done < 1;
    });
    EXPECT_EQ(result.size(), 3u);
    EXPECT_EQ(calls, 2);
}

// Per-source bests join the records of the source's kind. The second jog's 290 s beats 300 s for 1
// km, the first jog's 1600 s beats 1700 s for 5 km, a 0 for 10 km makes no record, and the bicycle
// keeps its ActIndex 1.
TEST(DiaryRecords, TrackBestsGoToTheKindOfTheirAction)
{
    TLookBackDiary f;
    TDiaryRecords records;
    records.SetDayDataList(&f.D.DayDataList());
    records.SetCategoryInfoList(&f.D.CategoryInfoList());
    records.Calc();
    std::vector<TTrackSource> sources(3);
    sources[0].Category = ctJogging;
    sources[0].Date = At(2023, 5, 1);
    sources[1].Category = ctJogging;
    sources[1].Date = At(2024, 5, 6);
    sources[2].Category = ctBicycle;
    sources[2].Date = At(2024, 5, 6);
    sources[2].ActIndex = 1;
    std::vector<TTrackBests> bests(3);
    bests[0].Seconds = {300, 1600, 0, 0, 0};
    bests[1].Seconds = {290, 1700, 0, 0, 0};
    bests[1].HourDistance = 11;
    bests[2].Seconds = {100, 0, 0, 0, 0};
    records.AddTrackBests(sources, bests);
    const auto &r = records.Records();
    EXPECT_EQ(FindRecord(r, ctJogging, QStringLiteral("fastest_1km"))->Date, At(2024, 5, 6));
    EXPECT_EQ(FindRecord(r, ctJogging, QStringLiteral("fastest_5km"))->Value, 1600);
    EXPECT_EQ(FindRecord(r, ctJogging, QStringLiteral("fastest_5km"))->Date, At(2023, 5, 1));
    EXPECT_EQ(FindRecord(r, ctJogging, QStringLiteral("fastest_10km")), nullptr);
    EXPECT_EQ(FindRecord(r, ctJogging, QStringLiteral("distance_in_one_hour"))->Value, 11);
    EXPECT_EQ(FindRecord(r, ctBicycle, QStringLiteral("fastest_1km"))->Value, 100);
    EXPECT_EQ(FindRecord(r, ctBicycle, QStringLiteral("fastest_1km"))->ActIndex, 1);
}

TEST(ThingMileage, UsesDistancesAndTheLimit)
{
    TLookBackDiary f;
    // Rows follow the order of the thing list. The shoes count 2 uses and 5 + 10 = 15 km, which
    // the 100 km start raises to 115 km, above the 110 km limit; their time is 30 + 50 = 80
    // minutes.
    const std::vector<TThingMileage> m = CalcThingMileage(f.D.DayDataList(), f.D.ThingList());
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].Thing, f.Shoes);
    EXPECT_EQ(m[0].Uses, 2);
    EXPECT_NEAR(double(m[0].Distance), 15, 1e-12);
    EXPECT_NEAR(double(m[0].TotalDistance()), 115, 1e-12);
    EXPECT_NEAR(double(m[0].Hours), 80 / 60.0, 1e-9);
    EXPECT_EQ(m[0].FirstUse, At(2023, 5, 1));
    EXPECT_EQ(m[0].LastUse, At(2024, 5, 6));
    EXPECT_TRUE(m[0].IsOverLimit());
    EXPECT_EQ(m[1].Uses, 1);
    EXPECT_NEAR(double(m[1].Distance), 40, 1e-12);
    EXPECT_FALSE(m[1].IsOverLimit()); // no limit
    EXPECT_NEAR(double(m[2].Distance), 1.5, 1e-12); // 1500 m of swimming
    EXPECT_EQ(m[3].Uses, 0);
    EXPECT_EQ(m[3].FirstUse, 0);

    f.Shoes->SetDistanceLimit(115); // reached, not passed
    EXPECT_FALSE(CalcThingMileage(f.D.DayDataList(), f.D.ThingList())[0].IsOverLimit());
}

TEST(CalendarData, KindsHeatAndOnThisDay)
{
    TLookBackDiary f;
    // DayKinds lists the kinds of the day's actions in their order, so the jog comes before the
    // ride.
    const TDayData *day = f.D.DayDataList().FindDate(At(2024, 5, 6));
    ASSERT_TRUE(day);
    EXPECT_EQ(DayKinds(*day), (std::vector<int>{ctJogging, ctBicycle}));
    EXPECT_NE(KindMarkColor(ctJogging), KindMarkColor(ctBicycle));

    TCalendarHeat heat;
    heat.SetDayDataList(&f.D.DayDataList());
    // Heat values are indexed by day of the year from 0: 31 + 29 + 31 + 30 days come before May,
    // so May 6 is index 126, and June 1 comes 26 days later at 152.
    const int may6 = 31 + 29 + 31 + 30 + 5; // 2024 is a leap year
    const int june1 = may6 + 26;
    struct TCase
    {
        THeatValue Value;
        TKindSelection Kind;
        double May6;
        double June1;
    };
    const TCase cases[] = {
        {hvCount, TKindSelection::Every(), 2, 2},
        {hvDistance, TKindSelection::Every(), 50, 0},
        {hvDuration, TKindSelection::Every(), 50 / 60.0 + 2, 0},
        {hvDistance, TKindSelection::OfKind(ctBicycle), 40, 0},
        {hvCount, TKindSelection::OfKind(ctBloodPressure), 0, 1},
    };
    for (const TCase &c : cases) {
        heat.SetValue(c.Value);
        heat.SetKind(c.Kind);
        const std::vector<Extended> v = heat.CalcYear(2024);
        ASSERT_EQ(v.size(), 366u);
        EXPECT_NEAR(double(v[may6]), c.May6, 1e-9);
        EXPECT_NEAR(double(v[june1]), c.June1, 1e-9);
    }
    // On the jog and ride day, [距離] reads the jog's 10 km, so the formula gives 20 and
    // FormulaErrors stays 0. A formula that fails to parse throws EExpressionError out of
    // CalcYear.
    heat.SetValue(hvFormula);
    heat.SetKind(TKindSelection::OfKind(ctJogging));
    heat.SetFormula(QStringLiteral("[距離] * 2"));
    EXPECT_NEAR(double(heat.CalcYear(2024)[may6]), 20, 1e-9);
    EXPECT_EQ(heat.FormulaErrors(), 0);
    heat.SetFormula(QStringLiteral("1 +"));
    EXPECT_THROW(heat.CalcYear(2024), EExpressionError);

    // OnThisDay returns days of earlier years with the same month and day. The day a year after
    // the jog and ride finds that day, while the swim's own date finds nothing, as no earlier year
    // holds it.
    const auto before = OnThisDay(f.D.DayDataList(), At(2025, 5, 6));
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0]->DateData(), At(2024, 5, 6));
    const auto may7 = OnThisDay(f.D.DayDataList(), At(2024, 5, 7));
    ASSERT_EQ(may7.size(), 1u);
    EXPECT_EQ(may7[0]->DateData(), At(2023, 5, 7));
    EXPECT_TRUE(OnThisDay(f.D.DayDataList(), At(2023, 5, 7)).empty());
}
