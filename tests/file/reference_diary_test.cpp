// A diary written by hand, not by this program (tests/data/file/reference.nvk): every element
// and attribute name of the file format, and every value read from it checked here. A name
// misspelt the same way in the writer and the reader passes a round trip, but not this test,
// and a diary written elsewhere would not open.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "file/diary_io.h"
#include "model/act_data.h"
#include "model/category_info.h"
#include "model/child_window_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/errors.h"
#include "model/link_data.h"
#include "model/record_data.h"
#include "support/test_support.h"

// Numbers in the file are decimal texts; what matters is that the right one arrived.
#define EXPECT_NUM(actual, expected) EXPECT_NEAR(static_cast<double>(actual), (expected), 1e-9)

namespace {
// Turns UTF-8 literals into a QStringList. An empty list stands for the memo of a day or action
// without memo lines.
QStringList Lines(std::initializer_list<const char *> lines)
{
    QStringList list;
    for (const char *line : lines)
        list.append(QString::fromUtf8(line));
    return list;
}

// Casts plain codes to TRecordCalcKind, so a table can mix enumerators such as ckAverage with raw
// numbers.
std::vector<TRecordCalcKind> Calc(std::initializer_list<int> kinds)
{
    std::vector<TRecordCalcKind> list;
    for (int k : kinds)
        list.push_back(static_cast<TRecordCalcKind>(k));
    return list;
}

// Loads the reference file once per suite into static objects that every test reads. The tests
// below only call getters on them.
class ReferenceDiary : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // All three objects are allocated before the load, so they exist even when the load
        // throws.
        Loaded = std::make_unique<Diary>();
        Values = std::make_unique<TDiaryFileValues>();
        Windows = std::make_unique<TChildWindowInfo>();
        try {
            // An ENuvikError is kept rather than thrown out of suite setup. Every test then fails
            // on its own with the message, instead of the whole suite stopping.
            LoadDiary(*Loaded, TestDataPath(QStringLiteral("file/reference.nvk")), Values.get(), Windows.get());
        } catch (const ENuvikError &e) {
            LoadError = e.Message();
        }
    }
    // An ASSERT in SetUp ends the test before its body runs, so no test reads a diary whose load
    // failed.
    void SetUp() override { ASSERT_TRUE(LoadError.isEmpty()) << LoadError.toStdString(); }
    static void TearDownTestSuite()
    {
        // Releases the shared objects after the last test of the suite.
        Loaded.reset();
        Values.reset();
        Windows.reset();
    }

    // A day by its position in the file's day list.
    static TDayData *Day(int i) { return Loaded->DayDataList().Get(i); }
    // An action by day position and by its position within that day.
    static TActData *Act(int day, int i) { return Day(day)->ActDataList()->Get(i); }
    template <typename T>
    static T *Record(int day, int i)
    {
        // dynamic_cast gives null when the record is of another class, so callers check with
        // ASSERT_NE before use.
        return dynamic_cast<T *>(Act(day, i)->RecordData());
    }

    // Shared by all tests of the suite and set in SetUpTestSuite.
    static std::unique_ptr<Diary> Loaded;
    static std::unique_ptr<TDiaryFileValues> Values;
    static std::unique_ptr<TChildWindowInfo> Windows;
    // Empty when the load succeeded; otherwise the error's message.
    static QString LoadError;
    // Settings as a new diary has them, for what the file leaves alone.
    Diary Fresh;
};

// The out-of-class definitions the static members need.
std::unique_ptr<Diary> ReferenceDiary::Loaded;
std::unique_ptr<TDiaryFileValues> ReferenceDiary::Values;
std::unique_ptr<TChildWindowInfo> ReferenceDiary::Windows;
QString ReferenceDiary::LoadError;

// The field order is the order of the brace lists the tests pass: y-axis date, bar, colour, line
// width, bar width, day-axis kind, term, start, end, auto axis, maximum, minimum, titles.
struct TGraphValues
{
    bool YAxisDate, Bar;
    int Color, LineWidth, BarWidth, DayAxis, Term;
    double Start, End;
    bool Auto;
    double Max, Min;
    QStringList Titles;
};

// Compares every field of one graph. The ASSERT on null returns from this helper only, so the
// calling test goes on to its next graph.
void ExpectGraph(const TGraphInfo *g, const TGraphValues &v)
{
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->IsYAxisDate(), v.YAxisDate);
    EXPECT_EQ(g->IsBarSeries(), v.Bar);
    EXPECT_EQ(g->SeriesColor(), v.Color);
    EXPECT_EQ(g->LineSeriesWidth(), v.LineWidth);
    EXPECT_EQ(g->BarSeriesWidth(), v.BarWidth);
    // Compared as int, so tables can hold enumerators such as daTerm.
    EXPECT_EQ(static_cast<int>(g->DayAxisKind()), v.DayAxis);
    EXPECT_EQ(g->AxisTerm(), v.Term);
    EXPECT_NUM(g->StartDate(), v.Start);
    EXPECT_NUM(g->EndDate(), v.End);
    EXPECT_EQ(g->IsAutoRecordAxis(), v.Auto);
    EXPECT_NUM(g->RecordAxisMax(), v.Max);
    EXPECT_NUM(g->RecordAxisMin(), v.Min);
    // Titles are compared as whole lists, empty strings included, so a title read into the wrong
    // position fails.
    EXPECT_EQ(g->RecordAxisTitle, v.Titles);
}
} // namespace

