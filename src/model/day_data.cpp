/*
 * Holds one diary day and the list of days. A day owns and frees its actions, while the list frees
 * its days only through FreeAll. Find tests the day's own texts before its actions, and
 * CalcOneDayCategoryData gathers the raw figures that GetCategoryData turns into a sum or a mean.
 */
#include "day_data.h"

#include "model/category_info.h"

TDayData::~TDayData()
{
    // Deleting a day also deletes every action still in its list, so an action that must outlive
    // the day has to be removed from the list first.
    FActDataList.FreeAll();
}

QString TDayData::DateStr() const
{
    return FDateData < 0 ? QString() : DateToStr(FDateData);
}

bool TDayData::Find(const QString &keyword, bool isDown, int &actIndex) const
{
    // Set first so that every false return, including the one for an empty keyword, leaves -1.
    actIndex = -1;
    if (keyword.isEmpty())
        return false;
    if (ContainsKeyword(DateStr(), keyword) || ContainsKeyword(FWeather, keyword))
        return true;
    // The lines are joined with nothing between them, so a keyword can match across a line break.
    if (ContainsKeyword(FMemo.join(QString()), keyword))
        return true;
    const int n = FActDataList.Count();
    int linkIndex = -1;
    for (int k = 0; k < n; ++k) {
        // When searching upwards the step counts from the end: with three actions, k = 0, 1, 2
        // visits 2, 1, 0.
        const int i = isDown ? k : n - 1 - k;
        if (FActDataList.Get(i)->Find(keyword, linkIndex)) {
            actIndex = i;
            return true;
        }
    }
    return false;
}

void TDayData::CalcOneDayCategoryData(int category, const QString &userCategory, int recordKind,
                                      const TCategoryInfo &info, Extended &data, Extended &totalData) const
{
    data = 0;
    totalData = 0;
    // The category's own indication kind decides how values combine, also when another
    // indication kind is asked for.
    const TRecordCalcKind calc = info.CurrentCalcKind();
    for (const TActData *act : FActDataList) {
        if (act->Category() != category)
            continue;
        if (category == ctUserCategory && act->UserCategory() != userCategory)
            continue;
        const TRecordData *rec = act->RecordData();
        const Extended value = rec->ViewDataFor(recordKind == -1 ? rec->IndicationKind() : recordKind);
        switch (calc) {
        // Each value is weighted by its record's Data: a value of 10 with Data 2 and a value of 20
        // with Data 1 give data 40 and totalData 3.
        case ckWeightedAverage:
            data += value * rec->Data();
            totalData += rec->Data();
            break;
        case ckAverage:
            data += value;
            totalData += 1;
            break;
        // totalData stays 0 here, so GetCategoryData returns the plain sum.
        case ckTotal:
            data += value;
            break;
        }
    }
}

Extended TDayData::GetCategoryData(int category, const QString &userCategory, int recordKind,
                                   const TCategoryInfo &info) const
{
    Extended data = 0, total = 0;
    CalcOneDayCategoryData(category, userCategory, recordKind, info, data, total);
    // Divides only when the total is positive. The mean of 3 and 5 is 8 / 2 = 4, the weighted
    // example gives 40 / 3, and a day with no matching actions gives 0.
    return total > 0 ? data / total : data;
}

// --- TDayDataList --------------------------------------------------------------------------

TDayData *TDayDataList::FindDate(TDateTime date) const
{
    // Dates are compared exactly, so a value that carries a time of day matches only a day stored
    // with the same fraction.
    for (TDayData *day : FItems)
        if (day->DateData() == date)
            return day;
    return nullptr;
}

namespace {
// The first day in list order whose year (and, with sameMonth, month) equal those of date.
TDayData *FindPeriod(const QList<TDayData *> &days, TDateTime date, bool sameMonth)
{
    const QDate wanted = DateTimeToQDate(date);
    for (TDayData *day : days) {
        const QDate d = DateTimeToQDate(day->DateData());
        if (d.year() == wanted.year() && (!sameMonth || d.month() == wanted.month()))
            return day;
    }
    return nullptr;
}
}

TDayData *TDayDataList::FindMonth(TDateTime date) const
{
    return FindPeriod(FItems, date, true);
}

TDayData *TDayDataList::FindYear(TDateTime date) const
{
    return FindPeriod(FItems, date, false);
}

void TDayDataList::DateSort()
{
    std::sort(FItems.begin(), FItems.end(),
              [](const TDayData *a, const TDayData *b) { return a->DateData() < b->DateData(); });
}

void TDayDataList::SetCategoryInfo(const TCategoryInfo &info)
{
    for (TDayData *day : FItems) {
        for (TActData *act : *day->ActDataList()) {
            if (act->Category() != info.Category())
                continue;
            TRecordData *rec = act->RecordData();
            rec->SetIndicationKind(info.IndicationKind());
            if (info.Category() != ctUserCategory) {
                // Only as many units as both lists hold are copied, and any further units of the
                // record stay as they are.
                const int n = std::min(rec->Tani.size(), info.Tani.size());
                for (int i = 0; i < n; ++i)
                    rec->Tani[i] = info.Tani.at(i);
            }
        }
    }
}

void TDayDataList::FreeAll()
{
    // Each day's destructor frees its actions as well, and the clear leaves no freed pointers in
    // the list.
    qDeleteAll(FItems);
    FItems.clear();
}
