/*
 * Implements the record kinds. Each level answers ViewDataFor, ViewDataStrFor and ViewTitleFor for
 * the indication kinds it adds and passes every other kind on to its base. Because the base
 * ViewDataStrFor calls the virtual ViewDataFor, RecordLine and the hints built from it always show
 * the most derived value. TTimeRecord derives speed as distance divided by Hours,
 * TEnergyConsumptionRecord derives calories from GetMets, and walking, jogging and cycling get
 * their METs by interpolating the speed in band tables. Each Assign copies its base's fields
 * first, then uses dynamic_cast to copy only the fields both records share.
 */
#include "record_data.h"

#include <cmath>
#include <iterator>

#include "model/category_info.h"
#include "model/num_text.h"
#include "model/shown_text.h"

#include <QCoreApplication>

namespace {
// Every line of a hint ends in CR LF.
const QString HintLineBreak = QStringLiteral("\r\n");

// Speed bands of the built-in energy tables. The edges are extended numbers like the speeds
// they are compared with: as doubles, a typed 32.2 km/h would fall just below the edge 32.2.
const TMetsBand BicycleBands[] = {
    {12.9L, 16.1L, 4}, {16.1L, 19.3L, 6}, {19.3L, 22.5L, 8}, {22.5L, 25.7L, 10}, {25.7L, 32.2L, 12},
    {32.2L, 38.9L, 16},
};
// Each band's Upper equals the next band's Lower; InterpolateMets relies on this gapless,
// ascending order.
const TMetsBand JoggingBands[] = {
    {7.6L, 8.0L, 7},       {8.0L, 8.4L, 8},       {8.4L, 9.7L, 9},    {9.7L, 10.8L, 10},
    {10.8L, 11.3L, 11},    {11.3L, 12.1L, 11.5L}, {12.1L, 12.9L, 12.5L}, {12.9L, 13.8L, 13.5L},
    {13.8L, 14.5L, 14},    {14.5L, 16.1L, 15},    {16.1L, 17.5L, 16},   {17.5L, 18.9L, 18},
};
const TMetsBand WalkingBands[] = {
    {2.4L, 3.2L, 2.0L}, {3.2L, 4.0L, 2.5L}, {4.0L, 4.8L, 3.0L}, {4.8L, 5.6L, 3.3L},
    {5.6L, 6.4L, 3.8L}, {6.4L, 7.2L, 5.0L}, {7.2L, 8.0L, 6.3L}, {8.0L, 8.8L, 8.0L},
};

// A band's midpoint is its anchor for interpolation; for example, the walking band 4.0 to 4.8 has
// its midpoint at 4.4.
Extended Mid(const TMetsBand &b) { return (b.Lower + b.Upper) / 2; }
}

// --- TRecordData ---------------------------------------------------------------------------

namespace {
// A record starts with empty units, mostly to be overwritten at once: one shared list per
// length spares every new record its own allocation until a unit is set.
QStringList EmptyUnits(int count)
{
    static const QStringList lists[] = {QStringList(0), QStringList(1), QStringList(2), QStringList(3),
                                        QStringList(4), QStringList(5), QStringList(6), QStringList(7)};
    // Counts outside 0..7 get a new list of their own, and a negative count gives an empty one.
    if (count >= 0 && count < static_cast<int>(std::size(lists)))
        return lists[count];
    return QStringList(qMax(count, 0));
}
}

// Tani starts with one empty unit per indication kind, RecordNumber of them.
TRecordData::TRecordData(int recordNumber) : Tani(EmptyUnits(recordNumber)), FRecordNumber(recordNumber) {}

QString TRecordData::TimeStr() const
{
    return TimeToHMStr(FStartTime);
}

Extended TRecordData::ViewDataFor(int kind) const
{
    // Kind 0, the count, yields 1 for every record. Each other kind that the base knows returns
    // the entered value.
    return kind == 0 ? 1 : FData;
}

QString TRecordData::ViewDataStrFor(int kind) const
{
    return FloatToStr(ViewDataFor(kind));
}

QString TRecordData::ViewTaniFor(int kind) const
{
    // An indication kind outside the unit list yields an empty unit instead of failing.
    return kind >= 0 && kind < Tani.size() ? Tani.at(kind) : QString();
}

QString TRecordData::ViewTitleFor(int kind) const
{
    return kind == 0 ? QStringLiteral("回数") : QStringLiteral("記録");
}