TEST_F(ReferenceDiary, DaysKeepTheirOrderDatesWeatherAndMemoLines)
{
    // The file holds three days. A different count means days were merged or dropped.
    ASSERT_EQ(Loaded->DayDataList().Count(), 3);
    // Each row holds what one day must give, in file order.
    const struct
    {
        double date;
        const char *weather;
        QStringList memo;
        int acts;
    } days[] = {
        {45413, "晴れ", Lines({"朝は涼しい。", "午後は暑い。"}), 5},
        {45414, "曇り", {}, 6},
        {45415, "雨", Lines({"傘を忘れた。"}), 7},
    };
    // A failure names the day's index through the trace.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Whole day numbers compare exactly.
        EXPECT_EQ(Day(i)->DateData(), days[i].date);
        EXPECT_EQ(Day(i)->Weather(), QString::fromUtf8(days[i].weather));
        // Memo text comes back as lines; the day without memo lines gives an empty list.
        EXPECT_EQ(Day(i)->Memo(), days[i].memo);
        // The counts 5, 6 and 7 add up to the 18 actions checked one by one in the next test.
        EXPECT_EQ(Day(i)->ActDataList()->Count(), days[i].acts);
    }
    // The day number also converts into the displayed date text.
    EXPECT_EQ(Day(0)->DateStr(), QStringLiteral("2024/05/01"));
}

TEST_F(ReferenceDiary, OneActionOfEveryKindWithItsCommonFields)
{
    // One row per action across all three days, 18 in all. Most rows share the values 0, 255 and 0
    // for temperature, wind direction and wind speed.
    const struct
    {
        int day, index, category;
        const char *title, *tag;
        QStringList memo;
        const char *weather;
        double temperature;
        int windDirection;
        double windSpeed;
    } acts[] = {
        {0, 0, ctUserCategory, "朝ヨガ", "体操", {}, "快晴", 18.5, 3, 2.5},
        {0, 1, ctJogging, "朝ラン", "練習", Lines({"川沿いを往復。"}), "曇り", 16, 8, 1.5},
        {0, 2, ctWalking, "散歩", "", {}, "", 0, 255, 0},
        {0, 3, ctSwimming, "プール", "", {}, "", 27, 255, 0},
        {0, 4, ctBicycle, "峠越え", "", {}, "晴れ", 22, 15, 4},
        {1, 0, ctFishing, "堤防釣り", "", {}, "", 0, 255, 0},
        {1, 1, ctFishing, "夕まずめ", "", {}, "", 0, 255, 0},
        {1, 2, ctShopping, "靴", "", {}, "", 0, 255, 0},
        {1, 3, ctWeight, "朝の体重", "", {}, "", 0, 255, 0},
        {1, 4, ctFile, "写真", "", {}, "", 0, 255, 0},
        {1, 5, ctCalorie, "夕食", "", {}, "", 0, 255, 0},
        {2, 0, ctVehicle, "新幹線", "出張", {}, "", 0, 255, 0},
        {2, 1, ctHotel, "駅前ホテル", "", {}, "", 0, 255, 0},
        {2, 2, ctSightseeing, "城", "", {}, "", 0, 255, 0},
        {2, 3, ctRestaurant, "そば処", "", {}, "", 0, 255, 0},
        {2, 4, ctSweets, "ケーキ", "", {}, "", 0, 255, 0},
        {2, 5, ctBook, "港町の小さな書店", "小説", Lines({"よかった。", "また読みたい。"}), "", 0, 255, 0},
        {2, 6, ctBloodPressure, "血圧", "", {}, "", 0, 255, 0},
    };
    for (const auto &a : acts) {
        const TActData *act = Act(a.day, a.index);
        // Traces by title, since every row's title differs.
        SCOPED_TRACE(QString::fromUtf8(a.title).toStdString());
        EXPECT_EQ(act->Category(), a.category);
        EXPECT_EQ(act->Title(), QString::fromUtf8(a.title));
        EXPECT_EQ(act->Tag(), QString::fromUtf8(a.tag));
        EXPECT_EQ(act->Memo(), a.memo);
        EXPECT_EQ(act->Weather(), QString::fromUtf8(a.weather));
        // Decimal texts such as 18.5 are compared within 1e-9.
        EXPECT_NUM(act->Temperature(), a.temperature);
        EXPECT_EQ(act->WindDirection(), a.windDirection);
        EXPECT_NUM(act->WindSpeed(), a.windSpeed);
    }
    // The class follows the kind code.
    EXPECT_NE(dynamic_cast<TJoggingAct *>(Act(0, 1)), nullptr);
    EXPECT_NE(dynamic_cast<TWalkingAct *>(Act(0, 2)), nullptr);
    EXPECT_NE(dynamic_cast<TSwimmingAct *>(Act(0, 3)), nullptr);
    EXPECT_NE(dynamic_cast<TBicycleAct *>(Act(0, 4)), nullptr);
    EXPECT_NE(dynamic_cast<TFishingAct *>(Act(1, 0)), nullptr);
    EXPECT_NE(dynamic_cast<TShoppingAct *>(Act(1, 2)), nullptr);
    EXPECT_NE(dynamic_cast<TWeightAct *>(Act(1, 3)), nullptr);
    EXPECT_NE(dynamic_cast<TFileAct *>(Act(1, 4)), nullptr);
    EXPECT_NE(dynamic_cast<TCalorieAct *>(Act(1, 5)), nullptr);
    EXPECT_NE(dynamic_cast<TVehicleAct *>(Act(2, 0)), nullptr);
    EXPECT_NE(dynamic_cast<THotelAct *>(Act(2, 1)), nullptr);
    EXPECT_NE(dynamic_cast<TSightseeingAct *>(Act(2, 2)), nullptr);
    EXPECT_NE(dynamic_cast<TRestaurantAct *>(Act(2, 3)), nullptr);
    EXPECT_NE(dynamic_cast<TSweetsAct *>(Act(2, 4)), nullptr);
    EXPECT_NE(dynamic_cast<TBookAct *>(Act(2, 5)), nullptr);
    EXPECT_NE(dynamic_cast<TBloodPressureAct *>(Act(2, 6)), nullptr);
    // Only the user-category action carries a user category name; jogging's stays empty.
    EXPECT_EQ(Act(0, 0)->UserCategory(), QStringLiteral("ヨガ"));
    EXPECT_TRUE(Act(0, 1)->UserCategory().isEmpty());
}

