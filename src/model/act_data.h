#pragma once
// Actions: one activity of a category on a day, with its record, place and links, and the
// action classes of the built-in kinds.
#include <QString>
#include <QStringList>
#include <QUuid>
#include <memory>

#include "model/category.h"
#include "model/link_data.h"
#include "model/record_data.h"
#include "model/ref_list.h"

class TCategoryInfo;
class TDayData;

// Where an action happened.
class TPlace
{
public:
    virtual ~TPlace() = default;
    virtual void Assign(const TPlace &source);

    QString Title() const { return FTitle; }
    void SetTitle(const QString &v) { FTitle = v; }
    QString Address() const { return FAddress; }
    void SetAddress(const QString &v) { FAddress = v; }
    Extended Latitude() const { return FLatitude; }
    void SetLatitude(Extended v) { FLatitude = v; }
    Extended Longitude() const { return FLongitude; }
    void SetLongitude(Extended v) { FLongitude = v; }

private:
    QString FTitle;
    QString FAddress;
    Extended FLatitude = 0;
    Extended FLongitude = 0;
};

// Names of the wind directions 0..15 (north, then clockwise).
extern const char16_t *const WindDirectionNames[16];
QString WindDirectionName(int direction);

// Memo texts: the lines each followed by CR LF, and lines from a text with CR LF or LF breaks.
QString MemoText(const QStringList &lines);
QStringList MemoLines(const QString &text);
// The searches' text test (ContainsText of model/half_width.h): letter case and the width of
// letters, digits and katakana do not count; an empty keyword occurs nowhere.
bool ContainsKeyword(const QString &text, const QString &keyword);

class TActData
{
public:
    TActData();
    virtual ~TActData();
    TActData(const TActData &) = delete;
    TActData &operator=(const TActData &) = delete;

    // What identifies the action across versions of the diary (a copy on another computer, a
    // conflict copy): a GUID of its own, kept in the file. Every new action gets a fresh one;
    // Assign copies it, so an action copied back from a dialog or a history step stays itself.
    // An action that becomes an action of its own from a copy takes a fresh one (NewCode).
    const QUuid &GuidCode() const { return FGuidCode; }
    void SetGuidCode(const QUuid &v) { FGuidCode = v; }
    static QUuid NewCode();

    TCategoryType Category() const { return FCategory; }
    void SetCategory(TCategoryType v) { FCategory = v; }
    QString UserCategory() const { return FUserCategory; }
    void SetUserCategory(const QString &v) { FUserCategory = v; }
    QString Title() const { return FTitle; }
    void SetTitle(const QString &v) { FTitle = v; }
    QString Tag() const { return FTag; }
    void SetTag(const QString &v) { FTag = v; }
    QStringList &Memo() { return FMemo; }
    const QStringList &Memo() const { return FMemo; }
    QString Weather() const { return FWeather; }
    void SetWeather(const QString &v) { FWeather = v; }
    Extended Temperature() const { return FTemperature; }
    void SetTemperature(Extended v) { FTemperature = v; }
    // 0..15 index into the wind direction names; 255 = none.
    int WindDirection() const { return FWindDirection; }
    void SetWindDirection(int v) { FWindDirection = static_cast<quint8>(v); }
    Extended WindSpeed() const { return FWindSpeed; }
    void SetWindSpeed(Extended v) { FWindSpeed = v; }
    TPlace *Place() { return &FPlace; }
    const TPlace *Place() const { return &FPlace; }
    TRecordData *RecordData() const { return FRecordData.get(); }
    // Links to files, things and persons; the list is the action's, the links are shared.
    TLinkDataList *LinkDataList() { return &FLinkDataList; }
    const TLinkDataList *LinkDataList() const { return &FLinkDataList; }
    TDayData *DayData() const { return FDayData; }
    void SetDayData(TDayData *v) { FDayData = v; }
    int TempData() const { return FTempData; }
    void SetTempData(int v) { FTempData = v; }

    // The kind's display name, or the user category's name.
    QString CategoryStr() const;

    virtual QString GetHint(const TCategoryInfo &info) const;
    virtual QString GetRecordHint(const TCategoryInfo &info) const;
    // Copies the action; subclass fields only from an action of the same class. The links are
    // shared, not copied.
    virtual void Assign(const TActData &source);
    // Keyword test over the action's texts; linkIndex is always set to -1.
    virtual bool Find(const QString &keyword, int &linkIndex) const;
    // Runs just before the action leaves its day: deletes the generated view files of its
    // links (never the linked files, never the links).
    void Delete();

protected:
    explicit TActData(std::unique_ptr<TRecordData> record);

private:
    QUuid FGuidCode;
    TCategoryType FCategory = ctUserCategory;
    QString FUserCategory;
    QString FTitle;
    QString FTag;
    QStringList FMemo;
    QString FWeather;
    Extended FTemperature = 0;
    quint8 FWindDirection = 255;
    Extended FWindSpeed = 0;
    TPlace FPlace;
    std::unique_ptr<TRecordData> FRecordData;
    TLinkDataList FLinkDataList;
    TDayData *FDayData = nullptr;
    int FTempData = 0;
};

