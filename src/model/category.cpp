/*
 * Maps category codes to their built-in names, their action classes and their category-info
 * classes, reads a code back from a name, and decides which columns a kind shows. CategoryNames is
 * indexed by the category code, so its order must follow the code values. For the user category
 * and for unknown codes, both factories fall back to their base classes. Some kinds share one info
 * class.
 */
#include "category.h"

#include "model/act_data.h"
#include "model/category_info.h"
#include "model/shown_text.h"

const char16_t *const CategoryNames[CategoryCount] = {
    u"ユーザー", u"ジョギング", u"ウォーキング", u"水泳", u"自転車", u"釣り", u"買い物", u"体重", u"ファイル",
    u"カロリー", u"交通機関", u"旅館・ホテル", u"観光", u"飲食店", u"スイーツ", u"本", u"血圧",
};

QString CategoryName(int code)
{
    return code >= 0 && code < CategoryCount ? QString::fromUtf16(CategoryNames[code]) : QString();
}

const QStringList &CategoryNameList()
{
    // The list is built once, on first use, and C++ guarantees that initialization runs only once
    // even across threads.
    static const QStringList list = [] {
        QStringList l;
        for (int i = 0; i < CategoryCount; ++i)
            l.append(CategoryName(i));
        return l;
    }();
    return list;
}

// The caller owns the new action. Unknown codes get a plain TActData, whose category is the user
// category rather than the code passed in.
TActData *CreateActData(int code)
{
    switch (code) {
    case ctJogging: return new TJoggingAct;
    case ctWalking: return new TWalkingAct;
    case ctSwimming: return new TSwimmingAct;
    case ctBicycle: return new TBicycleAct;
    case ctFishing: return new TFishingAct;
    case ctShopping: return new TShoppingAct;
    case ctWeight: return new TWeightAct;
    case ctFile: return new TFileAct;
    case ctCalorie: return new TCalorieAct;
    case ctVehicle: return new TVehicleAct;
    case ctHotel: return new THotelAct;
    case ctSightseeing: return new TSightseeingAct;
    case ctRestaurant: return new TRestaurantAct;
    case ctSweets: return new TSweetsAct;
    case ctBook: return new TBookAct;
    case ctBloodPressure: return new TBloodPressureAct;
    default: return new TActData;
    }
}

TCategoryInfo *CreateCategoryInfo(int code)
{
    switch (code) {
    // Jogging and bicycle share one info class, and so do hotel and sweets (at 896).
    case ctJogging:
    case ctBicycle: return new TEnergyConsumptionCategoryInfo;
    case ctWalking: return new TWalkingCategoryInfo;
    case ctSwimming: return new TSwimmingCategoryInfo;
    case ctFishing: return new TFishingCategoryInfo;
    case ctShopping: return new TShoppingCategoryInfo;
    case ctWeight: return new TWeightCategoryInfo;
    case ctFile: return new TFileCategoryInfo;
    case ctCalorie: return new TCalorieCategoryInfo;
    case ctVehicle: return new TVehicleCategoryInfo;
    case ctHotel:
    case ctSweets: return new TEvaluationCategoryInfo;
    case ctSightseeing: return new TSightseeingCategoryInfo;
    case ctRestaurant: return new TRestaurantCategoryInfo;
    case ctBook: return new TBookCategoryInfo;
    case ctBloodPressure: return new TBloodPressureCategoryInfo;
    default: return new TCategoryInfo;
    }
}

bool IsCategoryName(const QString &text)
{
    // Only an exact, case-sensitive built-in name counts.
    return CategoryNameList().contains(text, Qt::CaseSensitive);
}

TCategoryType GetCategoryType(const QString &text)
{
    // Three tries in turn: the exact built-in name, then a shown name, then a built-in name
    // ignoring case. Any other text, like the user category's own name, gives ctUserCategory.
    const int i = CategoryNameList().indexOf(text, 0);
    if (i >= 0)
        return static_cast<TCategoryType>(i);
    if (const int shown = ShownCategoryCode(text); shown >= 0)
        return static_cast<TCategoryType>(shown);
    for (int k = 0; k < CategoryCount; ++k)
        if (CategoryNameList().at(k).compare(text, Qt::CaseInsensitive) == 0)
            return static_cast<TCategoryType>(k);
    return ctUserCategory;
}

bool IsUserCategory(int code)
{
    return code == ctUserCategory;
}

bool IsFileCountAct(const TActData *act)
{
    // File and sightseeing actions both count as file actions.
    return dynamic_cast<const TFileAct *>(act) || dynamic_cast<const TSightseeingAct *>(act);
}

bool IsCategoryColumnVisible(int code, const TCategoryInfo &info, int index)
{
    switch (code) {
    case ctJogging:
    case ctSwimming:
    case ctBicycle:
    case ctWalking: {
        // For the kinds that have one, column 0 is the time column, which follows the time switch.
        if (index == 0)
            return info.IsTime();
        auto energy = dynamic_cast<const TEnergyConsumptionCategoryInfo *>(&info);
        // Columns 3 and 4 need an energy-consumption info with its weight entry on. If the cast
        // fails for the info's class, they are hidden.
        if (index == 3 || index == 4)
            return energy && energy->IsWeight();
        if (code == ctWalking && index == 5) {
            auto walking = dynamic_cast<const TWalkingCategoryInfo *>(&info);
            return walking && walking->IsPedometer();
        }
        return true;
    }
    case ctFishing: {
        if (index == 0)
            return info.IsTime();
        auto fishing = dynamic_cast<const TFishingCategoryInfo *>(&info);
        if (index == 2)
            return fishing && fishing->IsDimension();
        if (index == 3)
            return fishing && fishing->IsWaterTemperature();
        return true;
    }
    case ctVehicle:
        // Vehicles switch only their time column; every other column is shown.
        return index == 0 ? info.IsTime() : true;
    case ctBloodPressure: {
        if (index == 0)
            return info.IsTime();
        auto bp = dynamic_cast<const TBloodPressureCategoryInfo *>(&info);
        if (index == 2)
            return bp && bp->IsMinBloodPressure();
        if (index == 3)
            return bp && bp->IsPulse();
        return true;
    }
    default:
        // Kinds not listed show every column.
        return true;
    }
}