TEST_F(ReferenceDiary, PlacesAndTheKindsOwnActionFields)
{
    // Places by action. The last row is an action whose element holds no place.
    const struct
    {
        int day, index;
        const char *title, *address;
        double latitude, longitude;
    } places[] = {
        {0, 0, "自宅", "東京都千代田区1-1", 35.6812, 139.7671},
        {0, 1, "河川敷", "東京都世田谷区2-2", 35.6115, 139.6254},
        {0, 3, "市民プール", "", 35.7, 139.7},
        {0, 4, "峠", "", 35.4, 139.1},
        {1, 0, "堤防", "", 35.3, 139.6},
        {2, 0, "東京駅", "東京都千代田区丸の内", 35.6812, 139.7671},
        {1, 1, "", "", 0, 0}, // no place element
    };
    for (const auto &p : places) {
        // Place() is used without a null check. An action without a place element must therefore
        // still give a place with empty texts and zero coordinates, as the last row expects.
        const TPlace *place = Act(p.day, p.index)->Place();
        SCOPED_TRACE(QString::fromUtf8(p.title).toStdString());
        EXPECT_EQ(place->Title(), QString::fromUtf8(p.title));
        EXPECT_EQ(place->Address(), QString::fromUtf8(p.address));
        EXPECT_NUM(place->Latitude(), p.latitude);
        EXPECT_NUM(place->Longitude(), p.longitude);
    }

    // The static_casts take the action classes checked in OneActionOfEveryKindWithItsCommonFields
    // as given. Each fishing action keeps its own species.
    EXPECT_EQ(static_cast<TFishingAct *>(Act(1, 0))->FishSpecies(), QStringLiteral("アジ"));
    EXPECT_EQ(static_cast<TFishingAct *>(Act(1, 1))->FishSpecies(), QStringLiteral("サバ"));
    auto *train = static_cast<TVehicleAct *>(Act(2, 0));
    EXPECT_EQ(train->DeparturePlace(), QStringLiteral("東京"));
    EXPECT_EQ(train->ArrivalPlace(), QStringLiteral("新大阪"));
    // Hotel, restaurant and sweets actions share TEvaluationAct and its Url.
    EXPECT_EQ(static_cast<TEvaluationAct *>(Act(2, 1))->Url(), QStringLiteral("https://example.com/hotel"));
    EXPECT_EQ(static_cast<TEvaluationAct *>(Act(2, 3))->Url(), QStringLiteral("https://example.com/soba"));
    EXPECT_EQ(static_cast<TEvaluationAct *>(Act(2, 4))->Url(), QStringLiteral("https://example.com/cake"));
    // The book action has a Url like the others and adds an author.
    auto *book = static_cast<TBookAct *>(Act(2, 5));
    EXPECT_EQ(book->Url(), QStringLiteral("https://example.com/book"));
    EXPECT_EQ(book->Author(), QStringLiteral("青木 遥"));
}

TEST_F(ReferenceDiary, RecordsWithTheirUnitsAndTheExtrasOfEachClass)
{
    // Common record fields of all 18 actions. Times are fractions of a day, so a start of 0.25 is
    // 0.25 × 24 = 6 hours into it.
    const struct
    {
        int day, index, kind;
        double data, start;
        QStringList units;
    } records[] = {
        {0, 0, 0, 45, 0.25, Lines({"セット", "分"})},
        {0, 1, 2, 10, 0.25, Lines({"回", "km", "km/h", "kg", "kcal"})},
        {0, 2, 4, 8, 0, Lines({"回", "km", "km/h", "kg", "kcal", "歩"})},
        {0, 3, 1, 1500, 0.75, Lines({"回", "m", "m/h", "kg", "kcal"})},
        {0, 4, 1, 32.2, 0.375, Lines({"回", "km", "km/h", "kg", "kcal"})},
        {1, 0, 1, 12, 0.2, Lines({"回", "匹", "cm", "℃"})},
        {1, 1, 2, 3, 0.7, Lines({"回", "匹", "cm", "℃"})},
        {1, 2, 1, 1980, 0.6, Lines({"回", "円"})},
        {1, 3, 1, 65.4, 0.27, Lines({"回", "kg"})},
        {1, 4, 1, 2, 0.5, Lines({"個", "枚"})},
        {1, 5, 1, 2200, 0.8, Lines({"回", "kcal"})},
        {2, 0, 1, 552.6, 0.375, Lines({"回", "km", "km/h"})},
        {2, 1, 1, 4, 0.9, Lines({"泊", "点"})},
        {2, 2, 0, 1, 0.55, Lines({"回", ""})},
        {2, 3, 1, 5, 0.5, Lines({"軒", "点"})},
        {2, 4, 1, 3, 0.625, Lines({"個", "点"})},
        {2, 5, 1, 4, 0.875, Lines({"冊", "点"})},
        {2, 6, 1, 121, 0.291666666666667, Lines({"回", "mmHg", "mmHg", "回/分"})},
    };
    // Traces by the action's title, so a failing row names its action.
    for (const auto &r : records) {
        const TRecordData *rec = Act(r.day, r.index)->RecordData();
        SCOPED_TRACE(Act(r.day, r.index)->Title().toStdString());
        EXPECT_EQ(rec->IndicationKind(), r.kind);
        EXPECT_NUM(rec->Data(), r.data);
        EXPECT_NUM(rec->StartTime(), r.start);
        // Units are compared as whole lists, so a record with one unit too many or too few fails.
        EXPECT_EQ(rec->Tani, r.units);
    }

    // Timed records: end times, weights, steps; speeds and calories from them, the walk of
    // 8 km in the hour 00:00-01:00 among them.
    const struct
    {
        // End times are fractions of a day like the starts. Jogging runs from 0.25 to 0.3125,
        // which is 0.0625 × 24 = 1.5 h, and 10 km in 1.5 h is 6.67 km/h, shown as 6.7.
        int day, index;
        double end, weight;
        const char *speed, *calories;
    } timed[] = {
        {0, 1, 0.3125, 61.5, "6.7", "678"},                  // 7 METs × 1.05 × 1.5 h × 61.5 kg
        {0, 2, 0.0416666666666667, 60, "8.0", "504"},        // 8 METs × 1.05 × 1 h × 60 kg
        {0, 3, 0.791666666666667, 59, "1500.0", "372"},      // 6 METs × 1.05 × 1 h × 59 kg
        {0, 4, 0.416666666666667, 62, "32.2", "1042"},       // 16 METs × 1.05 × 1 h × 62 kg
    };
    for (const auto &t : timed) {
        // Null when the record is not an energy-consumption record; the message names the day and
        // the position.
        auto *rec = Record<TEnergyConsumptionRecord>(t.day, t.index);
        ASSERT_NE(rec, nullptr) << t.day << "/" << t.index;
        EXPECT_NUM(rec->EndTime(), t.end);
        EXPECT_NUM(rec->Weight(), t.weight);
        // Column 2 is the speed and column 4 the calories, matching the units km/h and kcal at
        // those positions. For jogging, 7 × 1.05 × 1.5 × 61.5 = 678.04, shown as 678.
        EXPECT_EQ(rec->ViewDataStrFor(2), QString::fromLatin1(t.speed));
        EXPECT_EQ(rec->ViewDataStrFor(4), QString::fromLatin1(t.calories));
    }
    // The METs the calorie rows use are those the records themselves report.
    EXPECT_NUM(Record<TWalkingRecord>(0, 2)->GetMets(), 8);
    EXPECT_NUM(Record<TBicycleRecord>(0, 4)->GetMets(), 16);
    // The walk's step count, as the file holds it.
    EXPECT_EQ(Record<TWalkingRecord>(0, 2)->Pedometer(), 10500);
    // The train runs from 0.375 to 0.479166…, which is 0.1041666… × 24 = 2.5 h. The speed in
    // column 2 follows from its 552.6 km of data.
    auto *train = Record<TTimeRecord>(2, 0);
    ASSERT_NE(train, nullptr);
    EXPECT_NUM(train->EndTime(), 0.479166666666667);
    EXPECT_EQ(train->ViewDataStrFor(2), QStringLiteral("221.0")); // 552.6 km in 2.5 h

    // Fishing: the record's own water temperature wins over the action's; without it, the
    // action's is taken.
    auto *catch1 = Record<TFishingRecord>(1, 0);
    auto *catch2 = Record<TFishingRecord>(1, 1);
    // Null here would mean the fishing actions got records of another class.
    ASSERT_NE(catch1, nullptr);
    ASSERT_NE(catch2, nullptr);
    // Dimension and water temperature are the fishing record's extra fields. The second catch has
    // no temperature of its own, so its 16 comes from the action.
    EXPECT_NUM(catch1->Dimension(), 23.5);
    EXPECT_NUM(catch1->WaterTemperature(), 17.5);
    EXPECT_NUM(catch2->Dimension(), 30);
    EXPECT_NUM(catch2->WaterTemperature(), 16);

    // Besides its data value of 121, the blood-pressure record carries the lower value and the
    // pulse.
    auto *pressure = Record<TBloodPressureRecord>(2, 6);
    ASSERT_NE(pressure, nullptr);
    EXPECT_NUM(pressure->MinBloodPressure(), 75);
    EXPECT_NUM(pressure->Pulse(), 64);
}

