#pragma once
// The record of an action: the entered value, its units and the start time, and for the
// built-in kinds the derived values (speed, calories) and extra measurements.
//
// Every value is computed for an explicit indication kind (ViewDataFor and friends), so hints,
// totals and formulas can look at another kind without switching the record's own
// IndicationKind and having to put it back afterwards.
#include <QString>
#include <QStringList>

#include "model/date_time.h"

class TCategoryInfo;

class TRecordData
{
public:
    TRecordData() : TRecordData(2) {}
    virtual ~TRecordData() = default;
    TRecordData(const TRecordData &) = delete;
    TRecordData &operator=(const TRecordData &) = delete;

    Extended Data() const { return FData; }
    virtual void SetData(Extended value) { FData = value; }
    int RecordNumber() const { return FRecordNumber; }
    int IndicationKind() const { return FIndicationKind; }
    void SetIndicationKind(int value) { FIndicationKind = value; }
    TDateTime StartTime() const { return FStartTime; }
    void SetStartTime(TDateTime value) { FStartTime = value; }
    // StartTime as "hh:mm".
    QString TimeStr() const;

    // Unit text per indication kind; RecordNumber entries.
    QStringList Tani;

    // The shown value, its text, unit and caption for the current indication kind.
    Extended ViewData() const { return ViewDataFor(FIndicationKind); }
    QString ViewDataStr() const { return ViewDataStrFor(FIndicationKind); }
    QString ViewTani() const { return ViewTaniFor(FIndicationKind); }
    QString ViewTitle() const { return ViewTitleFor(FIndicationKind); }

    // The same for any indication kind.
    virtual Extended ViewDataFor(int kind) const;
    virtual QString ViewDataStrFor(int kind) const;
    QString ViewTaniFor(int kind) const;
    virtual QString ViewTitleFor(int kind) const;

    virtual QString GetHint(const TCategoryInfo &info) const;
    virtual void Assign(const TRecordData &source);

protected:
    explicit TRecordData(int recordNumber);
    // "title： value unit" and CR LF for one indication kind.
    QString RecordLine(int kind) const;

private:
    Extended FData = 1;
    int FRecordNumber;
    int FIndicationKind = 1;
    TDateTime FStartTime = 0;
};

// A record with an end time; the value is a distance and kind 2 its speed.
class TTimeRecord : public TRecordData
{
public:
    TTimeRecord() : TTimeRecord(3) {}
    // Whether start and end differ (a speed can be computed).
    bool HasTimeSpan() const { return HasDuration(); }

    TDateTime EndTime() const { return FEndTime; }
    void SetEndTime(TDateTime value) { FEndTime = value; }
    QString EndTimeStr() const;
    // The duration in hours. An end before the start is taken as the next day's time, so the
    // duration is never negative.
    Extended Hours() const;

    Extended ViewDataFor(int kind) const override;
    QString ViewDataStrFor(int kind) const override;
    QString ViewTitleFor(int kind) const override;
    QString GetHint(const TCategoryInfo &info) const override;
    void Assign(const TRecordData &source) override;

protected:
    explicit TTimeRecord(int recordNumber);
    bool HasDuration() const { return FEndTime != StartTime(); }

private:
    TDateTime FEndTime;
};

// A timed record that also derives the energy consumed from the body weight and METs.
class TEnergyConsumptionRecord : public TTimeRecord
{
public:
    TEnergyConsumptionRecord() : TEnergyConsumptionRecord(5) {}

    Extended Weight() const { return FWeight; }
    void SetWeight(Extended value) { FWeight = value; }
    // The body weight the calories use when the action has no weight of its own (the kind's
    // weight entry is off): that of the latest weight action on or before the action's day.
    // 0 when there is none; then the record's own Weight serves. Never stored.
    Extended BodyWeight() const { return FBodyWeight; }
    void SetBodyWeight(Extended value) { FBodyWeight = value; }
    // The weight the calories are computed with.
    Extended CalorieWeight() const { return FBodyWeight > 0 ? FBodyWeight : FWeight; }
    // Metabolic equivalent of the activity.
    virtual Extended GetMets() const;
    // Kilocalories: METs × 1.05 × hours × body weight (CalorieWeight).
    Extended Calorie() const;

    Extended ViewDataFor(int kind) const override;
    QString ViewDataStrFor(int kind) const override;
    QString ViewTitleFor(int kind) const override;
    void Assign(const TRecordData &source) override;

protected:
    explicit TEnergyConsumptionRecord(int recordNumber);

private:
    Extended FWeight = 60;
    Extended FBodyWeight = 0;
};

class TJoggingRecord : public TEnergyConsumptionRecord
{
public:
    Extended GetMets() const override;
};

class TBicycleRecord : public TEnergyConsumptionRecord
{
public:
    Extended GetMets() const override;
};

class TSwimmingRecord : public TEnergyConsumptionRecord
{
public:
    Extended GetMets() const override;
};

class TWalkingRecord : public TEnergyConsumptionRecord
{
public:
    TWalkingRecord() : TEnergyConsumptionRecord(6) {}

    int Pedometer() const { return FPedometer; }
    void SetPedometer(int value) { FPedometer = value; }

    Extended GetMets() const override;
    Extended ViewDataFor(int kind) const override;
    QString ViewDataStrFor(int kind) const override;
    QString ViewTitleFor(int kind) const override;
    QString GetHint(const TCategoryInfo &info) const override;
    void Assign(const TRecordData &source) override;

private:
    int FPedometer = 0;
};

class TFishingRecord : public TRecordData
{
public:
    TFishingRecord() : TRecordData(4) {}

    Extended Dimension() const { return FDimension; }
    void SetDimension(Extended value) { FDimension = value; }
    Extended WaterTemperature() const { return FWaterTemperature; }
    void SetWaterTemperature(Extended value) { FWaterTemperature = value; }

    Extended ViewDataFor(int kind) const override;
    QString ViewTitleFor(int kind) const override;
    QString GetHint(const TCategoryInfo &info) const override;
    void Assign(const TRecordData &source) override;

private:
    Extended FDimension = 0;
    Extended FWaterTemperature = 0;
};

class TBloodPressureRecord : public TRecordData
{
public:
    // The start time is the moment of creation, not "00:00".
    TBloodPressureRecord();

    Extended MinBloodPressure() const { return FMinBloodPressure; }
    void SetMinBloodPressure(Extended value) { FMinBloodPressure = value; }
    Extended Pulse() const { return FPulse; }
    void SetPulse(Extended value) { FPulse = value; }

    Extended ViewDataFor(int kind) const override;
    QString ViewTitleFor(int kind) const override;
    QString GetHint(const TCategoryInfo &info) const override;
    void Assign(const TRecordData &source) override;

private:
    Extended FMinBloodPressure = 1;
    Extended FPulse = 1;
};

// One row of a METs table: the speed band [Lower, Upper) in km/h and its METs value.
struct TMetsBand
{
    Extended Lower;
    Extended Upper;
    Extended Mets;
};

// METs for a speed in a table of bands: below the second band the first value, from the
// upper edge of the second-to-last band the last value, in between linear interpolation
// between band midpoints. The speed is first rounded to 9 decimals, so a speed that a saved
// and reopened time gives differs from the typed one by nothing the bands can see.
Extended InterpolateMets(const TMetsBand *bands, int count, Extended speed);
Extended BicycleMets(Extended speed);
Extended JoggingMets(Extended speed);
Extended WalkingMets(Extended speed);
