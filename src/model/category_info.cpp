/*
 * Builds the per-kind settings objects. The base constructor sizes the units and calculation kinds
 * to the number of indication kinds, and each kind's class constructor then fills in its fixed
 * units and switches some values from totals to averages. Speed limits fall back to per-kind
 * defaults, picked by the stored kind code, until a caller sets different ones. Assign copies
 * settings field by field, and each subclass adds its own flags when the source is of its class.
 * TCategoryInfoList::CopyList uses Assign to rebuild a list as new objects of each kind's class.
 */
#include "category_info.h"

// --- TCategoryInfo -------------------------------------------------------------------------

TCategoryInfo::TCategoryInfo(int recordNumber)
    : RecordNumber(recordNumber),
      CalcKind(recordNumber, ckTotal),
      FMapInfo(std::make_unique<TMapInfo>()),
      FGraphInfo(std::make_unique<TGraphInfo>()),
      FMonthGraphInfo(std::make_unique<TGraphInfo>()),
      FYearGraphInfo(std::make_unique<TGraphInfo>()),
      FSpeedGraphInfo(std::make_unique<TSpeedGraphInfo>())
{
    // Tani and CalcKind get one entry per indication kind, all CalcKind entries starting as
    // ckTotal. Every constructor here passes at least 2, so Tani[0] below always exists.
    for (int i = 0; i < recordNumber; ++i)
        Tani.append(QString());
    for (TGraphInfo *g : {FGraphInfo.get(), FMonthGraphInfo.get(), FYearGraphInfo.get()})
        g->RecordAxisTitle = Tani;
    Tani[0] = QStringLiteral("回");
}

TCategoryInfo::~TCategoryInfo() = default;

// Indexes outside the kinds are ignored, so SetTani(5, ...) changes nothing on a 5-kind object.
// The 6 kinds of TWalkingCategoryInfo make its index 5 a real kind.
void TCategoryInfo::SetTani(int index, const QString &unit)
{
    if (index >= 0 && index < Tani.size())
        Tani[index] = unit;
}

TRecordCalcKind TCategoryInfo::CurrentCalcKind() const
{
    // FIndicationKind may be negative or past the last kind; both read as ckTotal instead of
    // indexing outside CalcKind.
    if (FIndicationKind < 0 || FIndicationKind >= static_cast<int>(CalcKind.size()))
        return ckTotal;
    return CalcKind[FIndicationKind];
}

namespace {
// Speeds few people reach or stay below when doing the kind, in its default speed unit.
void DefaultSpeedLimits(int category, Extended &minSpeed, Extended &maxSpeed)
{
    // Kinds not listed get 0 and 0, which reads as no limit. Swimming's range is in metres per
    // hour because its distance unit is m.
    switch (category) {
    case ctJogging: minSpeed = 3; maxSpeed = 25; break;
    case ctWalking: minSpeed = 0.5; maxSpeed = 10; break;
    case ctSwimming: minSpeed = 300; maxSpeed = 8000; break; // m/h
    case ctBicycle: minSpeed = 3; maxSpeed = 80; break;
    case ctVehicle: minSpeed = 0; maxSpeed = 1200; break;
    default: minSpeed = 0; maxSpeed = 0; break;
    }
}
}

Extended TCategoryInfo::MinSpeed() const
{
    // Stored limits win. Otherwise the default is worked out again from the current kind code, so
    // changing the code changes the defaults returned.
    if (FHasSpeedLimits)
        return FMinSpeed;
    Extended lo = 0, hi = 0;
    DefaultSpeedLimits(FCategory, lo, hi);
    return lo;
}

Extended TCategoryInfo::MaxSpeed() const
{
    if (FHasSpeedLimits)
        return FMaxSpeed;
    Extended lo = 0, hi = 0;
    DefaultSpeedLimits(FCategory, lo, hi);
    return hi;
}

void TCategoryInfo::SetSpeedLimits(Extended minSpeed, Extended maxSpeed)
{
    // The defaults compared against are those of FCategory at this moment, so the kind code must
    // be set first. On a jogging object (3, 25) leaves HasOwnSpeedLimits false and (3, 30) sets
    // it, but with the code still 0 the defaults are (0, 0).
    Extended lo = 0, hi = 0;
    DefaultSpeedLimits(FCategory, lo, hi);
    // The defaults set again are the defaults: the diary stores nothing for them.
    FHasSpeedLimits = !(minSpeed == lo && maxSpeed == hi);
    FMinSpeed = minSpeed;
    FMaxSpeed = maxSpeed;
}