TEST_F(ReferenceDiary, LinkListsWithEveryField)
{
    // Entries keep file order, and the path-only link from an action is appended last.
    const TLinkDataList &files = Loaded->FileList();
    // Four entries of the file, and one the path link of an action added.
    ASSERT_EQ(files.Count(), 5);

    // The first entry must come back as a GPS link, with its view file and its span.
    auto *gps = dynamic_cast<TGpsFileLink *>(files[0]);
    ASSERT_NE(gps, nullptr);
    EXPECT_EQ(gps->FileName(), QStringLiteral("/data/run.gpx"));
    EXPECT_EQ(gps->GuidCode(), QStringLiteral("{6A0F3C1E-0000-4A00-8000-00000000A001}"));
    EXPECT_EQ(gps->ViewFileName(), QStringLiteral("/thumbs/run.gps"));
    // The span is in the day-number scale. 45413.25 to 45413.3125 is the first day from 0.25 to
    // 0.3125, which are the jogging record's times; jogging is the action this entry is linked to.
    EXPECT_NUM(gps->StartPos(), 45413.25);
    EXPECT_NUM(gps->EndPos(), 45413.3125);

    auto *image = dynamic_cast<TImageFileLink *>(files[1]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->FileName(), QStringLiteral("/data/park.jpg"));
    EXPECT_EQ(image->GuidCode(), QStringLiteral("{6A0F3C1E-0000-4A00-8000-00000000A002}"));
    // Image links keep their rotation angle.
    EXPECT_EQ(image->RotateAngle(), 90);
    EXPECT_EQ(image->ViewFileName(), QStringLiteral("/thumbs/park.jpg"));

    // A plain file link, with and without a stored code.
    for (int i : {2, 3}) {
        // Entries 2 and 3 must be plain file links, not view file links.
        auto *plain = dynamic_cast<TFileLink *>(files[i]);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(dynamic_cast<TViewFileLink *>(plain), nullptr) << i;
    }
    EXPECT_EQ(static_cast<TFileLink *>(files[2])->FileName(), QStringLiteral("/data/notes.txt"));
    EXPECT_EQ(static_cast<TFileLink *>(files[2])->GuidCode(), QStringLiteral("{6A0F3C1E-0000-4A00-8000-00000000A003}"));
    auto *noCode = static_cast<TFileLink *>(files[3]);
    EXPECT_EQ(noCode->FileName(), QStringLiteral("/data/nocode.txt"));
    // A link stored without a code gets one on load: 38 characters, the length of a braced GUID.
    EXPECT_EQ(noCode->GuidCode().size(), 38);

    ASSERT_EQ(Loaded->ThingList().Count(), 1);
    // The thing list's only entry must be a thing link and not a person link.
    auto *thing = dynamic_cast<TThingLink *>(Loaded->ThingList()[0]);
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(dynamic_cast<TPersonLink *>(thing), nullptr);
    EXPECT_EQ(thing->Name(), QStringLiteral("登山靴"));
    EXPECT_EQ(thing->GuidCode(), QStringLiteral("{6A0F3C1E-0000-4B00-8000-00000000B001}"));
    EXPECT_EQ(thing->Category(), QStringLiteral("靴"));
    EXPECT_EQ(thing->PhotoFileName(), QStringLiteral("/data/boots.jpg"));
    EXPECT_EQ(thing->ViewFileName(), QStringLiteral("/thumbs/boots.jpg"));
    EXPECT_EQ(thing->PhotoRotate(), 180);
    EXPECT_EQ(thing->Memo(), Lines({"防水。", "二足目。"}));

    ASSERT_EQ(Loaded->PersonList().Count(), 1);
    auto *person = dynamic_cast<TPersonLink *>(Loaded->PersonList()[0]);
    ASSERT_NE(person, nullptr);
    // Each row pairs a person field, read once while the table is built, with its expected text.
    // EXPECT_EQ prints both strings on failure.
    const struct
    {
        QString value;
        const char *expected;
    } texts[] = {
        {person->GuidCode(), "{6A0F3C1E-0000-4C00-8000-00000000C001}"},
        {person->Category(), "友人"},
        {person->PhotoFileName(), "/data/face.jpg"},
        {person->ViewFileName(), "/thumbs/face.jpg"},
        {person->LastName(), "山田"},
        {person->FirstName(), "花子"},
        {person->MailAddress(), "hanako@example.com"},
        {person->MailAddress2(), "hanako2@example.com"},
        {person->Address(), "東京都港区3-3"},
        {person->PostCode(), "105-0011"},
        {person->Tel(), "03-1111-2222"},
        {person->Fax(), "03-1111-3333"},
        {person->CellPhoneNumber(), "090-1111-4444"},
        {person->CompanyName(), "山田商事"},
        {person->CompanyDepartment(), "営業部"},
        {person->CompanyMailAddress(), "yamada@example.co.jp"},
        {person->CompanyAddress(), "大阪府大阪市北区4-4"},
        {person->CompanyPostCode(), "530-0001"},
        {person->CompanyTel(), "06-2222-1111"},
        {person->CompanyFax(), "06-2222-3333"},
        {person->CompanyCellPhoneNumber(), "080-2222-4444"},
    };
    // Every text field of the person is checked in one pass.
    for (const auto &t : texts)
        EXPECT_EQ(t.value, QString::fromUtf8(t.expected));
    // Rotation, memo and the two coordinate pairs are numbers or lists, so they are checked apart
    // from the texts.
    EXPECT_EQ(person->PhotoRotate(), 270);
    EXPECT_EQ(person->Memo(), Lines({"大学の同期。"}));
    EXPECT_NUM(person->Latitude(), 35.6581);
    EXPECT_NUM(person->Longitude(), 139.7516);
    EXPECT_NUM(person->CompanyLatitude(), 34.7025);
    EXPECT_NUM(person->CompanyLongitude(), 135.4959);
}

