#pragma once
// Diary days: the date, weather, memo and the day's actions; the day list with its look-ups,
// sort and the pushing of category settings into the records.
#include <QString>
#include <QStringList>

#include "model/act_data.h"
#include "model/ref_list.h"

class TCategoryInfo;

class TDayData
{
public:
    TDayData() = default;
    explicit TDayData(TDateTime date) : FDateData(date) {}
    // Frees the day's actions.
    ~TDayData();
    TDayData(const TDayData &) = delete;
    TDayData &operator=(const TDayData &) = delete;

    TDateTime DateData() const { return FDateData; }
    void SetDateData(TDateTime v) { FDateData = v; }
    QString Weather() const { return FWeather; }
    void SetWeather(const QString &v) { FWeather = v; }
    QStringList &Memo() { return FMemo; }
    const QStringList &Memo() const { return FMemo; }
    // The actions in display order; the day owns them.
    TActDataList *ActDataList() { return &FActDataList; }
    const TActDataList *ActDataList() const { return &FActDataList; }

    // The date as "yyyy/mm/dd"; empty for a negative date.
    QString DateStr() const;

    // Keyword test over the date, weather, memo (line breaks removed) and then the actions,
    // forwards or backwards; actIndex is the matching action or -1.
    bool Find(const QString &keyword, bool isDown, int &actIndex) const;

    // Totals the values of one category on this day (see GetCategoryData). recordKind -1
    // takes each record's own indication kind.
    void CalcOneDayCategoryData(int category, const QString &userCategory, int recordKind,
                                const TCategoryInfo &info, Extended &data, Extended &totalData) const;
    // The sum, mean or weighted mean of the category's values on this day, as the category's
    // calculation kind says; 0 when the day has no such action.
    Extended GetCategoryData(int category, const QString &userCategory, int recordKind,
                             const TCategoryInfo &info) const;

private:
    TDateTime FDateData = 0;
    QString FWeather;
    QStringList FMemo;
    TActDataList FActDataList;
};

// Typed list of days; it refers to them and does not free them (see FreeAll).
class TDayDataList : public TRefList<TDayData>
{
public:
    // The day of exactly this date, or nullptr.
    TDayData *FindDate(TDateTime date) const;
    // The first day in list order of the same year and month, or nullptr.
    TDayData *FindMonth(TDateTime date) const;
    // The first day in list order of the same year, or nullptr.
    TDayData *FindYear(TDateTime date) const;
    // Ascending by date (not stable).
    void DateSort();
    // Pushes a category's indication kind, and for built-in kinds its units, into the
    // records of every action of that category.
    void SetCategoryInfo(const TCategoryInfo &info);
    // Frees every day and empties the list.
    void FreeAll();
};