void TCategoryInfo::Assign(const TCategoryInfo &source)
{
    // The kind code is written directly rather than through SetCategory, so a subclass's fixed
    // unit is not reset here; it arrives with Tani.
    FCategory = source.FCategory;
    FHasSpeedLimits = source.FHasSpeedLimits;
    FMinSpeed = source.FMinSpeed;
    FMaxSpeed = source.FMaxSpeed;
    FIndicationKind = source.FIndicationKind;
    FIsRecordData = source.FIsRecordData;
    FIsTime = source.FIsTime;
    FIsWeather = source.FIsWeather;
    FIsTemperature = source.FIsTemperature;
    FIsWindDirection = source.FIsWindDirection;
    FIsWindSpeed = source.FIsWindSpeed;
    // Only the indication kinds both objects have are copied, so the target keeps its own count.
    // RecordNumber is not copied, and the graph and map objects stay in place with only their
    // contents assigned.
    const int n = std::min(Tani.size(), source.Tani.size());
    for (int i = 0; i < n; ++i)
        Tani[i] = source.Tani.at(i);
    const size_t m = std::min(CalcKind.size(), source.CalcKind.size());
    for (size_t i = 0; i < m; ++i)
        CalcKind[i] = source.CalcKind[i];
    FGraphInfo->Assign(*source.FGraphInfo);
    FMonthGraphInfo->Assign(*source.FMonthGraphInfo);
    FYearGraphInfo->Assign(*source.FYearGraphInfo);
    FSpeedGraphInfo->Assign(*source.FSpeedGraphInfo);
    FMapInfo->Assign(*source.FMapInfo);
}

// --- timed kinds ---------------------------------------------------------------------------

TTimeCategoryInfo::TTimeCategoryInfo(int recordNumber, const QString &distanceUnit)
    : TCategoryInfo(recordNumber)
{
    // Kind 1 is the distance and kind 2 the speed, in the distance unit per hour (km/h, or m/h for
    // swimming). The speed is combined as a weighted average instead of a sum.
    SetIsTime(true);
    SetTani(1, distanceUnit);
    SetTani(2, distanceUnit + QStringLiteral("/h"));
    CalcKind[2] = ckWeightedAverage;
}

TEnergyConsumptionCategoryInfo::TEnergyConsumptionCategoryInfo(int recordNumber, const QString &distanceUnit)
    : TTimeCategoryInfo(recordNumber, distanceUnit)
{
    // Kind 3, weight in kg, is averaged; kind 4, energy in kcal, stays totalled.
    SetTani(3, QStringLiteral("kg"));
    SetTani(4, QStringLiteral("kcal"));
    CalcKind[3] = ckAverage;
}

void TEnergyConsumptionCategoryInfo::Assign(const TCategoryInfo &source)
{
    TTimeCategoryInfo::Assign(source);
    // The cast succeeds only when the source is of this class or one derived from it. For any
    // other source the flag keeps its own value, and the other Assign overrides behave the same
    // way.
    if (auto src = dynamic_cast<const TEnergyConsumptionCategoryInfo *>(&source))
        FIsWeight = src->FIsWeight;
}

void TWalkingCategoryInfo::SetCategory(TCategoryType value)
{
    TEnergyConsumptionCategoryInfo::SetCategory(value);
    // The steps unit of kind 5 is set again on every code change, after the base stores the code.
    SetTani(5, QStringLiteral("歩"));
}

void TWalkingCategoryInfo::Assign(const TCategoryInfo &source)
{
    TEnergyConsumptionCategoryInfo::Assign(source);
    if (auto src = dynamic_cast<const TWalkingCategoryInfo *>(&source))
        FIsPedometer = src->FIsPedometer;
}

TVehicleCategoryInfo::TVehicleCategoryInfo()
{
    // Clears IsRecordData and starts the shown indication kind at 0 instead of 1; the evaluation
    // and sightseeing kinds do the same.
    SetIsRecordData(false);
    SetIndicationKind(0);
}

// --- fishing, evaluation and the one-value kinds -------------------------------------------

TFishingCategoryInfo::TFishingCategoryInfo() : TCategoryInfo(4)
{
    // Kinds 1 to 3 take the units 匹, cm and ℃. Size and temperature are averaged, while the catch
    // stays totalled.
    SetTani(1, QStringLiteral("匹"));
    SetTani(2, QStringLiteral("cm"));
    SetTani(3, QStringLiteral("℃"));
    CalcKind[2] = ckAverage;
    CalcKind[3] = ckAverage;
}