QString TRecordData::RecordLine(int kind) const
{
    // Builds the caption, the translated colon separator, the value text, a space and the unit,
    // all for the same kind.
    return ShownText(ViewTitleFor(kind)) + QCoreApplication::translate("TActData", "： ") + ViewDataStrFor(kind) + QLatin1Char(' ') +
           ShownText(ViewTaniFor(kind)) + HintLineBreak;
}

QString TRecordData::GetHint(const TCategoryInfo &info) const
{
    QString s;
    // The record line uses the record's own FIndicationKind, not a fixed kind.
    if (info.IsTime())
        s += TimeStr() + HintLineBreak;
    if (info.IsRecordData())
        s += RecordLine(FIndicationKind);
    return s;
}

void TRecordData::Assign(const TRecordData &source)
{
    FIndicationKind = source.FIndicationKind;
    FData = source.FData;
    FStartTime = source.FStartTime;
    // Copies only as many units as both lists hold, so the target keeps its own length and any
    // units beyond that. FRecordNumber is never copied.
    const int n = std::min(Tani.size(), source.Tani.size());
    for (int i = 0; i < n; ++i)
        Tani[i] = source.Tani.at(i);
}

// --- TTimeRecord ---------------------------------------------------------------------------

TTimeRecord::TTimeRecord(int recordNumber) : TRecordData(recordNumber), FEndTime(EncodeTime(1, 0, 0)) {}

QString TTimeRecord::EndTimeStr() const
{
    return TimeToHMStr(FEndTime);
}

Extended TTimeRecord::Hours() const
{
    // An end before the start lies on the next day: a night walk from 23:30 to 00:30 lasts an
    // hour, never minus 23.
    Extended days = static_cast<Extended>(FEndTime) - StartTime();
    // For 23:30 to 00:30, days is about 0.0208 - 0.9792 = -0.9583. floor gives -1, so days becomes
    // 0.0417, which is 1 hour after multiplying by 24.
    if (days < 0)
        days -= std::floor(days);
    return days * 24;
}

Extended TTimeRecord::ViewDataFor(int kind) const
{
    // Without a duration, Hours is 0, so the speed is 0 instead of a division by zero. For 10 km
    // from 9:00 to 11:00 the speed is 5.
    if (kind == 2)
        return HasDuration() ? Data() / Hours() : 0;
    return TRecordData::ViewDataFor(kind);
}

QString TTimeRecord::ViewDataStrFor(int kind) const
{
    // The speed has one decimal, and the text stays empty rather than "0.0" when there is no
    // duration.
    if (kind == 2)
        return HasDuration() ? FormatFloat1(ViewDataFor(kind)) : QString();
    return TRecordData::ViewDataStrFor(kind);
}

QString TTimeRecord::ViewTitleFor(int kind) const
{
    switch (kind) {
    case 1: return QStringLiteral("距離");
    case 2: return QStringLiteral("速度");
    default: return TRecordData::ViewTitleFor(kind);
    }
}

QString TTimeRecord::GetHint(const TCategoryInfo &info) const
{
    QString s;
    if (info.IsTime())
        s += TimeStr() + QStringLiteral(" - ") + EndTimeStr() + HintLineBreak;
    if (info.IsRecordData())
        s += RecordLine(IndicationKind());
    return s;
}

void TTimeRecord::Assign(const TRecordData &source)
{
    TRecordData::Assign(source);
    // The end time is copied only when the source is also a timed record; otherwise the target
    // keeps its own.
    if (auto src = dynamic_cast<const TTimeRecord *>(&source))
        FEndTime = src->FEndTime;
}

// --- TEnergyConsumptionRecord --------------------------------------------------------------

TEnergyConsumptionRecord::TEnergyConsumptionRecord(int recordNumber) : TTimeRecord(recordNumber) {}

Extended TEnergyConsumptionRecord::GetMets() const
{
    // The base value 1 makes the calories 1.05 × hours × weight; the subclasses override it.
    return 1;
}

Extended TEnergyConsumptionRecord::Calorie() const
{
    // Walking at 4.4 km/h (3.0 METs) for 1 hour at 60 kg gives 3 × 1.05 × 1 × 60 = 189 kcal.
    return GetMets() * 1.05L * Hours() * CalorieWeight();
}

Extended TEnergyConsumptionRecord::ViewDataFor(int kind) const
{
    switch (kind) {
    case 3: return FWeight;
    case 4: return Calorie();
    default: return TTimeRecord::ViewDataFor(kind);
    }
}

