/*
 * Checks one day's data, the list of days and the diary that holds them. A day is searched for a
 * keyword across its date, weather, memo and actions, and it aggregates one kind's values by the
 * slot's calc kind; the day list is looked up by date, month and year and sorted by date. The
 * diary tests check a new document's seventeen kind settings and their order, how adding and
 * deleting days and actions behaves, and what Swap keeps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "support/test_support.h"

namespace {
// A day of weight actions with the given values.
std::unique_ptr<TDayData> WeightDay(std::initializer_list<double> values)
{
    // Every weight action goes into the one day of 2024/05/01, with its value as the record's main
    // value.
    auto day = std::make_unique<TDayData>(EncodeDate(2024, 5, 1));
    for (double v : values) {
        TActData *a = CreateActData(ctWeight);
        a->RecordData()->SetData(v);
        day->ActDataList()->Add(a);
    }
    return day;
}
}

TEST(Day, DateStr)
{
    // -1 gives empty text, while 0 is the base date 1899/12/30.
    EXPECT_EQ(TDayData(-1).DateStr(), QString());
    EXPECT_EQ(TDayData(0).DateStr(), QStringLiteral("1899/12/30"));
    EXPECT_EQ(TDayData(EncodeDate(2024, 2, 29)).DateStr(), QStringLiteral("2024/02/29"));
}

TEST(Day, FindKeyword)
{
    TDayData day(EncodeDate(2024, 5, 1));
    day.SetWeather(QStringLiteral("晴れ"));
    day.Memo() = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    auto *first = CreateActData(ctJogging);
    first->SetTitle(QStringLiteral("河川敷"));
    auto *second = CreateActData(ctFishing);
    static_cast<TFishingAct *>(second)->SetFishSpecies(QStringLiteral("アジ"));
    second->SetTitle(QStringLiteral("河口"));
    auto *user = CreateActData(ctUserCategory);
    user->SetUserCategory(QStringLiteral("ピアノ"));
    day.ActDataList()->Add(first);
    day.ActDataList()->Add(second);
    day.ActDataList()->Add(user);

    struct Case { const char16_t *keyword; bool isDown; bool found; int actIndex; };
    const Case cases[] = {
        {u"", true, false, -1},         // the empty keyword matches nothing
        {u"2024/05", true, true, -1},   // date text
        {u"晴", true, true, -1},        // weather
        {u"ab", true, true, -1},        // spans the memo line break
        {u"河", true, true, 0},         // first match going down
        {u"河", false, true, 1},        // first match going up
        {u"アジ", true, true, 1},       // a field of the subclass
        {u"釣り", true, true, 1},       // the kind's display name
        {u"ユーザー", true, true, 2},   // the user category's kind name
        {u"ピア", true, true, 2},       // the user category's own name
        {u"ｱｼﾞ", true, true, 1},         // width does not count
        {u"JOG", true, false, -1},      // no such letters, in any case
        {u"雪", true, false, -1},
    };
    // The index starts at 99 to show that Find writes -1 when the match lies outside any action or
    // nothing is found, and writes the action's place otherwise.
    for (const Case &c : cases) {
        int index = 99;
        const QString keyword = QString::fromUtf16(c.keyword);
        EXPECT_EQ(day.Find(keyword, c.isDown, index), c.found) << keyword.toStdString();
        EXPECT_EQ(index, c.actIndex) << keyword.toStdString();
    }
    int linkIndex = 5;
    // An action's own Find also refuses the empty keyword and sets the link index to -1.
    EXPECT_FALSE(first->Find(QString(), linkIndex));
    EXPECT_EQ(linkIndex, -1);
}

TEST(Day, AggregationPerCalcKind)
{
    TCategoryInfo *info = CreateCategoryInfo(ctWeight);
    info->SetCategory(ctWeight);
    std::unique_ptr<TCategoryInfo> guard(info);
    auto day = WeightDay({3, 5});
    info->CalcKind[1] = ckAverage;
    // Passing -1 aggregates the main value by CalcKind[1]: 3 and 5 give an average of 4 and a
    // total of 8.
    EXPECT_EQ(day->GetCategoryData(ctWeight, QString(), -1, *info), 4);
    info->CalcKind[1] = ckTotal;
    EXPECT_EQ(day->GetCategoryData(ctWeight, QString(), -1, *info), 8);
    info->CalcKind[1] = ckWeightedAverage; // (3·3 + 5·5) / 8
    EXPECT_EQ(day->GetCategoryData(ctWeight, QString(), -1, *info), 34.0L / 8);
    // Actions of another kind give 0.
    EXPECT_EQ(day->GetCategoryData(ctJogging, QString(), -1, *info), 0);
    // Count kind asked explicitly: each action counts once; the records keep their kind.
    info->CalcKind[1] = ckTotal;
    // Slot 0 with ckTotal counts the two actions.
    EXPECT_EQ(day->GetCategoryData(ctWeight, QString(), 0, *info), 2);
    for (TActData *a : *day->ActDataList())
        EXPECT_EQ(a->RecordData()->IndicationKind(), 1);
}

TEST(Day, AggregationOfUserCategoriesMatchesName)
{
    TCategoryInfo info;
    TDayData day;
    for (const char16_t *name : {u"ピアノ", u"ピアノ", u"ギター"}) {
        TActData *a = CreateActData(ctUserCategory);
        a->SetUserCategory(QString::fromUtf16(name));
        a->RecordData()->SetData(2);
        day.ActDataList()->Add(a);
    }
    // Only the exact user name matches: the two piano actions sum 2 + 2, and the hiragana spelling
    // finds none.
    EXPECT_EQ(day.GetCategoryData(ctUserCategory, QStringLiteral("ピアノ"), -1, info), 4);
    EXPECT_EQ(day.GetCategoryData(ctUserCategory, QStringLiteral("ぴあの"), -1, info), 0);
}

TEST(DayList, FindDateMonthYearAndSort)
{
    TDayDataList list;
    for (auto d : {QDate(2024, 3, 15), QDate(2024, 3, 2), QDate(2023, 12, 31)})
        list.Add(new TDayData(QDateToDateTime(d)));
    EXPECT_EQ(list.FindDate(QDateToDateTime(QDate(2024, 3, 2))), list[1]);
    // FindDate wants the exact value, so noon on the same day finds nothing.
    EXPECT_EQ(list.FindDate(QDateToDateTime(QDate(2024, 3, 2)) + 0.5), nullptr);
    EXPECT_EQ(list.FindMonth(QDateToDateTime(QDate(2024, 3, 31))), list[0]); // first in list order
    EXPECT_EQ(list.FindYear(QDateToDateTime(QDate(2023, 1, 1))), list[2]);
    EXPECT_EQ(list.FindYear(QDateToDateTime(QDate(2022, 1, 1))), nullptr);
    list.DateSort();
    EXPECT_EQ(list[0]->DateStr(), QStringLiteral("2023/12/31"));
    // After the sort the earliest date comes first, so the same month search now finds the 2nd.
    EXPECT_EQ(list.FindMonth(QDateToDateTime(QDate(2024, 3, 31)))->DateStr(), QStringLiteral("2024/03/02"));
    // FreeAll releases the days added with new.
    list.FreeAll();
}

TEST(DayList, SetCategoryInfoPushesUnitsForBuiltInKindsOnly)
{
    Diary diary;
    TDayData *day = diary.FindOrAddDay(EncodeDate(2024, 1, 1));
    TActData *jog = CreateActData(ctJogging);
    TActData *user = CreateActData(ctUserCategory);
    day->ActDataList()->Add(jog);
    day->ActDataList()->Add(user);
    user->RecordData()->Tani[1] = QStringLiteral("ページ");

    TCategoryInfo *jogInfo = diary.CategoryInfo(ctJogging);
    jogInfo->Tani[1] = QStringLiteral("mile");
    jogInfo->SetIndicationKind(4);
    // Built-in kinds take both the units and the indication kind from the settings.
    diary.DayDataList().SetCategoryInfo(*jogInfo);
    EXPECT_EQ(jog->RecordData()->Tani[1], QStringLiteral("mile"));
    EXPECT_EQ(jog->RecordData()->IndicationKind(), 4);

    TCategoryInfo *userInfo = diary.CategoryInfo(ctUserCategory);
    userInfo->SetIndicationKind(0);
    // A user category takes the indication kind but keeps its own units.
    diary.DayDataList().SetCategoryInfo(*userInfo);
    EXPECT_EQ(user->RecordData()->IndicationKind(), 0);
    EXPECT_EQ(user->RecordData()->Tani[1], QStringLiteral("ページ"));
}

TEST(Diary, NewDocumentAndDefaults)
{
    Diary diary;
    ASSERT_EQ(diary.CategoryInfoList().Count(), 17);
    // The settings list is in code order, while CategoryCodes puts code 1 first and the user kind,
    // code 0, last.
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(diary.CategoryInfoList()[i]->Category(), i);
    EXPECT_EQ(diary.CategoryInfoList().GetCategoryItems(0), diary.CategoryInfoList()[0]);
    const QList<int> order = diary.CategoryCodes();
    ASSERT_EQ(order.size(), 17);
    EXPECT_EQ(order.first(), 1);
    EXPECT_EQ(order.last(), 0);
    EXPECT_FALSE(diary.MultiGraphInfo1()->IsBarSeries());
    EXPECT_EQ(diary.MultiGraphInfo2()->SeriesColor(), clRed);

    // A new action takes its category's units; deleting a day frees it and its actions.
    TDayData *day = diary.FindOrAddDay(EncodeDate(2024, 6, 1));
    // A second call for the same date returns the existing day.
    EXPECT_EQ(diary.FindOrAddDay(EncodeDate(2024, 6, 1)), day);
    TActData *walk = CreateActData(ctWalking);
    // AddAction gives the action its kind's units, here the steps unit in slot 5, and ties it to
    // its day.
    diary.AddAction(day, walk);
    EXPECT_EQ(walk->RecordData()->Tani[5], QStringLiteral("歩"));
    EXPECT_EQ(walk->DayData(), day);
    diary.DeleteDay(day);
    EXPECT_EQ(diary.DayDataList().Count(), 0);
}

TEST(Diary, SwapKeepsEnabledKinds)
{
    Diary a, b;
    a.SetCategoryList({ctJogging, ctBook});
    b.FindOrAddDay(EncodeDate(2020, 1, 1));
    // The days move between the diaries while a keeps the kinds it enabled before the swap.
    a.Swap(b);
    EXPECT_EQ(a.DayDataList().Count(), 1);
    EXPECT_EQ(b.DayDataList().Count(), 0);
    EXPECT_EQ(a.CategoryCodes(), (QList<int>{ctJogging, ctBook}));
}