TEST_F(ReferenceDiary, ActionLinksFindTheirEntriesByCode)
{
    // A thing and a person by code; a thing code that matches nothing is dropped.
    const TLinkDataList *yoga = Act(0, 0)->LinkDataList();
    ASSERT_EQ(yoga->Count(), 2);
    // Links are compared as pointers: the action must hold the very objects in the diary's lists.
    EXPECT_EQ((*yoga)[0], Loaded->ThingList()[0]);
    EXPECT_EQ((*yoga)[1], Loaded->PersonList()[0]);
    // File codes are compared without regard to letter case.
    ASSERT_EQ(Act(0, 1)->LinkDataList()->Count(), 1);
    // The jogging action links the GPS entry.
    EXPECT_EQ((*Act(0, 1)->LinkDataList())[0], Loaded->FileList()[0]);
    ASSERT_EQ(Act(0, 2)->LinkDataList()->Count(), 1);
    // The walk links the image entry.
    EXPECT_EQ((*Act(0, 2)->LinkDataList())[0], Loaded->FileList()[1]);
    // A file named by path instead of code becomes a new entry of its kind.
    const TLinkDataList *photos = Act(1, 4)->LinkDataList();
    ASSERT_EQ(photos->Count(), 2);
    EXPECT_EQ((*photos)[0], Loaded->FileList()[2]);
    // The path-only link becomes the list's fifth entry, which is why the file list counts five.
    EXPECT_EQ((*photos)[1], Loaded->FileList()[4]);
    auto *added = dynamic_cast<TImageFileLink *>((*photos)[1]);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->FileName(), QStringLiteral("/data/extra.jpg"));
    // Like a stored link without a code, it gets a new 38-character code.
    EXPECT_EQ(added->GuidCode().size(), 38);
    // Actions without links, with an empty or without a link element.
    EXPECT_EQ(Act(0, 3)->LinkDataList()->Count(), 0);
    EXPECT_EQ(Act(1, 1)->LinkDataList()->Count(), 0);
}