QString TEnergyConsumptionRecord::ViewDataStrFor(int kind) const
{
    // Calories are shown as whole numbers, and as an empty text when there is no duration. Kind 3,
    // the weight, falls through to the general form.
    if (kind == 4)
        return HasDuration() ? FormatFloat0(ViewDataFor(kind)) : QString();
    return TTimeRecord::ViewDataStrFor(kind);
}

QString TEnergyConsumptionRecord::ViewTitleFor(int kind) const
{
    switch (kind) {
    case 3: return QStringLiteral("体重");
    case 4: return QStringLiteral("カロリー");
    default: return TTimeRecord::ViewTitleFor(kind);
    }
}

void TEnergyConsumptionRecord::Assign(const TRecordData &source)
{
    TTimeRecord::Assign(source);
    // BodyWeight is copied along with Weight, so the copy computes the same calories.
    if (auto src = dynamic_cast<const TEnergyConsumptionRecord *>(&source)) {
        FWeight = src->FWeight;
        FBodyWeight = src->FBodyWeight;
    }
}

Extended TJoggingRecord::GetMets() const
{
    // The speed is the distance divided by Hours; without a duration, the METs are 0 and so are
    // the calories.
    return HasDuration() ? JoggingMets(Data() / Hours()) : 0;
}

Extended TBicycleRecord::GetMets() const
{
    return HasDuration() ? BicycleMets(Data() / Hours()) : 0;
}

Extended TSwimmingRecord::GetMets() const
{
    // Swimming uses a fixed 6 METs whatever the distance, and 0 when there is no duration.
    return HasDuration() ? 6 : 0;
}

// --- TWalkingRecord ------------------------------------------------------------------------

Extended TWalkingRecord::GetMets() const
{
    return HasDuration() ? WalkingMets(Data() / Hours()) : 0;
}

Extended TWalkingRecord::ViewDataFor(int kind) const
{
    // Kind 5 is the step count; every other kind goes to the energy level.
    return kind == 5 ? FPedometer : TEnergyConsumptionRecord::ViewDataFor(kind);
}

QString TWalkingRecord::ViewDataStrFor(int kind) const
{
    return kind == 5 ? FloatToStr(FPedometer) : TEnergyConsumptionRecord::ViewDataStrFor(kind);
}

QString TWalkingRecord::ViewTitleFor(int kind) const
{
    return kind == 5 ? QStringLiteral("歩数") : TEnergyConsumptionRecord::ViewTitleFor(kind);
}

QString TWalkingRecord::GetHint(const TCategoryInfo &info) const
{
    QString s = TEnergyConsumptionRecord::GetHint(info);
    auto walking = dynamic_cast<const TWalkingCategoryInfo *>(&info);
    // The steps line appears only when the category is walking with its pedometer turned on; any
    // other info object skips it.
    if (walking && walking->IsPedometer())
        s += RecordLine(5);
    return s;
}

void TWalkingRecord::Assign(const TRecordData &source)
{
    TEnergyConsumptionRecord::Assign(source);
    if (auto src = dynamic_cast<const TWalkingRecord *>(&source))
        FPedometer = src->FPedometer;
}

// --- TFishingRecord ------------------------------------------------------------------------

Extended TFishingRecord::ViewDataFor(int kind) const
{
    switch (kind) {
    // Kind 1, the catch, is the entered value and comes from the base.
    case 2: return FDimension;
    case 3: return FWaterTemperature;
    default: return TRecordData::ViewDataFor(kind);
    }
}

QString TFishingRecord::ViewTitleFor(int kind) const
{
    switch (kind) {
    case 1: return QStringLiteral("釣果");
    case 2: return QStringLiteral("大きさ");
    case 3: return QStringLiteral("水温");
    default: return TRecordData::ViewTitleFor(kind);
    }
}

QString TFishingRecord::GetHint(const TCategoryInfo &info) const
{
    QString s;
    if (info.IsTime())
        s += TimeStr() + HintLineBreak;
    // The hint always shows kind 1, whatever the indication kind, followed by the extras the
    // category turns on.
    if (info.IsRecordData())
        s += RecordLine(1);
    auto fishing = dynamic_cast<const TFishingCategoryInfo *>(&info);
    if (fishing && fishing->IsDimension())
        s += RecordLine(2);
    if (fishing && fishing->IsWaterTemperature())
        s += RecordLine(3);
    return s;
}

