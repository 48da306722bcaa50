#pragma once
// Per-kind category settings: which inputs the action dialog offers, which value is shown,
// how values are totalled, the units, and how the kind's graphs, route and speed graph are
// drawn. The diary holds one settings object per kind code 0..16.
#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

#include "model/category.h"
#include "model/date_time.h"
#include "model/graph_info.h"
#include "model/ref_list.h"

enum TRecordCalcKind { ckTotal, ckAverage, ckWeightedAverage };

class TCategoryInfo
{
public:
    TCategoryInfo() : TCategoryInfo(2) {}
    virtual ~TCategoryInfo();
    TCategoryInfo(const TCategoryInfo &) = delete;
    TCategoryInfo &operator=(const TCategoryInfo &) = delete;

    int IndicationKind() const { return FIndicationKind; }
    void SetIndicationKind(int v) { FIndicationKind = v; }
    bool IsWindSpeed() const { return FIsWindSpeed; }
    void SetIsWindSpeed(bool v) { FIsWindSpeed = v; }
    bool IsWindDirection() const { return FIsWindDirection; }
    void SetIsWindDirection(bool v) { FIsWindDirection = v; }
    bool IsWeather() const { return FIsWeather; }
    void SetIsWeather(bool v) { FIsWeather = v; }
    bool IsTemperature() const { return FIsTemperature; }
    void SetIsTemperature(bool v) { FIsTemperature = v; }
    TMapInfo *MapInfo() const { return FMapInfo.get(); }
    bool IsRecordData() const { return FIsRecordData; }
    void SetIsRecordData(bool v) { FIsRecordData = v; }
    bool IsTime() const { return FIsTime; }
    void SetIsTime(bool v) { FIsTime = v; }
    TCategoryType Category() const { return FCategory; }
    // Stores the kind code; some kinds also reset a fixed unit.
    virtual void SetCategory(TCategoryType value) { FCategory = value; }
    TGraphInfo *GraphInfo() const { return FGraphInfo.get(); }
    TGraphInfo *MonthGraphInfo() const { return FMonthGraphInfo.get(); }
    TGraphInfo *YearGraphInfo() const { return FYearGraphInfo.get(); }
    TSpeedGraphInfo *SpeedGraphInfo() const { return FSpeedGraphInfo.get(); }

    virtual void Assign(const TCategoryInfo &source);

    // Number of indication kinds, the units and the calculation kind of each.
    int RecordNumber;
    QStringList Tani;
    std::vector<TRecordCalcKind> CalcKind;

    // The calculation kind of the category's own indication kind (ckTotal when out of range).
    TRecordCalcKind CurrentCalcKind() const;

    // The speeds (in the kind's speed unit) an action of a timed kind may plausibly have; one
    // outside them is warned of, never refused. 0 is no limit. Until set, the kind's defaults.
    Extended MinSpeed() const;
    Extended MaxSpeed() const;
    void SetSpeedLimits(Extended minSpeed, Extended maxSpeed);
    // Whether the limits were set (stored in the diary) rather than the kind's defaults.
    bool HasOwnSpeedLimits() const { return FHasSpeedLimits; }
    // The longest plausible duration of a timed action, in hours.
    static constexpr int MaxPlausibleHours = 12;

protected:
    explicit TCategoryInfo(int recordNumber);
    // Sets the unit of one indication kind when the kind exists.
    void SetTani(int index, const QString &unit);

private:
    int FIndicationKind = 1;
    bool FHasSpeedLimits = false;
    Extended FMinSpeed = 0;
    Extended FMaxSpeed = 0;
    bool FIsWindSpeed = false;
    bool FIsWindDirection = false;
    bool FIsWeather = false;
    bool FIsTemperature = false;
    std::unique_ptr<TMapInfo> FMapInfo;
    bool FIsRecordData = true;
    bool FIsTime = false;
    TCategoryType FCategory = ctUserCategory;
    std::unique_ptr<TGraphInfo> FGraphInfo;
    std::unique_ptr<TGraphInfo> FMonthGraphInfo;
    std::unique_ptr<TGraphInfo> FYearGraphInfo;
    std::unique_ptr<TSpeedGraphInfo> FSpeedGraphInfo;
};

// Timed kinds: a distance with a start and end time; kind 2 is the speed.
class TTimeCategoryInfo : public TCategoryInfo
{
public:
    TTimeCategoryInfo() : TTimeCategoryInfo(3, QStringLiteral("km")) {}

protected:
    TTimeCategoryInfo(int recordNumber, const QString &distanceUnit);
};

