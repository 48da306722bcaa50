/*
 * Checks the fixed tables of the kinds of action: the names and their codes, the default units,
 * aggregation kinds and flags each kind's settings start with, and how those settings are copied,
 * looked up and turned into visible columns. Most tests build one settings object with MakeInfo
 * and compare it with a table, or change a field and see whether SetCategory, Assign or CopyList
 * keeps or restores it. The graph tests fix the clock with SetFixedNow before building a graph
 * setting, since its default dates come from the current day.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "support/test_support.h"

// Any name that is no kind's, even the empty one, maps to ctUserCategory. Names match only
// exactly, so a trailing space fails.
TEST(Category, NamesAndLookups)
{
    EXPECT_EQ(CategoryName(ctBloodPressure), QStringLiteral("血圧"));
    EXPECT_EQ(GetCategoryType(QStringLiteral("ジョギング")), ctJogging);
    EXPECT_EQ(GetCategoryType(QStringLiteral("旅館・ホテル")), ctHotel);
    EXPECT_EQ(GetCategoryType(QStringLiteral("ユーザー")), ctUserCategory);
    EXPECT_EQ(GetCategoryType(QStringLiteral("ピアノ")), ctUserCategory);
    EXPECT_EQ(GetCategoryType(QString()), ctUserCategory);
    EXPECT_TRUE(IsCategoryName(QStringLiteral("ユーザー")));
    EXPECT_TRUE(IsCategoryName(QStringLiteral("本")));
    EXPECT_FALSE(IsCategoryName(QStringLiteral("本 ")));
    EXPECT_TRUE(IsUserCategory(0));
    EXPECT_FALSE(IsUserCategory(15));
    // File and sightseeing actions count files. A code with no kind of its own, such as 99, yields
    // the plain TActData.
    std::unique_ptr<TActData> file(CreateActData(ctFile)), sight(CreateActData(ctSightseeing)), book(CreateActData(ctBook));
    EXPECT_TRUE(IsFileCountAct(file.get()));
    EXPECT_TRUE(IsFileCountAct(sight.get()));
    EXPECT_FALSE(IsFileCountAct(book.get()));
    std::unique_ptr<TActData> other(CreateActData(99));
    EXPECT_EQ(typeid(*other), typeid(TActData));
}

TEST(Category, DefaultSettingsPerKind)
{
    struct Case {
        int code;
        QStringList units;
        std::vector<TRecordCalcKind> calc;
        int indication;
        bool record;
        bool time;
    };
    const auto T = ckTotal, A = ckAverage, W = ckWeightedAverage;
    // One row per code from 0 to 16: the units per record slot, the aggregation of each slot, the
    // indication kind, and whether IsRecordData and IsTime hold.
    const Case cases[] = {
        {0, {"回", ""}, {T, T}, 1, true, false},
        {1, {"回", "km", "km/h", "kg", "kcal"}, {T, T, W, A, T}, 1, true, true},
        {2, {"回", "km", "km/h", "kg", "kcal", "歩"}, {T, T, W, A, T, T}, 1, true, true},
        {3, {"回", "m", "m/h", "kg", "kcal"}, {T, T, W, A, T}, 1, true, true},
        {4, {"回", "km", "km/h", "kg", "kcal"}, {T, T, W, A, T}, 1, true, true},
        {5, {"回", "匹", "cm", "℃"}, {T, T, A, A}, 1, true, false},
        {6, {"回", "円"}, {T, T}, 1, true, false},
        {7, {"回", "kg"}, {T, A}, 1, true, false},
        {8, {"個", "個"}, {T, T}, 1, true, false},
        {9, {"回", "kcal"}, {T, T}, 1, true, false},
        {10, {"回", "km", "km/h"}, {T, T, W}, 0, false, true},
        {11, {"回", ""}, {T, A}, 0, false, false},
        {12, {"回", ""}, {T, T}, 0, false, false},
        {13, {"軒", ""}, {T, A}, 0, false, false},
        {14, {"回", ""}, {T, A}, 0, false, false},
        {15, {"冊", ""}, {T, A}, 0, false, false},
        {16, {"回", "mmHg", "mmHg", "回/分"}, {T, A, A, A}, 1, true, true},
    };
    for (const Case &c : cases) {
        auto info = MakeInfo(c.code);
        EXPECT_EQ(info->Category(), c.code);
        // The slot count equals the unit count in every row, and the graph keeps one axis title
        // per slot.
        EXPECT_EQ(info->RecordNumber, c.units.size()) << c.code;
        EXPECT_EQ(info->Tani, c.units) << c.code;
        EXPECT_EQ(info->CalcKind, c.calc) << c.code;
        EXPECT_EQ(info->IndicationKind(), c.indication) << c.code;
        EXPECT_EQ(info->IsRecordData(), c.record) << c.code;
        EXPECT_EQ(info->IsTime(), c.time) << c.code;
        EXPECT_FALSE(info->IsWeather() || info->IsTemperature() || info->IsWindDirection() || info->IsWindSpeed());
        EXPECT_EQ(info->GraphInfo()->RecordAxisTitle.size(), c.units.size());
        EXPECT_EQ(info->GraphInfo()->DayAxisKind(), daAll);
    }
    auto walk = MakeInfo(ctWalking);
    EXPECT_TRUE(static_cast<TWalkingCategoryInfo *>(walk.get())->IsPedometer());
    EXPECT_FALSE(static_cast<TWalkingCategoryInfo *>(walk.get())->IsWeight());
    auto book = MakeInfo(ctBook);
    EXPECT_TRUE(static_cast<TBookCategoryInfo *>(book.get())->IsAuthor());
    EXPECT_FALSE(static_cast<TBookCategoryInfo *>(book.get())->IsUrl());
}

// SetCategory writes the fixed units back over edits: the book's first unit and walking's sixth.
TEST(Category, SetCategoryRestoresFixedUnits)
{
    auto book = MakeInfo(ctBook);
    book->Tani[0] = QStringLiteral("巻");
    book->SetCategory(ctBook);
    EXPECT_EQ(book->Tani[0], QStringLiteral("冊"));
    auto walk = MakeInfo(ctWalking);
    walk->Tani[5] = QStringLiteral("steps");
    walk->SetCategory(ctWalking);
    EXPECT_EQ(walk->Tani[5], QStringLiteral("歩"));
    // Assign copies the code without running the setter.
    auto other = MakeInfo(ctBook);
    book->Tani[0] = QStringLiteral("巻");
    // The copy ends with 巻, not the book's default 冊.
    other->Assign(*book);
    EXPECT_EQ(other->Tani[0], QStringLiteral("巻"));
}

TEST(Category, AssignCopiesCommonPartAcrossClasses)
{
    auto walk = MakeInfo(ctWalking);
    auto *w = static_cast<TWalkingCategoryInfo *>(walk.get());
    w->SetIsPedometer(false);
    w->SetIsWeight(true);
    w->Tani[1] = QStringLiteral("mi");
    w->Tani[5] = QStringLiteral("steps");
    w->GraphInfo()->RecordAxisTitle[5] = QStringLiteral("歩数");
    w->GraphInfo()->RecordAxisTitle[1] = QStringLiteral("距離");

    auto walk2 = MakeInfo(ctWalking);
    walk2->Assign(*walk);
    EXPECT_FALSE(static_cast<TWalkingCategoryInfo *>(walk2.get())->IsPedometer());
    EXPECT_TRUE(static_cast<TWalkingCategoryInfo *>(walk2.get())->IsWeight());
    EXPECT_EQ(walk2->Tani, walk->Tani);

    // A plain TCategoryInfo has two slots. Assign fills them from the first two of the walking
    // info's, so the steps unit and its axis title are dropped while the code is kept.
    TCategoryInfo plain;
    plain.Assign(*walk);
    EXPECT_EQ(plain.Tani, (QStringList{QStringLiteral("回"), QStringLiteral("mi")}));
    EXPECT_EQ(plain.CalcKind.size(), 2u);
    EXPECT_EQ(plain.GraphInfo()->RecordAxisTitle, (QStringList{QString(), QStringLiteral("距離")}));
    EXPECT_EQ(plain.Category(), ctWalking);
}

TEST(Category, InfoListCopyAndLookup)
{
    TCategoryInfoList source;
    // Each code's info is built by its own class and given its code before it joins the list.
    for (int code = 0; code < CategoryCount; ++code) {
        TCategoryInfo *info = CreateCategoryInfo(code);
        info->SetCategory(static_cast<TCategoryType>(code));
        source.Add(info);
    }
    source.GetCategoryItems(ctFishing)->Tani[1] = QStringLiteral("尾");
    TCategoryInfoList copy;
    copy.Add(new TCategoryInfo); // freed by CopyList
    // CopyList replaces what the list held with new objects of each source item's class, so the
    // count is 17 and no pointer is shared.
    copy.CopyList(source);
    ASSERT_EQ(copy.Count(), 17);
    EXPECT_NE(dynamic_cast<TFishingCategoryInfo *>(copy.GetCategoryItems(ctFishing)), nullptr);
    EXPECT_EQ(copy.GetCategoryItems(ctFishing)->Tani[1], QStringLiteral("尾"));
    EXPECT_NE(copy[5], source[5]);
    EXPECT_EQ(copy.GetCategoryItems(42), nullptr);
    // Both lists are released by hand with FreeAll.
    copy.FreeAll();
    source.FreeAll();
}

TEST(Category, ColumnVisibility)
{
    auto fish = MakeInfo(ctFishing);
    // The water temperature column stays hidden until its flag is set. Fishing hides column 0,
    // which walking and shopping show.
    EXPECT_FALSE(IsCategoryColumnVisible(ctFishing, *fish, 3));
    EXPECT_TRUE(IsCategoryColumnVisible(ctFishing, *fish, 1));
    EXPECT_FALSE(IsCategoryColumnVisible(ctFishing, *fish, 0));
    static_cast<TFishingCategoryInfo *>(fish.get())->SetIsWaterTemperature(true);
    EXPECT_TRUE(IsCategoryColumnVisible(ctFishing, *fish, 3));

    auto walk = MakeInfo(ctWalking);
    EXPECT_TRUE(IsCategoryColumnVisible(ctWalking, *walk, 0));
    EXPECT_FALSE(IsCategoryColumnVisible(ctWalking, *walk, 4));
    EXPECT_TRUE(IsCategoryColumnVisible(ctWalking, *walk, 5));
    // A new diary offers all three blood-pressure values.
    auto bp = MakeInfo(ctBloodPressure);
    EXPECT_TRUE(IsCategoryColumnVisible(ctBloodPressure, *bp, 2));
    EXPECT_TRUE(IsCategoryColumnVisible(ctBloodPressure, *bp, 3));
    // Switching off the minimum value hides column 2.
    static_cast<TBloodPressureCategoryInfo *>(bp.get())->SetIsMinBloodPressure(false);
    EXPECT_FALSE(IsCategoryColumnVisible(ctBloodPressure, *bp, 2));
    auto shop = MakeInfo(ctShopping);
    EXPECT_TRUE(IsCategoryColumnVisible(ctShopping, *shop, 0));
}

TEST(GraphSettings, DefaultsAndColours)
{
    // The clock is read when the graph settings are built, so resetting it right after leaves g
    // unchanged. The end date drops the time of day, and the start is one month earlier, clipped
    // to the 28th of February.
    SetFixedNow(EncodeDate(2023, 3, 31) + 0.5);
    TGraphInfo g;
    SetFixedNow(0);
    EXPECT_EQ(g.EndDate(), EncodeDate(2023, 3, 31));
    EXPECT_EQ(g.StartDate(), EncodeDate(2023, 2, 28));
    EXPECT_EQ(g.AxisTerm(), 30);
    EXPECT_EQ(g.SeriesColor(), 16711680);

    TMapInfo map;
    EXPECT_EQ(map.LineColorHtml(), 255);
    // LineColorHtml reverses the byte order of the stored colour: 255 becomes 16711680, and
    // 0x00336699 becomes 0x996633.
    map.SetLineColor(255);
    EXPECT_EQ(map.LineColorHtml(), 16711680);
    map.SetLineColor(0x00336699); // red 0x99, green 0x66, blue 0x33
    EXPECT_EQ(map.LineColorHtml(), 0x996633);

    TSpeedGraphInfo speed;
    EXPECT_EQ(speed.AltitudeSeriesColor(), 8454016);
    EXPECT_EQ(speed.BottomAxisKind(), baDistance);
    TSpeedGraphInfo copy;
    speed.SetLimitSpeed(40);
    speed.SetBottomAxisKind(baTermMin);
    // Assign carries the limit speed and the bottom axis kind.
    copy.Assign(speed);
    EXPECT_EQ(copy.LimitSpeed(), 40);
    EXPECT_EQ(copy.BottomAxisKind(), baTermMin);
}