void TFishingRecord::Assign(const TRecordData &source)
{
    TRecordData::Assign(source);
    if (auto src = dynamic_cast<const TFishingRecord *>(&source)) {
        FDimension = src->FDimension;
        FWaterTemperature = src->FWaterTemperature;
    }
}

// --- TBloodPressureRecord ------------------------------------------------------------------

TBloodPressureRecord::TBloodPressureRecord() : TRecordData(4)
{
    // Unlike the other kinds, a new blood pressure record starts at the time it is made.
    SetStartTime(Now());
}

Extended TBloodPressureRecord::ViewDataFor(int kind) const
{
    switch (kind) {
    // Kind 1, the maximum pressure, is the entered value from the base.
    case 2: return FMinBloodPressure;
    case 3: return FPulse;
    default: return TRecordData::ViewDataFor(kind);
    }
}

QString TBloodPressureRecord::ViewTitleFor(int kind) const
{
    switch (kind) {
    case 1: return QStringLiteral("最大血圧");
    case 2: return QStringLiteral("最低血圧");
    case 3: return QStringLiteral("脈拍");
    default: return TRecordData::ViewTitleFor(kind);
    }
}

QString TBloodPressureRecord::GetHint(const TCategoryInfo &info) const
{
    QString s;
    if (info.IsTime())
        s += TimeStr() + HintLineBreak;
    if (info.IsRecordData())
        s += RecordLine(1);
    auto bp = dynamic_cast<const TBloodPressureCategoryInfo *>(&info);
    if (bp && bp->IsMinBloodPressure())
        s += RecordLine(2);
    if (bp && bp->IsPulse())
        s += RecordLine(3);
    return s;
}

void TBloodPressureRecord::Assign(const TRecordData &source)
{
    TRecordData::Assign(source);
    if (auto src = dynamic_cast<const TBloodPressureRecord *>(&source)) {
        FMinBloodPressure = src->FMinBloodPressure;
        FPulse = src->FPulse;
    }
}

// --- METs ----------------------------------------------------------------------------------

Extended InterpolateMets(const TMetsBand *bands, int count, Extended speed)
{
    // A speed is a quotient of a distance and a time that went through the file's 15-digit
    // text: a walk of 8 km in an hour that was saved reads back as 7.99999999999999 km/h.
    // Rounded to 9 decimals, what a person typed lands in the same band before and after.
    const Extended v = std::round(speed * 1e9L) / 1e9L;
    // n is the index of the last band. For the 8 walking bands (n = 7), speeds below 3.2 give 2.0,
    // and speeds from 8.0 (the Upper of band 6) give 8.0. The table needs at least 3 bands so that
    // bands[1], bands[n - 1] and bands[i + 1] exist.
    const int n = count - 1;
    if (v < bands[1].Lower)
        return bands[0].Mets;
    if (v >= bands[n - 1].Upper)
        return bands[n].Mets;
    for (int i = 1; i <= n - 1; ++i) {
        const TMetsBand &b = bands[i];
        if (v >= b.Lower && v < b.Upper) {
            const Extended c = Mid(b);
            // Walking at 4.2 km/h lands in band 4.0 to 4.8 (midpoint 4.4, 3.0 METs), below its
            // midpoint. The result is 2.5 + (3.0 - 2.5) / (4.4 - 3.6) × (4.2 - 3.6) = 2.875.
            if (v < c) {
                const TMetsBand &p = bands[i - 1];
                return p.Mets + (b.Mets - p.Mets) / (c - Mid(p)) * (v - Mid(p));
            }
            // At 4.6 km/h the result is 3.0 + (3.3 - 3.0) / (5.2 - 4.4) × (4.6 - 4.4) = 3.075.
            const TMetsBand &q = bands[i + 1];
            return b.Mets + (q.Mets - b.Mets) / (Mid(q) - c) * (v - c);
        }
    }
    // Not reached for ordered, gapless bands; a NaN speed ends here.
    return bands[0].Mets;
}

Extended BicycleMets(Extended speed)
{
    return InterpolateMets(BicycleBands, static_cast<int>(std::size(BicycleBands)), speed);
}

Extended JoggingMets(Extended speed)
{
    return InterpolateMets(JoggingBands, static_cast<int>(std::size(JoggingBands)), speed);
}

Extended WalkingMets(Extended speed)
{
    return InterpolateMets(WalkingBands, static_cast<int>(std::size(WalkingBands)), speed);
}