TEST_F(ReferenceDiary, CategorySettingsOfTheKindsTheFileHolds)
{
    // The user category, with a speed graph and a map of its own.
    const TCategoryInfo *user = Loaded->CategoryInfo(ctUserCategory);
    EXPECT_EQ(user->IndicationKind(), 0);
    EXPECT_FALSE(user->IsRecordData());
    EXPECT_TRUE(user->IsTime());
    EXPECT_TRUE(user->IsWeather());
    EXPECT_FALSE(user->IsTemperature());
    EXPECT_TRUE(user->IsWindDirection());
    EXPECT_FALSE(user->IsWindSpeed());
    EXPECT_EQ(user->Tani, Lines({"セット", "分"}));
    // One calculation kind for each of the user category's two units.
    EXPECT_EQ(user->CalcKind, Calc({ckAverage, ckWeightedAverage}));
    {
        SCOPED_TRACE("user graphs");
        // The day, month and year graphs each carry distinct numbers (101, 102, 103 and so on), so
        // a graph read into the wrong slot fails.
        ExpectGraph(user->GraphInfo(), {false, false, 101, 3, 4, daTerm, 7, 45400, 45410, false, 90.5, -1.5,
                                        Lines({"回数0", "時間0"})});
        ExpectGraph(user->MonthGraphInfo(), {true, false, 102, 5, 6, daDate, 8, 45401, 45411, true, 91, 1,
                                             Lines({"回数月", "時間月"})});
        ExpectGraph(user->YearGraphInfo(), {false, true, 103, 7, 8, daAll, 9, 45402, 45412, false, 92, 2,
                                            Lines({"回数年", "時間年"})});
    }
    // The speed graph's own settings. Values such as 30.5, -10 and -1.5 check that fractions and
    // negatives are read.
    const TSpeedGraphInfo *speed = user->SpeedGraphInfo();
    EXPECT_FALSE(speed->IsSpeedSeries());
    EXPECT_EQ(speed->SpeedSeriesColor(), 201);
    EXPECT_EQ(speed->SpeedLineSeriesWidth(), 3);
    EXPECT_FALSE(speed->IsAltitudeSeries());
    EXPECT_EQ(speed->AltitudeSeriesColor(), 202);
    EXPECT_EQ(speed->AltitudeTransparency(), 55);
    EXPECT_FALSE(speed->IsLeftAutoAxis());
    EXPECT_NUM(speed->LeftAxisMax(), 30.5);
    EXPECT_NUM(speed->LeftAxisMin(), 1.5);
    EXPECT_FALSE(speed->IsRightAutoAxis());
    EXPECT_NUM(speed->RightAxisMax(), 900);
    EXPECT_NUM(speed->RightAxisMin(), -10);
    EXPECT_EQ(speed->SpeedMovingAverage(), 4);
    EXPECT_EQ(speed->AltitudeMovingAverage(), 6);
    EXPECT_NUM(speed->LimitSpeed(), 45.5);
    // The bottom-axis kind comes back as its enumerator.
    EXPECT_EQ(speed->BottomAxisKind(), baTermHour);
    EXPECT_FALSE(speed->IsAverageSpeed());
    EXPECT_EQ(user->MapInfo()->LineColor(), 301);
    EXPECT_EQ(user->MapInfo()->LineWidth(), 6);
    EXPECT_NUM(user->MapInfo()->LineOpacity(), 0.5);
    EXPECT_NUM(user->MapInfo()->LimitSpeed(), 80);

    // Walking: the energy and step flags, and a unit text of its own for the steps.
    auto *walking = dynamic_cast<TWalkingCategoryInfo *>(Loaded->CategoryInfo(ctWalking));
    // Walking's category class adds the weight and pedometer flags.
    ASSERT_NE(walking, nullptr);
    EXPECT_EQ(walking->IndicationKind(), 5);
    EXPECT_FALSE(walking->IsRecordData());
    EXPECT_FALSE(walking->IsTime());
    EXPECT_FALSE(walking->IsWeather());
    EXPECT_TRUE(walking->IsTemperature());
    EXPECT_FALSE(walking->IsWindDirection());
    EXPECT_TRUE(walking->IsWindSpeed());
    EXPECT_TRUE(walking->IsWeight());
    EXPECT_FALSE(walking->IsPedometer());
    // Six units replace the defaults, the last one for steps.
    EXPECT_EQ(walking->Tani, Lines({"度", "mi", "mi/h", "lb", "Cal", "steps"}));
    // Raw calculation codes, one per unit.
    EXPECT_EQ(walking->CalcKind, Calc({2, 1, 0, 2, 1, 0}));
    {
        SCOPED_TRACE("walking graphs");
        // Each graph again has distinct numbers. The month graph keeps empty titles for every unit
        // but the last.
        ExpectGraph(walking->GraphInfo(), {false, true, 111, 1, 2, daDate, 14, 45380, 45390, true, 0, 0,
                                           Lines({"a", "b", "c", "d", "e", "f"})});
        ExpectGraph(walking->MonthGraphInfo(), {true, true, 112, 2, 3, daTerm, 15, 45381, 45391, false, 12, 3,
                                                Lines({"", "", "", "", "", "歩数月"})});
        // An axis-title element without attributes leaves the titles as they were.
        ExpectGraph(walking->YearGraphInfo(),
                    {false, false, 113, 4, 5, daAll, 16, 45382, 45392, true, 0, 0,
                     Fresh.CategoryInfo(ctWalking)->YearGraphInfo()->RecordAxisTitle});
    }
    // The same variable now holds walking's speed graph.
    speed = walking->SpeedGraphInfo();
    EXPECT_TRUE(speed->IsSpeedSeries());
    EXPECT_EQ(speed->SpeedSeriesColor(), 211);
    EXPECT_EQ(speed->SpeedLineSeriesWidth(), 1);
    EXPECT_TRUE(speed->IsAltitudeSeries());
    EXPECT_EQ(speed->AltitudeSeriesColor(), 212);
    EXPECT_EQ(speed->AltitudeTransparency(), 20);
    EXPECT_TRUE(speed->IsLeftAutoAxis());
    EXPECT_NUM(speed->LeftAxisMax(), 8);
    EXPECT_NUM(speed->LeftAxisMin(), 2);
    EXPECT_TRUE(speed->IsRightAutoAxis());
    EXPECT_NUM(speed->RightAxisMax(), 100);
    EXPECT_NUM(speed->RightAxisMin(), 5);
    EXPECT_EQ(speed->SpeedMovingAverage(), 1);
    EXPECT_EQ(speed->AltitudeMovingAverage(), 2);
    EXPECT_NUM(speed->LimitSpeed(), 12);
    EXPECT_EQ(speed->BottomAxisKind(), baTime);
    EXPECT_TRUE(speed->IsAverageSpeed());
    EXPECT_EQ(walking->MapInfo()->LineColor(), 311);
    EXPECT_EQ(walking->MapInfo()->LineWidth(), 2);
    EXPECT_NUM(walking->MapInfo()->LineOpacity(), 0.75);

    // Fishing's category class adds the dimension and water-temperature flags.
    auto *fishing = dynamic_cast<TFishingCategoryInfo *>(Loaded->CategoryInfo(ctFishing));
    ASSERT_NE(fishing, nullptr);
    EXPECT_EQ(fishing->IndicationKind(), 2);
    EXPECT_TRUE(fishing->IsRecordData());
    EXPECT_TRUE(fishing->IsTime());
    EXPECT_TRUE(fishing->IsDimension());
    EXPECT_TRUE(fishing->IsWaterTemperature());
    EXPECT_EQ(fishing->Tani, Lines({"回", "尾", "mm", "度"}));
    EXPECT_EQ(fishing->CalcKind, Calc({0, 0, 2, 1}));
    EXPECT_EQ(fishing->GraphInfo()->SeriesColor(), 121);
    // Only the second title is set; empty strings hold the other three positions.
    EXPECT_EQ(fishing->GraphInfo()->RecordAxisTitle, Lines({"", "釣果", "", ""}));
    EXPECT_EQ(fishing->MonthGraphInfo()->SeriesColor(), 122);
    EXPECT_EQ(fishing->YearGraphInfo()->SeriesColor(), 123);
    EXPECT_EQ(fishing->MapInfo()->LineColor(), 321);
    EXPECT_EQ(fishing->MapInfo()->LineWidth(), 3);
    EXPECT_NUM(fishing->MapInfo()->LineOpacity(), 0.25);
    EXPECT_NUM(fishing->MapInfo()->LimitSpeed(), 5);
    // No speed graph element: the speed graph keeps its settings.
    EXPECT_EQ(fishing->SpeedGraphInfo()->SpeedSeriesColor(),
              Fresh.CategoryInfo(ctFishing)->SpeedGraphInfo()->SpeedSeriesColor());

    // The book category adds the URL and author flags, and only the URL flag is set.
    auto *book = dynamic_cast<TBookCategoryInfo *>(Loaded->CategoryInfo(ctBook));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->IndicationKind(), 1);
    EXPECT_TRUE(book->IsRecordData());
    EXPECT_TRUE(book->IsUrl());
    EXPECT_FALSE(book->IsAuthor());
    EXPECT_EQ(book->Tani, Lines({"巻", "点"}));
    EXPECT_EQ(book->CalcKind, Calc({0, 0}));
    EXPECT_EQ(book->GraphInfo()->SeriesColor(), 131);
    EXPECT_EQ(book->MonthGraphInfo()->SeriesColor(), 132);
    EXPECT_EQ(book->MonthGraphInfo()->RecordAxisTitle, Lines({"冊数", ""}));
    EXPECT_EQ(book->YearGraphInfo()->SeriesColor(), 133);

    // Blood pressure adds flags for the lower value and the pulse.
    auto *pressure = dynamic_cast<TBloodPressureCategoryInfo *>(Loaded->CategoryInfo(ctBloodPressure));
    ASSERT_NE(pressure, nullptr);
    EXPECT_EQ(pressure->IndicationKind(), 3);
    EXPECT_FALSE(pressure->IsTime());
    EXPECT_TRUE(pressure->IsMinBloodPressure());
    EXPECT_TRUE(pressure->IsPulse());
    // Four units, one for each value its records hold.
    EXPECT_EQ(pressure->Tani, Lines({"回", "hPa", "hPa", "bpm"}));
    EXPECT_EQ(pressure->CalcKind, Calc({0, 0, 2, 1}));
    EXPECT_EQ(pressure->GraphInfo()->SeriesColor(), 141);
    EXPECT_EQ(pressure->MonthGraphInfo()->SeriesColor(), 142);
    EXPECT_EQ(pressure->YearGraphInfo()->SeriesColor(), 143);
}

