/*
 * Turns an action's main values into one readable line, gives calorie records the body weight they
 * use, and checks durations and speeds. ActValuesText chooses its layout by the record's dynamic
 * type: timed records go to TimedValues, blood pressure and fishing have layouts of their own, and
 * any other record shows its first value. A weight action also shows its change from the previous
 * weight. The weight lookups walk the days and their actions in list order, so their answers
 * depend on that order.
 */
#include "model/act_values.h"

#include <QCoreApplication>
#include <cmath>

#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/num_text.h"
#include "model/record_data.h"
#include "model/shown_text.h"

namespace {

// "5.2 km": a value with its unit as shown.
QString WithUnit(const QString &Value, const QString &Unit)
{
    const QString unit = ShownText(Unit);
    // An empty unit adds no trailing space: value "12" with no unit stays "12".
    return unit.isEmpty() ? Value : Value + QLatin1Char(' ') + unit;
}

const QString Separator = QStringLiteral(" · ");

// The last weight action of the day in list order, or null.
const TActData *LastWeightOf(const TDayData &Day)
{
    // Each later weight action overwrites the earlier one, so the last in the list wins.
    const TActData *found = nullptr;
    for (const TActData *act : *Day.ActDataList())
        if (act->Category() == ctWeight)
            found = act;
    return found;
}

// The weight action before Act (earlier in its day, or on an earlier day), or null.
const TActData *WeightBefore(const TDayDataList &Days, const TActData &Act)
{
    // Returns the latest weight seen before reaching Act. Act itself is never counted because the
    // identity test comes first, and an Act not found in Days gives null.
    const TActData *last = nullptr;
    for (const TDayData *day : Days)
        for (const TActData *act : *day->ActDataList()) {
            if (act == &Act)
                return last;
            if (act->Category() == ctWeight)
                last = act;
        }
    return nullptr;
}

QString TimedValues(const TActData &Act, const TCategoryInfo *Info)
{
    const auto *record = static_cast<const TTimeRecord *>(Act.RecordData());
    // A null Info means "show everything".
    const bool withRecord = !Info || Info->IsRecordData();
    const bool withTime = !Info || Info->IsTime();
    QStringList parts;
    if (withRecord)
        parts << WithUnit(record->ViewDataStrFor(1), record->ViewTaniFor(1));
    if (withTime && record->HasTimeSpan()) {
        parts << HoursText(record->Hours());
        // Speed and pace are shown only when the first value (Data) is positive.
        if (withRecord && record->Data() > 0) {
            const Extended speed = record->ViewDataFor(2);
            parts << WithUnit(record->ViewDataStrFor(2), record->ViewTaniFor(2));
            // Runners and walkers think in minutes per distance unit.
            const int code = Act.Category();
            if ((code == ctJogging || code == ctWalking) && speed > 0) {
                // Pace is 3600 divided by the speed, rounded to whole seconds before splitting:
                // 10.1 km/h gives 356 s, shown as "5:56 /km". Rounding first keeps the seconds
                // below 60.
                const qint64 seconds = std::llround(3600.0L / speed);
                parts << QStringLiteral("%1:%2 /%3")
                             .arg(seconds / 60)
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                             .arg(ShownText(record->ViewTaniFor(1)));
            }
        }
        // Calories appear only for energy-consumption records with positive METs, and only inside
        // the time-span branch.
        if (const auto *energy = dynamic_cast<const TEnergyConsumptionRecord *>(record))
            if (energy->GetMets() > 0)
                parts << WithUnit(energy->ViewDataStrFor(4), energy->ViewTaniFor(4));
    }
    // The step count depends on neither withTime nor withRecord. It needs a walking category info,
    // so a null Info leaves it out, unlike the other parts.
    if (const auto *walking = dynamic_cast<const TWalkingRecord *>(record)) {
        const auto *info = dynamic_cast<const TWalkingCategoryInfo *>(Info);
        if (info && info->IsPedometer() && walking->Pedometer() > 0)
            parts << WithUnit(walking->ViewDataStrFor(5), walking->ViewTaniFor(5));
    }
    return parts.join(Separator);
}

} // namespace