// --- timed actions -------------------------------------------------------------------------

class TTimeAct : public TActData
{
public:
    TTimeAct() : TActData(std::make_unique<TTimeRecord>()) {}
    TTimeRecord *TimeRecord() const { return static_cast<TTimeRecord *>(RecordData()); }

protected:
    explicit TTimeAct(std::unique_ptr<TTimeRecord> record) : TActData(std::move(record)) {}
};

class TEnergyConsumptionAct : public TTimeAct
{
public:
    TEnergyConsumptionAct() : TTimeAct(std::make_unique<TEnergyConsumptionRecord>()) {}
    TEnergyConsumptionRecord *EnergyRecord() const { return static_cast<TEnergyConsumptionRecord *>(RecordData()); }

protected:
    explicit TEnergyConsumptionAct(std::unique_ptr<TEnergyConsumptionRecord> record) : TTimeAct(std::move(record)) {}
};

class TJoggingAct : public TEnergyConsumptionAct
{
public:
    TJoggingAct();
};

class TBicycleAct : public TEnergyConsumptionAct
{
public:
    TBicycleAct();
};

class TWalkingAct : public TTimeAct
{
public:
    TWalkingAct();
};

class TSwimmingAct : public TTimeAct
{
public:
    TSwimmingAct();
};

// A timed action from one place to another.
class TTimePlaceAct : public TTimeAct
{
public:
    QString DeparturePlace() const { return FDeparturePlace; }
    void SetDeparturePlace(const QString &v) { FDeparturePlace = v; }
    QString ArrivalPlace() const { return FArrivalPlace; }
    void SetArrivalPlace(const QString &v) { FArrivalPlace = v; }

    QString GetRecordHint(const TCategoryInfo &info) const override;
    void Assign(const TActData &source) override;
    bool Find(const QString &keyword, int &linkIndex) const override;

private:
    QString FDeparturePlace;
    QString FArrivalPlace;
};

class TVehicleAct : public TTimePlaceAct
{
public:
    TVehicleAct();
};

// --- counted actions -----------------------------------------------------------------------

class TQuantityAct : public TActData
{
public:
    TQuantityAct() = default;

protected:
    explicit TQuantityAct(std::unique_ptr<TRecordData> record) : TActData(std::move(record)) {}
};

class TFishingAct : public TQuantityAct
{
public:
    TFishingAct();
    QString FishSpecies() const { return FFishSpecies; }
    void SetFishSpecies(const QString &v) { FFishSpecies = v; }

    void Assign(const TActData &source) override;
    bool Find(const QString &keyword, int &linkIndex) const override;

private:
    QString FFishSpecies;
};

class TShoppingAct : public TQuantityAct
{
public:
    TShoppingAct();
};

class TWeightAct : public TQuantityAct
{
public:
    TWeightAct();
};

class TFileAct : public TQuantityAct
{
public:
    TFileAct();
};

class TCalorieAct : public TQuantityAct
{
public:
    TCalorieAct();
};

class TBloodPressureAct : public TQuantityAct
{
public:
    TBloodPressureAct();
};

// --- evaluated actions ---------------------------------------------------------------------

class TEvaluationAct : public TActData
{
public:
    QString Url() const { return FUrl; }
    void SetUrl(const QString &v) { FUrl = v; }

    void Assign(const TActData &source) override;
    bool Find(const QString &keyword, int &linkIndex) const override;

private:
    QString FUrl;
};

class THotelAct : public TEvaluationAct
{
public:
    THotelAct();
};

class TRestaurantAct : public TEvaluationAct
{
public:
    TRestaurantAct();
};

class TSweetsAct : public TEvaluationAct
{
public:
    TSweetsAct();
};

class TBookAct : public TEvaluationAct
{
public:
    TBookAct();
    QString Author() const { return FAuthor; }
    void SetAuthor(const QString &v) { FAuthor = v; }

    void Assign(const TActData &source) override;
    bool Find(const QString &keyword, int &linkIndex) const override;

private:
    QString FAuthor;
};

class TSightseeingAct : public TActData
{
public:
    TSightseeingAct();
};

// Typed list of actions; it refers to them and does not free them.
class TActDataList : public TRefList<TActData>
{
public:
    // Frees the actions of this list, then appends a plain TActData copy of each source action.
    void CopyList(const TActDataList &source);
    // Ascending by the record's start time (not stable).
    void DateSort();
    // Frees every action and empties the list.
    void FreeAll();
};