class TEnergyConsumptionCategoryInfo : public TTimeCategoryInfo
{
public:
    TEnergyConsumptionCategoryInfo() : TEnergyConsumptionCategoryInfo(5, QStringLiteral("km")) {}
    bool IsWeight() const { return FIsWeight; }
    void SetIsWeight(bool v) { FIsWeight = v; }
    void Assign(const TCategoryInfo &source) override;

protected:
    TEnergyConsumptionCategoryInfo(int recordNumber, const QString &distanceUnit);

private:
    bool FIsWeight = false;
};

class TWalkingCategoryInfo : public TEnergyConsumptionCategoryInfo
{
public:
    TWalkingCategoryInfo() : TEnergyConsumptionCategoryInfo(6, QStringLiteral("km")) {}
    bool IsPedometer() const { return FIsPedometer; }
    void SetIsPedometer(bool v) { FIsPedometer = v; }
    void SetCategory(TCategoryType value) override;
    void Assign(const TCategoryInfo &source) override;

private:
    bool FIsPedometer = true;
};

class TSwimmingCategoryInfo : public TEnergyConsumptionCategoryInfo
{
public:
    TSwimmingCategoryInfo() : TEnergyConsumptionCategoryInfo(5, QStringLiteral("m")) {}
};

class TVehicleCategoryInfo : public TTimeCategoryInfo
{
public:
    TVehicleCategoryInfo();
};

class TFishingCategoryInfo : public TCategoryInfo
{
public:
    TFishingCategoryInfo();
    bool IsWaterTemperature() const { return FIsWaterTemperature; }
    void SetIsWaterTemperature(bool v) { FIsWaterTemperature = v; }
    bool IsDimension() const { return FIsDimension; }
    void SetIsDimension(bool v) { FIsDimension = v; }
    void Assign(const TCategoryInfo &source) override;

private:
    bool FIsWaterTemperature = false;
    bool FIsDimension = false;
};

class TEvaluationCategoryInfo : public TCategoryInfo
{
public:
    TEvaluationCategoryInfo();
    bool IsUrl() const { return FIsUrl; }
    void SetIsUrl(bool v) { FIsUrl = v; }
    void Assign(const TCategoryInfo &source) override;

private:
    bool FIsUrl = false;
};

class TRestaurantCategoryInfo : public TEvaluationCategoryInfo
{
public:
    TRestaurantCategoryInfo();
};

class TBookCategoryInfo : public TEvaluationCategoryInfo
{
public:
    bool IsAuthor() const { return FIsAuthor; }
    void SetIsAuthor(bool v) { FIsAuthor = v; }
    void SetCategory(TCategoryType value) override;
    void Assign(const TCategoryInfo &source) override;

private:
    bool FIsAuthor = true;
};

// A kind with one value and its unit.
class TShoppingCategoryInfo : public TCategoryInfo
{
public:
    TShoppingCategoryInfo();
};

class TWeightCategoryInfo : public TCategoryInfo
{
public:
    TWeightCategoryInfo();
};

class TFileCategoryInfo : public TCategoryInfo
{
public:
    TFileCategoryInfo();
};

class TCalorieCategoryInfo : public TCategoryInfo
{
public:
    TCalorieCategoryInfo();
};

class TSightseeingCategoryInfo : public TCategoryInfo
{
public:
    TSightseeingCategoryInfo();
};

class TBloodPressureCategoryInfo : public TCategoryInfo
{
public:
    TBloodPressureCategoryInfo();
    bool IsPulse() const { return FIsPulse; }
    void SetIsPulse(bool v) { FIsPulse = v; }
    bool IsMinBloodPressure() const { return FIsMinBloodPressure; }
    void SetIsMinBloodPressure(bool v) { FIsMinBloodPressure = v; }
    void Assign(const TCategoryInfo &source) override;

private:
    // A new diary offers all three values: a reading is saved whole.
    bool FIsPulse = true;
    bool FIsMinBloodPressure = true;
};

// Typed list of settings objects; it refers to them and does not free them.
class TCategoryInfoList : public TRefList<TCategoryInfo>
{
public:
    // The first settings object of the kind code, or nullptr.
    TCategoryInfo *GetCategoryItems(int category) const;
    // Frees every object of this list, then adds a copy of each source object, of its kind's
    // class. The list then owns the copies like the source's owner owns the originals.
    void CopyList(const TCategoryInfoList &source);
    // Frees every object and empties the list.
    void FreeAll();
};

// One enabled kind in the order the category selector offers them.
class TCategoryData
{
public:
    explicit TCategoryData(TCategoryType category = ctUserCategory) : FCategory(category) {}
    TCategoryType Category() const { return FCategory; }
    void SetCategory(TCategoryType v) { FCategory = v; }

private:
    TCategoryType FCategory;
};

using TCategoryList = TRefList<TCategoryData>;