QString HoursText(Extended Hours)
{
    // Minutes are rounded before splitting, so 1.999 h becomes 120 minutes and shows as "2:00",
    // never "1:60".
    const qint64 minutes = std::llround(Hours * 60);
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

Extended LatestBodyWeight(const TDayDataList &Days, TDateTime Date, TDateTime *WeightDate)
{
    Extended weight = 0;
    // Flooring drops the time of day, so every weight from Date's own day counts.
    const TDateTime day = std::floor(Date);
    for (const TDayData *d : Days) {
        if (d->DateData() > day)
            continue;
        if (const TActData *w = LastWeightOf(*d)) {
            // With WeightDate given, a day earlier than the one already found is skipped, whatever
            // order the list is in. Without it, the last qualifying day in list order wins.
            if (weight > 0 && WeightDate && d->DateData() < *WeightDate)
                continue;
            weight = w->RecordData()->Data();
            if (WeightDate)
                *WeightDate = d->DateData();
        }
    }
    return weight;
}

void UpdateBodyWeights(Diary &ADiary)
{
    // The days are in date order: one pass carries the latest weight along.
    Extended latest = 0;
    for (TDayData *day : ADiary.DayDataList()) {
        // A weight recorded on a day counts for every energy action of that day, including those
        // listed before it.
        if (const TActData *w = LastWeightOf(*day))
            latest = w->RecordData()->Data();
        for (TActData *act : *day->ActDataList()) {
            auto *energy = dynamic_cast<TEnergyConsumptionRecord *>(act->RecordData());
            if (!energy)
                continue;
            const auto *info = dynamic_cast<const TEnergyConsumptionCategoryInfo *>(ADiary.CategoryInfo(act->Category()));
            // The weight passed is 0 when the kind's weight entry is on. A missing info falls back
            // to the latest weight.
            energy->SetBodyWeight(info && info->IsWeight() ? 0 : latest);
        }
    }
}

QString ActValuesText(const TActData &Act, const TCategoryInfo *Info, const TDayDataList *Days)
{
    const TRecordData *record = Act.RecordData();
    if (!record)
        return QString();
    if (dynamic_cast<const TTimeRecord *>(record))
        return TimedValues(Act, Info);
    // Blood pressure is handled before the record-data switch is checked, so its values show even
    // when that switch is off. The first value's unit is written once after both pressures.
    if (const auto *pressure = dynamic_cast<const TBloodPressureRecord *>(record)) {
        const auto *info = dynamic_cast<const TBloodPressureCategoryInfo *>(Info);
        const bool withMin = !info || info->IsMinBloodPressure();
        const bool withPulse = !info || info->IsPulse();
        QString text = pressure->ViewDataStrFor(1);
        if (withMin)
            text += QLatin1Char('/') + pressure->ViewDataStrFor(2);
        text = WithUnit(text, pressure->ViewTaniFor(1));
        if (withPulse)
            text += QStringLiteral(", ") + WithUnit(pressure->ViewDataStrFor(3), pressure->ViewTaniFor(3));
        return text;
    }
    // From here on, a kind whose record-data switch is off shows nothing.
    if (Info && !Info->IsRecordData())
        return QString();
    if (const auto *fishing = dynamic_cast<const TFishingRecord *>(record)) {
        const auto *info = dynamic_cast<const TFishingCategoryInfo *>(Info);
        // With a null Info only the first value is shown, unlike blood pressure, where a null Info
        // shows everything.
        QStringList parts{WithUnit(fishing->ViewDataStrFor(1), fishing->ViewTaniFor(1))};
        if (info && info->IsDimension())
            parts << WithUnit(fishing->ViewDataStrFor(2), fishing->ViewTaniFor(2));
        if (info && info->IsWaterTemperature())
            parts << WithUnit(fishing->ViewDataStrFor(3), fishing->ViewTaniFor(3));
        return parts.join(Separator);
    }
    QString text = WithUnit(record->ViewDataStrFor(1), record->ViewTaniFor(1));
    if (Act.Category() == ctWeight && Days) {
        if (const TActData *before = WeightBefore(*Days, Act)) {
            const Extended change = record->Data() - before->RecordData()->Data();
            const QString sign = change > 0 ? QStringLiteral("+") : change < 0 ? QStringLiteral("−") : QStringLiteral("±");
            // The change is rounded to two decimals: 70.5 after 70.9 gives "(−0.4)". A nonzero
            // change below 0.005 still takes + or − but shows "0".
            text += QStringLiteral(" (") + sign + FloatToStr(std::round(std::fabs(change) * 100) / 100) +
                    QLatin1Char(')');
        }
    }
    return text;
}

QStringList PlausibilityWarnings(const TActData &Act, const TCategoryInfo &Info)
{
    QStringList warnings;
    const auto *record = dynamic_cast<const TTimeRecord *>(Act.RecordData());
    // Only timed records with a span, of a kind whose time switch is on, are checked.
    if (!record || !Info.IsTime() || !record->HasTimeSpan())
        return warnings;
    const Extended hours = record->Hours();
    if (hours > TCategoryInfo::MaxPlausibleHours)
        warnings << QCoreApplication::translate("TActValues", "%1 から %2 までの %3 時間は %4 時間を超えています（終了時刻が開始時刻より前なら翌日の時刻とみなします）")
                        .arg(record->TimeStr(), record->EndTimeStr(), HoursText(hours))
                        .arg(TCategoryInfo::MaxPlausibleHours);
    if (Info.IsRecordData() && record->Data() > 0) {
        const Extended speed = record->ViewDataFor(2);
        const Extended lo = Info.MinSpeed();
        // A limit of 0 means no bound on that side, and a missing upper bound is shown as ∞.
        const Extended hi = Info.MaxSpeed();
        // The kind's unit: a record read from a file may carry none of its own.
        const QString unit = ShownText(Info.Tani.value(2, record->ViewTaniFor(2)));
        if ((lo > 0 && speed < lo) || (hi > 0 && speed > hi))
            warnings << QCoreApplication::translate("TActValues", "速度 %1 %2 は%3の範囲（%4～%5 %2）の外です")
                            .arg(FormatFloat1(speed), unit, ShownCategoryName(Act.Category()), FloatToStr(lo),
                                 hi > 0 ? FloatToStr(hi) : QStringLiteral("∞"));
    }
    return warnings;
}