TEST_F(ReferenceDiary, KindsTheFileLeavesOutKeepTheirSettings)
{
    // Swimming's element has no indication kind, so the whole element is passed over; the
    // other kinds have none at all.
    for (int code : {ctJogging, ctSwimming, ctBicycle, ctShopping, ctWeight, ctFile, ctCalorie, ctVehicle,
                     ctHotel, ctSightseeing, ctRestaurant, ctSweets}) {
        // Each left-out kind is compared with a new diary's category of the same code.
        SCOPED_TRACE(code);
        const TCategoryInfo *loaded = Loaded->CategoryInfo(code);
        const TCategoryInfo *fresh = Fresh.CategoryInfo(code);
        EXPECT_EQ(loaded->IndicationKind(), fresh->IndicationKind());
        EXPECT_EQ(loaded->IsRecordData(), fresh->IsRecordData());
        EXPECT_EQ(loaded->IsTime(), fresh->IsTime());
        EXPECT_EQ(loaded->IsWeather(), fresh->IsWeather());
        EXPECT_EQ(loaded->IsTemperature(), fresh->IsTemperature());
        EXPECT_EQ(loaded->Tani, fresh->Tani);
        // The graph colour stands for the graph settings as a whole.
        EXPECT_EQ(loaded->GraphInfo()->SeriesColor(), fresh->GraphInfo()->SeriesColor());
    }
    // Swimming's category is also reached through its energy-consumption class; its weight flag is
    // false after the load.
    EXPECT_FALSE(static_cast<TEnergyConsumptionCategoryInfo *>(Loaded->CategoryInfo(ctSwimming))->IsWeight());
}

TEST_F(ReferenceDiary, GraphSelectionsAndTheTwoDataGraph)
{
    // Category selections are stored by their display names, not by kind code.
    EXPECT_EQ(Values->ComboCategory, QStringLiteral("ジョギング"));
    EXPECT_EQ(Values->DayGraphCategory, QStringLiteral("ウォーキング"));
    EXPECT_EQ(Values->MonthGraphCategory, QStringLiteral("自転車"));
    EXPECT_EQ(Values->YearGraphCategory, QStringLiteral("体重"));
    EXPECT_EQ(Values->MultiDayGraphCategory, QStringLiteral("体重"));
    EXPECT_EQ(Values->MultiDayGraphCategory2, QStringLiteral("ジョギング"));
    // The record kinds chosen for the two data sets.
    EXPECT_EQ(Values->MultiDayGraphRecordKind, 1);
    EXPECT_EQ(Values->MultiDayGraphRecordKind2, 4);
    SCOPED_TRACE("two-data graph");
    // Both graphs of the two-data view, each with its own distinct numbers.
    ExpectGraph(Loaded->MultiGraphInfo1(),
                {false, true, 151, 5, 6, daTerm, 60, 45200, 45260, false, 70, 60, Lines({"回", "体重"})});
    ExpectGraph(Loaded->MultiGraphInfo2(),
                {true, false, 152, 7, 8, daDate, 61, 45201, 45261, true, 20, 10, Lines({"", "カロリー"})});
}

