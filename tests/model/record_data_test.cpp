/*
 * Checks activity records and actions: the METs tables for bicycle, jogging and walking speeds,
 * the values shown per indication kind, the per-category defaults from CreateActData, hint texts,
 * Assign and CopyList across action classes, and the value checks. An energy record takes its
 * distance from Data and its hours from the start and end times, where an end before the start
 * wraps into the next day. Speed is distance over hours and calories are METs × 1.05 × hours ×
 * weight. For these records indication kind 2 shows speed and kind 4 shows calories.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/num_text.h"
#include "model/record_data.h"
#include "model/record_values.h"
#include "support/test_support.h"

namespace {
// Wraps CreateActData so that each action is freed when its test ends. The code picks both the
// action class and the record class.
std::unique_ptr<TActData> MakeAct(int code) { return std::unique_ptr<TActData>(CreateActData(code)); }
}

TEST(Mets, BandEdgesAndInterpolation)
{
    // Speeds are read from text as a person types them, so they are as exact as the number
    // type allows; an edge must compare equal to the same typed number.
    struct Case { const char *table; const char *speed; double mets; };
    // The cases probe each edge from both sides and points inside the bands. Walking 3.4 lies
    // halfway between the 3.2 edge (2.25) and the 3.6 midpoint (2.5), so it gets 2.375. Bicycle
    // 16.09 still gets the first value 4, because that edge is 16.1.
    const Case cases[] = {
        // Outer edges: below the second band the first value, from the last inner edge the last.
        {"bicycle", "10", 4}, {"bicycle", "15.9", 4}, {"bicycle", "16.09", 4}, {"bicycle", "16.1", 5},
        {"bicycle", "32.1", 153.0 / 11}, {"bicycle", "32.2", 16}, {"bicycle", "50", 16},
        {"jogging", "5", 7}, {"jogging", "7.99", 7}, {"jogging", "8.0", 7.5}, {"jogging", "17.4", 118.0 / 7},
        {"jogging", "17.5", 18},
        {"walking", "1", 2.0}, {"walking", "3.19", 2.0}, {"walking", "3.2", 2.25}, {"walking", "7.99", 7.12875},
        {"walking", "8", 8.0},
        // Inside: at a midpoint the band's value; below it towards the band before, above it
        // towards the band after.
        {"bicycle", "20.9", 8}, {"bicycle", "20", 7.4375}, {"bicycle", "22", 8.6875},
        {"jogging", "8.2", 8}, {"jogging", "8.3", 138.0 / 17}, {"jogging", "10", 235.0 / 24},
        {"walking", "3.6", 2.5}, {"walking", "3.4", 2.375}, {"walking", "3.8", 2.625},
    };
    for (const Case &c : cases) {
        const std::string t = c.table;
        // Speeds are parsed from text, as typed input is, so an edge compares equal to the same
        // typed number.
        const Extended v = StrToFloat(QString::fromLatin1(c.speed));
        const Extended m = t == "bicycle" ? BicycleMets(v) : t == "jogging" ? JoggingMets(v) : WalkingMets(v);
        EXPECT_NEAR(static_cast<double>(m), c.mets, 1e-9) << t << " at " << c.speed;
    }
}

TEST(Mets, ATimeThatWentThroughTheFileKeepsItsBand)
{
    // 8 km from 00:00 to 01:00: the end time written as 15-digit text and read back is a hair
    // later than 1/24, and the speed a hair under 8 km/h, the walking table's last edge.
    struct Case { int code; const char *data; double mets; };
    // Each speed sits exactly on a table edge, where a tiny drop in speed would change the band.
    const Case cases[] = {
        {ctWalking, "8", 8}, {ctWalking, "3.2", 2.25}, {ctBicycle, "16.1", 5}, {ctBicycle, "32.2", 16},
        {ctJogging, "17.5", 18},
    };
    for (const Case &c : cases) {
        auto act = MakeAct(c.code);
        auto *rec = static_cast<TEnergyConsumptionRecord *>(act->RecordData());
        rec->SetData(StrToFloat(QString::fromLatin1(c.data)));
        rec->SetStartTime(0);
        // One hour is 1/24 of a day as a TDateTime, which has no exact binary form.
        rec->SetEndTime(EncodeTime(1, 0, 0));
        const Extended typedMets = rec->GetMets();
        const QString calories = rec->ViewDataStrFor(4);
        // Writes the end time as text and reads it back, as a saved diary does. This moves it
        // slightly later than 1/24.
        rec->SetEndTime(static_cast<TDateTime>(StrToFloat(FloatToStr(rec->EndTime()))));
        // If the round trip did not move the time, the checks below would prove nothing.
        ASSERT_NE(rec->EndTime(), EncodeTime(1, 0, 0)) << "the text no longer changes the time";
        EXPECT_NEAR(static_cast<double>(typedMets), c.mets, 1e-9) << c.data;
        EXPECT_NEAR(static_cast<double>(rec->GetMets()), c.mets, 1e-9) << c.data;
        // Calories come from METs, so the shown calories must not change either.
        EXPECT_EQ(rec->ViewDataStrFor(4), calories) << c.data;
    }
    // The worked example: 8 METs × 1.05 × 1 h × 60 kg.
    TWalkingRecord walk;
    // The record keeps its default 60 kg weight and its default 00:00 start.
    walk.SetData(8);
    // Eight km over the typed hour gives 8 METs, and 8 × 1.05 × 1 × 60 = 504.
    walk.SetEndTime(static_cast<TDateTime>(StrToFloat(QStringLiteral("0.0416666666666667"))));
    EXPECT_EQ(walk.ViewDataStrFor(4), QStringLiteral("504"));
}

// 20 km/h lies between bicycle midpoints and gets 7.4375 METs. Then 7.4375 × 1.05 × 1 h × 60 kg =
// 468.5625, shown rounded as 469, while speed is shown with one decimal as 20.0.
TEST(Record, BicycleCalorieWorkedExample)
{
    auto act = MakeAct(ctBicycle);
    auto *rec = static_cast<TBicycleRecord *>(act->RecordData());
    rec->SetData(20); // 20 km in the default hour
    EXPECT_NEAR(static_cast<double>(rec->GetMets()), 7.4375, 1e-12);
    EXPECT_NEAR(static_cast<double>(rec->ViewDataFor(4)), 468.5625, 1e-9);
    EXPECT_EQ(rec->ViewDataStrFor(4), QStringLiteral("469"));
    EXPECT_EQ(rec->ViewDataStrFor(2), QStringLiteral("20.0"));
    EXPECT_EQ(rec->ViewTitleFor(4), QStringLiteral("カロリー"));
}

// The start equals the end, so there are zero hours. Speed, calories and METs are 0 and the shown
// strings are empty.
TEST(Record, NoDurationGivesEmptySpeedAndCalorie)
{
    for (int code : {ctJogging, ctBicycle, ctWalking, ctSwimming}) {
        auto act = MakeAct(code);
        auto *rec = static_cast<TEnergyConsumptionRecord *>(act->RecordData());
        rec->SetData(10);
        rec->SetStartTime(EncodeTime(7, 0, 0));
        rec->SetEndTime(EncodeTime(7, 0, 0));
        EXPECT_EQ(rec->ViewDataFor(2), 0) << code;
        EXPECT_EQ(rec->ViewDataFor(4), 0) << code;
        EXPECT_EQ(rec->ViewDataStrFor(2), QString()) << code;
        EXPECT_EQ(rec->ViewDataStrFor(4), QString()) << code;
        EXPECT_EQ(rec->GetMets(), 0) << code;
    }
    // Swimming uses 6 METs for any real duration, whatever the distance.
    TSwimmingRecord swim;
    // The default times give one hour, so swimming has a real duration and gets 6 METs at any
    // distance.
    swim.SetData(99999);
    EXPECT_EQ(swim.GetMets(), 6);
}

TEST(Record, DefaultsPerClass)
{
    // A vehicle's record is a time record that starts at 00:00 and ends at 01:00.
    auto vehicle = MakeAct(ctVehicle);
    auto *t = dynamic_cast<TTimeRecord *>(vehicle->RecordData());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->StartTime(), 0);
    EXPECT_EQ(t->EndTimeStr(), QStringLiteral("01:00"));
    t->SetData(42);
    // For a time record, kind 2 shows Data unchanged.
    EXPECT_DOUBLE_EQ(static_cast<double>(t->ViewDataFor(2)), 42);

    struct Case { int code; int recordNumber; };
    // For each code, the number of record values equals the length of the unit list. Every new
    // action has Data 1, kind 1 and wind direction 255, which means no direction.
    for (Case c : {Case{ctUserCategory, 2}, Case{ctJogging, 5}, Case{ctWalking, 6}, Case{ctFishing, 4},
                   Case{ctVehicle, 3}, Case{ctBloodPressure, 4}, Case{ctBook, 2}}) {
        auto act = MakeAct(c.code);
        EXPECT_EQ(act->Category(), c.code);
        EXPECT_EQ(act->RecordData()->RecordNumber(), c.recordNumber) << c.code;
        EXPECT_EQ(act->RecordData()->Tani.size(), c.recordNumber) << c.code;
        EXPECT_EQ(act->RecordData()->Data(), 1);
        EXPECT_EQ(act->RecordData()->IndicationKind(), 1);
        EXPECT_EQ(act->WindDirection(), 255);
    }
}

// Kind 0 is a count: it always shows 1 with the first unit. Kind 1 shows the data with its own
// title.
TEST(Record, CountKindShowsOne)
{
    TRecordData rec;
    rec.Tani = QStringList{QStringLiteral("回"), QStringLiteral("kg")};
    rec.SetData(72.5L);
    rec.SetIndicationKind(0);
    EXPECT_EQ(rec.ViewTitle(), QStringLiteral("回数"));
    EXPECT_EQ(rec.ViewData(), 1);
    EXPECT_EQ(rec.ViewTani(), QStringLiteral("回"));
    rec.SetIndicationKind(1);
    EXPECT_EQ(rec.ViewTitle(), QStringLiteral("記録"));
    EXPECT_EQ(rec.ViewDataStr(), QStringLiteral("72.5"));
    rec.SetIndicationKind(9); // out of range: no unit, no crash
    EXPECT_EQ(rec.ViewTani(), QString());
}

// A hint is built from lines each ending in \r\n: the time span, then each value the category
// shows, as title, value and unit.
TEST(Record, HintsPerClass)
{
    struct Case { int code; const char *hint; };
    auto jog = MakeAct(ctJogging);
    auto jogInfo = MakeInfo(ctJogging);
    jog->RecordData()->SetData(10);
    jog->RecordData()->SetStartTime(EncodeTime(6, 30, 0));
    static_cast<TTimeRecord *>(jog->RecordData())->SetEndTime(EncodeTime(7, 30, 0));
    jog->RecordData()->Tani = jogInfo->Tani;
    // A jog of 10 km from 06:30 to 07:30.
    EXPECT_EQ(jog->RecordData()->GetHint(*jogInfo), QStringLiteral("06:30 - 07:30\r\n距離： 10 km\r\n"));

    auto walk = MakeAct(ctWalking);
    auto walkInfo = MakeInfo(ctWalking);
    walk->RecordData()->Tani = walkInfo->Tani;
    // The walk keeps Data 1 over the default hour, so kind 2 gives 1.0 km/h. The step line
    // follows, and GetHint leaves the kind at 2.
    static_cast<TWalkingRecord *>(walk->RecordData())->SetPedometer(8000);
    walk->RecordData()->SetIndicationKind(2);
    EXPECT_EQ(walk->RecordData()->GetHint(*walkInfo),
              QStringLiteral("00:00 - 01:00\r\n速度： 1.0 km/h\r\n歩数： 8000 歩\r\n"));
    EXPECT_EQ(walk->RecordData()->IndicationKind(), 2);

    auto fish = MakeAct(ctFishing);
    auto fishInfo = MakeInfo(ctFishing);
    fish->RecordData()->Tani = fishInfo->Tani;
    fish->RecordData()->SetData(3);
    static_cast<TFishingRecord *>(fish->RecordData())->SetDimension(25.5L);
    // The size line appears only once the category turns IsDimension on.
    EXPECT_EQ(fish->RecordData()->GetHint(*fishInfo), QStringLiteral("釣果： 3 匹\r\n"));
    static_cast<TFishingCategoryInfo *>(fishInfo.get())->SetIsDimension(true);
    EXPECT_EQ(fish->RecordData()->GetHint(*fishInfo), QStringLiteral("釣果： 3 匹\r\n大きさ： 25.5 cm\r\n"));

    auto bp = MakeAct(ctBloodPressure);
    auto bpInfo = MakeInfo(ctBloodPressure);
    bp->RecordData()->Tani = bpInfo->Tani;
    bp->RecordData()->SetStartTime(EncodeTime(21, 5, 0));
    bp->RecordData()->SetData(128);
    static_cast<TBloodPressureRecord *>(bp->RecordData())->SetPulse(64);
    static_cast<TBloodPressureCategoryInfo *>(bpInfo.get())->SetIsPulse(true);
    static_cast<TBloodPressureCategoryInfo *>(bpInfo.get())->SetIsMinBloodPressure(false);
    // Blood pressure shows only its start time. With the minimum turned off the hint has no
    // minimum line, and with pulse turned on it has a pulse line.
    EXPECT_EQ(bp->RecordData()->GetHint(*bpInfo), QStringLiteral("21:05\r\n最大血圧： 128 mmHg\r\n脈拍： 64 回/分\r\n"));

    auto train = MakeAct(ctVehicle);
    auto trainInfo = MakeInfo(ctVehicle);
    auto *tp = static_cast<TTimePlaceAct *>(train.get());
    tp->SetDeparturePlace(QStringLiteral("東京"));
    tp->SetArrivalPlace(QStringLiteral("大阪"));
    tp->SetTitle(QStringLiteral("のぞみ"));
    // A vehicle hint gives the title, then the departure place at the start time and the arrival
    // place at the end time.
    EXPECT_EQ(train->GetHint(*trainInfo), QStringLiteral("のぞみ\r\n00:00 東京\r\n01:00 大阪\r\n"));
}

// An action's hint gives title, place, weather, temperature and wind lines as the category info
// allows them, then each memo line. The record part is turned off.
TEST(Action, HintLines)
{
    TActData act;
    TCategoryInfo info;
    info.SetIsRecordData(false);
    act.SetTitle(QStringLiteral("散歩"));
    act.Place()->SetTitle(QStringLiteral("公園"));
    act.SetWeather(QStringLiteral("晴れ"));
    act.SetTemperature(21.5L);
    act.SetWindSpeed(3);
    act.Memo() = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    info.SetIsWeather(true);
    info.SetIsTemperature(true);
    info.SetIsWindDirection(true);
    info.SetIsWindSpeed(true);
    // No direction (255): no wind direction line.
    EXPECT_EQ(act.GetHint(info), QStringLiteral("散歩\r\n公園\r\n晴れ\r\n気温： 21.5 ℃\r\n風速： 3 m/s\r\na\r\nb\r\n"));
    // Directions 0 and 15 each give their own named compass point.
    act.SetWindDirection(0);
    EXPECT_TRUE(act.GetHint(info).contains(QStringLiteral("風向： 北\r\n")));
    act.SetWindDirection(15);
    EXPECT_TRUE(act.GetHint(info).contains(QStringLiteral("風向： 北北西\r\n")));
}

// Assign copies what the two classes share, at the action level and the record level alike.
TEST(Action, AssignAcrossClasses)
{
    auto book = MakeAct(ctBook);
    auto *b = static_cast<TBookAct *>(book.get());
    b->SetAuthor(QStringLiteral("夏目漱石"));
    b->SetUrl(QStringLiteral("http://example.invalid/"));
    b->SetTitle(QStringLiteral("こころ"));
    b->RecordData()->SetData(4);

    // Same class: everything.
    auto copy = MakeAct(ctBook);
    copy->Assign(*book);
    EXPECT_EQ(static_cast<TBookAct *>(copy.get())->Author(), QStringLiteral("夏目漱石"));
    EXPECT_EQ(static_cast<TBookAct *>(copy.get())->Url(), QStringLiteral("http://example.invalid/"));

    // A parent class: only the common part (the URL of an evaluation action).
    auto hotel = MakeAct(ctHotel);
    // A hotel shares only the evaluation part with a book. The category is copied too, so the
    // hotel now reports ctBook.
    hotel->Assign(*book);
    EXPECT_EQ(static_cast<TEvaluationAct *>(hotel.get())->Url(), QStringLiteral("http://example.invalid/"));
    EXPECT_EQ(hotel->Title(), QStringLiteral("こころ"));
    EXPECT_EQ(hotel->Category(), ctBook);

    // Records of other classes: base fields only; the target keeps its unit count.
    auto jog = MakeAct(ctJogging);
    static_cast<TEnergyConsumptionRecord *>(jog->RecordData())->SetWeight(70);
    auto walk = MakeAct(ctWalking);
    // Jogging and walking records share the energy fields, so the weight crosses over while
    // walking keeps its six units.
    walk->Assign(*jog);
    EXPECT_EQ(static_cast<TEnergyConsumptionRecord *>(walk->RecordData())->Weight(), 70);
    EXPECT_EQ(walk->RecordData()->Tani.size(), 6);
    auto fish = MakeAct(ctFishing);
    // A fishing record shares only the base fields with jogging and keeps its four units.
    fish->Assign(*jog);
    EXPECT_EQ(fish->RecordData()->Tani.size(), 4);
}

// CopyList frees the target's earlier actions, then fills it with new plain TActData copies of the
// source's actions.
TEST(Action, CopyListFreesAndCopiesPlainActions)
{
    TActDataList source;
    auto *jog = CreateActData(ctJogging);
    jog->SetTitle(QStringLiteral("朝ラン"));
    jog->RecordData()->SetData(5);
    source.Add(jog);
    source.Add(CreateActData(ctBook));

    TActDataList target;
    target.Add(CreateActData(ctFishing)); // freed by CopyList (the sanitizer run checks)
    target.CopyList(source);
    ASSERT_EQ(target.Count(), 2);
    // The copy is the base class even for a jog, but title, record data and category carry over in
    // a distinct object.
    EXPECT_EQ(typeid(*target[0]), typeid(TActData));
    EXPECT_EQ(target[0]->Title(), QStringLiteral("朝ラン"));
    EXPECT_EQ(target[0]->RecordData()->Data(), 5);
    EXPECT_EQ(target[0]->Category(), ctJogging);
    EXPECT_NE(target[0], source[0]);
    // Each list owns its own actions, so each frees them.
    target.FreeAll();
    source.FreeAll();
}

TEST(Action, DateSortByStartTime)
{
    TActDataList list;
    for (int h : {9, 6, 12}) {
        auto *a = new TActData;
        a->RecordData()->SetStartTime(EncodeTime(h, 0, 0));
        list.Add(a);
    }
    // DateSort orders by record start time, so 9, 6, 12 become 6, 9, 12.
    list.DateSort();
    EXPECT_EQ(list[0]->RecordData()->TimeStr(), QStringLiteral("06:00"));
    EXPECT_EQ(list[2]->RecordData()->TimeStr(), QStringLiteral("12:00"));
    list.FreeAll();
}

// An end before the start is the next day's: a night walk from 23:30 to 00:30 lasts an hour,
// and no speed or calorie value ever comes out negative.
TEST(Record, AnEndBeforeTheStartIsTheNextDay)
{
    // Each case gives a start, an end and the hours between them once an earlier end is taken as
    // the next day.
    const struct
    {
        int StartH, StartM, EndH, EndM;
        Extended Hours;
    } cases[] = {
        {23, 30, 0, 30, 1},
        {19, 0, 18, 30, 23.5L},
        {6, 0, 7, 30, 1.5L},
        {0, 0, 23, 0, 23},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.StartH << ':' << c.StartM << " - " << c.EndH << ':' << c.EndM);
        auto act = MakeAct(ctWalking);
        auto *rec = static_cast<TWalkingRecord *>(act->RecordData());
        rec->SetData(4);
        rec->SetStartTime(EncodeTime(c.StartH, c.StartM, 0));
        rec->SetEndTime(EncodeTime(c.EndH, c.EndM, 0));
        EXPECT_NEAR(static_cast<double>(rec->Hours()), static_cast<double>(c.Hours), 1e-9);
        EXPECT_GT(rec->ViewDataFor(2), 0);
        // Speed is the 4 km over those hours; for 19:00 to 18:30 that is 4 / 23.5 ≈ 0.17 km/h.
        EXPECT_NEAR(static_cast<double>(rec->ViewDataFor(2)), static_cast<double>(4 / c.Hours), 1e-9);
        EXPECT_GT(rec->ViewDataFor(4), 0);
        EXPECT_FALSE(rec->ViewDataStrFor(2).startsWith(QLatin1Char('-')));
    }
    // The jog of the report: 19:00 to 18:30 is no -7.0 km/h.
    auto jog = MakeAct(ctJogging);
    auto *rec = static_cast<TJoggingRecord *>(jog->RecordData());
    rec->SetData(3.5L);
    rec->SetStartTime(EncodeTime(19, 0, 0));
    rec->SetEndTime(EncodeTime(18, 30, 0));
    // 3.5 km over 23.5 h is about 0.149 km/h, shown to one decimal as 0.1.
    EXPECT_EQ(rec->ViewDataStrFor(2), QStringLiteral("0.1"));
}

// What check reports and the windows refuse: values below zero where they cannot be, and
// values that are no finite number.
TEST(Record, ValueProblemsPerKind)
{
    struct TCase
    {
        int Code;
        std::function<void(TRecordData *)> Set;
        QList<int> Kinds;  // the indication kinds reported
    };
    // A negative value is reported only for a kind that cannot be below zero, so fishing water
    // temperature, shopping, calorie and user values may be negative. A value that is not a finite
    // number is reported even where negatives are allowed. A distance of 1e400 is reported as kind
    // 1 and again as kind 2, the speed derived from it.
    const QList<TCase> cases = {
        {ctJogging, [](TRecordData *r) { r->SetData(-5); }, {1}},
        {ctJogging, [](TRecordData *r) { static_cast<TEnergyConsumptionRecord *>(r)->SetWeight(-60); }, {3}},
        {ctWalking, [](TRecordData *r) { static_cast<TWalkingRecord *>(r)->SetPedometer(-1); }, {5}},
        {ctFishing, [](TRecordData *r) { r->SetData(-1); static_cast<TFishingRecord *>(r)->SetDimension(-2); }, {1, 2}},
        {ctFishing, [](TRecordData *r) { static_cast<TFishingRecord *>(r)->SetWaterTemperature(-3); }, {}},
        {ctWeight, [](TRecordData *r) { r->SetData(-70); }, {1}},
        {ctFile, [](TRecordData *r) { r->SetData(-1); }, {1}},
        {ctBloodPressure,
         [](TRecordData *r) {
             auto *bp = static_cast<TBloodPressureRecord *>(r);
             bp->SetData(-120);
             bp->SetMinBloodPressure(-80);
             bp->SetPulse(-60);
         },
         {1, 2, 3}},
        {ctShopping, [](TRecordData *r) { r->SetData(-500); }, {}},
        {ctCalorie, [](TRecordData *r) { r->SetData(-100); }, {}},
        {ctUserCategory, [](TRecordData *r) { r->SetData(-1); }, {}},
        {ctUserCategory, [](TRecordData *r) { r->SetData(std::numeric_limits<Extended>::quiet_NaN()); }, {1}},
        {ctShopping, [](TRecordData *r) { r->SetData(std::numeric_limits<Extended>::infinity()); }, {1}},
        {ctJogging, [](TRecordData *r) { r->SetData(1e400L); }, {1, 2}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Code);
        auto act = MakeAct(c.Code);
        c.Set(act->RecordData());
        QList<int> kinds;
        // The expected lists are in ascending kind order, the order in which the problems come
        // back.
        for (const TRecordValueProblem &p : RecordValueProblems(*act))
            kinds << p.Kind;
        EXPECT_EQ(kinds, c.Kinds);
    }
}

// A time is entered unless the category takes none and the record holds none: a weight
// without a time has no time, not 00:00.
TEST(Record, ATimeNeverEntered)
{
    auto weight = MakeAct(ctWeight);
    auto info = MakeInfo(ctWeight);
    // The weight category takes no time.
    ASSERT_FALSE(info->IsTime());
    // The start time is still the default 0, so no time was ever entered.
    EXPECT_FALSE(HasEnteredTime(*weight, info.get()));
    weight->RecordData()->SetStartTime(EncodeTime(7, 15, 0));
    // Any start time other than zero counts as entered, even where the category takes no time.
    EXPECT_TRUE(HasEnteredTime(*weight, info.get())) << "a time it got when registered";
    auto jog = MakeAct(ctJogging);
    auto jogInfo = MakeInfo(ctJogging);
    EXPECT_TRUE(HasEnteredTime(*jog, jogInfo.get())) << "00:00 is a time where the category takes one";
}