void TFishingCategoryInfo::Assign(const TCategoryInfo &source)
{
    TCategoryInfo::Assign(source);
    if (auto src = dynamic_cast<const TFishingCategoryInfo *>(&source)) {
        FIsWaterTemperature = src->FIsWaterTemperature;
        FIsDimension = src->FIsDimension;
    }
}

TEvaluationCategoryInfo::TEvaluationCategoryInfo()
{
    SetIsRecordData(false);
    SetIndicationKind(0);
    // Kind 1 of the evaluation kinds is averaged instead of totalled.
    CalcKind[1] = ckAverage;
}

void TEvaluationCategoryInfo::Assign(const TCategoryInfo &source)
{
    TCategoryInfo::Assign(source);
    if (auto src = dynamic_cast<const TEvaluationCategoryInfo *>(&source))
        FIsUrl = src->FIsUrl;
}

TRestaurantCategoryInfo::TRestaurantCategoryInfo()
{
    SetTani(0, QStringLiteral("軒"));
}

void TBookCategoryInfo::SetCategory(TCategoryType value)
{
    TEvaluationCategoryInfo::SetCategory(value);
    // Unit 0 is reset to 冊 whenever the kind code is set, after the base stores it.
    SetTani(0, QStringLiteral("冊"));
}

void TBookCategoryInfo::Assign(const TCategoryInfo &source)
{
    TEvaluationCategoryInfo::Assign(source);
    if (auto src = dynamic_cast<const TBookCategoryInfo *>(&source))
        FIsAuthor = src->FIsAuthor;
}

TShoppingCategoryInfo::TShoppingCategoryInfo()
{
    SetTani(1, QStringLiteral("円"));
}

TWeightCategoryInfo::TWeightCategoryInfo()
{
    SetTani(1, QStringLiteral("kg"));
    // Weights are averaged over actions instead of summed.
    CalcKind[1] = ckAverage;
}

TFileCategoryInfo::TFileCategoryInfo()
{
    SetTani(0, QStringLiteral("個"));
    SetTani(1, QStringLiteral("個"));
}

TCalorieCategoryInfo::TCalorieCategoryInfo()
{
    SetTani(1, QStringLiteral("kcal"));
}

TSightseeingCategoryInfo::TSightseeingCategoryInfo()
{
    SetIsRecordData(false);
    SetIndicationKind(0);
}

TBloodPressureCategoryInfo::TBloodPressureCategoryInfo() : TCategoryInfo(4)
{
    // Blood pressure is timed and has four kinds: two pressures in mmHg and a pulse per minute,
    // all averaged.
    SetIsTime(true);
    SetTani(1, QStringLiteral("mmHg"));
    SetTani(2, QStringLiteral("mmHg"));
    SetTani(3, QStringLiteral("回/分"));
    CalcKind[1] = ckAverage;
    CalcKind[2] = ckAverage;
    CalcKind[3] = ckAverage;
}

void TBloodPressureCategoryInfo::Assign(const TCategoryInfo &source)
{
    TCategoryInfo::Assign(source);
    if (auto src = dynamic_cast<const TBloodPressureCategoryInfo *>(&source)) {
        FIsPulse = src->FIsPulse;
        FIsMinBloodPressure = src->FIsMinBloodPressure;
    }
}

// --- TCategoryInfoList ---------------------------------------------------------------------

TCategoryInfo *TCategoryInfoList::GetCategoryItems(int category) const
{
    // Linear search in list order; if two objects share a code, the earlier one is returned.
    for (TCategoryInfo *info : FItems)
        if (info->Category() == category)
            return info;
    return nullptr;
}

void TCategoryInfoList::FreeAll()
{
    // The objects are deleted before the list is cleared, so any other pointer to them dangles
    // afterwards.
    qDeleteAll(FItems);
    FItems.clear();
}

void TCategoryInfoList::CopyList(const TCategoryInfoList &source)
{
    FreeAll();
    for (const TCategoryInfo *src : source) {
        // The copy is built for the source's code so that Assign can carry the subclass flags
        // over. The unique_ptr frees it if Assign throws before the list takes it.
        std::unique_ptr<TCategoryInfo> info(CreateCategoryInfo(src->Category()));
        info->Assign(*src);
        Add(info.release());
    }
}