TEST_F(ReferenceDiary, WindowBoundsAndTheChildWindowLayout)
{
    // The main window bounds arrive in Values; the child layout goes to Windows.
    EXPECT_EQ(Values->Left, 10);
    EXPECT_EQ(Values->Top, 20);
    EXPECT_EQ(Values->Width, 1024);
    EXPECT_EQ(Values->Height, 768);

    const TChildWindowInfo &w = *Windows;
    // Each row carries its field's name, which the loop prints when the value differs.
    const struct
    {
        int value, expected;
        const char *name;
    } numbers[] = {
        {w.RecordDialogLeft, 11, "RecordDialog Left"},
        {w.RecordDialogTop, 12, "RecordDialog Top"},
        {w.RecordDialogWidth, 640, "RecordDialog Width"},
        {w.RecordDialogHeight, 480, "RecordDialog Height"},
        {w.RecordDialogLinkPanelVisible, 1, "RecordDialog LinkPanel"},
        {w.RecordDialogLinkPanelWidth, 200, "RecordDialog LinkPanelWidth"},
        {w.RecordDialogLinkPreviewPanelHeight, 150, "RecordDialog LinkPreviewPanelHeight"},
        {w.ActFormLeft, 21, "ActForm Left"},
        {w.ActFormTop, 22, "ActForm Top"},
        {w.ActFormWidth, 500, "ActForm Width"},
        {w.ActFormHeight, 400, "ActForm Height"},
        {w.ActListTitle, 120, "ActList Title"},
        {w.ActListData, 60, "ActList Data"},
        {w.ActListTime, 50, "ActList Time"},
        {w.ActListCategory, 90, "ActList Category"},
        {w.ActListTani, 40, "ActList Tani"},
        {w.LinkListTitle, 130, "LinkList Title"},
        {w.LinkListLink, 220, "LinkList Link"},
        {w.LinkListNote, 110, "LinkList Note"},
        {w.LeftPanelWidth, 180, "Panel Left"},
        {w.RightPanelWidth, 320, "Panel Right"},
        {w.BottomPanelHeight, 210, "Panel Bottom"},
        {w.MemoPanelHeight, 90, "Panel Memo"},
        {w.MapDefaultInfo.Zoom(), 15, "MapInfo Zoom"},
        {w.LinkViewInfo.ViewStyle(), vsSmallIcon, "LinkViewInfo ViewStyle"},
        {w.LinkViewInfo.ThumbnailWidth(), 96, "LinkViewInfo Width"},
        {w.LinkViewInfo.ThumbnailHeight(), 72, "LinkViewInfo Height"},
        {w.LinkViewInfo.WidthBlank(), 8, "LinkViewInfo WidthBlank"},
        {w.LinkViewInfo.HeightBlank(), 6, "LinkViewInfo HeightBlank"},
        {w.DropFileDialogDestination, 2, "DropFileDialog Destination"},
        {w.DropFileDialogJpeg, 1, "DropFileDialog Jpeg"},
        {w.DropFileDialogGps, 1, "DropFileDialog Gps"},
        {w.DropFileDialogOneAct, 1, "DropFileDialog OneAct"},
        {w.IsFileLinkSearchSubFolder, 1, "FileLinkSearch SubFolder"},
        {w.IsFileLinkSearchOneAct, 1, "FileLinkSearch OneAct"},
    };
    // One pass over all the numeric fields of the layout.
    for (const auto &n : numbers)
        EXPECT_EQ(n.value, n.expected) << n.name;

    // The dock layout streams, written in upper and in lower case; the client lists with their
    // tab-separated fields.
    EXPECT_EQ(w.RightPanelDockInfo, QByteArray("\x0A\x1B\xFF", 3));
    // An explicit length of 3 keeps the zero byte from ending the array early. The hexadecimal
    // text in the file, in either letter case, must turn into these raw bytes.
    EXPECT_EQ(w.BottomPanelDockInfo, QByteArray("\x00\xFF\x7F", 3));
    // Each client entry keeps its tab-separated fields as a single string.
    EXPECT_EQ(w.RightPanelDockClientList, QStringList{"GraphForm\t300\t400"});
    EXPECT_EQ(w.RightTabDockClientList, (QStringList{"MonthGraphForm\t300\t401", "YearGraphForm\t300\t402"}));
    EXPECT_EQ(w.BottomPanelDockClientList, QStringList{"LinkForm\t600\t200"});
    EXPECT_EQ(w.BottomTabDockClientList, QStringList{"LinkPreviewForm\t601\t200"});
    // A floating entry holds five fields where the docked ones hold three.
    EXPECT_EQ(w.FloatingList, QStringList{"GoogleMapForm\t100\t120\t800\t600"});

    EXPECT_EQ(w.MapDefaultInfo.MapType(), QStringLiteral("SATELLITE"));
    // The map's default centre coordinates.
    EXPECT_NUM(w.MapDefaultInfo.Latitude(), 35.3606);
    EXPECT_NUM(w.MapDefaultInfo.Longitude(), 138.7274);
    // The drop dialog date carries a time of day: half a day past day 45413.
    EXPECT_NUM(w.DropFileDialogDate, 45413.5);
    EXPECT_EQ(w.DropFileDialogCategory, QStringLiteral("ウォーキング"));
    EXPECT_EQ(w.DropFileDialogUserCategory, QStringLiteral("散歩"));
    // Folder and file-name lists come back in file order.
    EXPECT_EQ(w.FileLinkSearchFolderList, (QStringList{"/data/photos", "/data/gps"}));
    EXPECT_EQ(w.FileLinkSearchFileNameList, (QStringList{"*.jpg", "*.gpx"}));
}
