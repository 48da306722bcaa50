#pragma once
// The open diary as one document: the days, the 17 category settings, the enabled kinds, the
// file, thing and person lists that own the links, and the two series of the two-data graph.
// Loading, saving, searching and the tools all work on this one object.
#include <memory>

#include "model/category_info.h"
#include "model/day_data.h"
#include "model/graph_info.h"
#include "model/link_data.h"

class Diary
{
public:
    Diary();
    ~Diary();
    Diary(const Diary &) = delete;
    Diary &operator=(const Diary &) = delete;

    // The days in date order; the diary owns them.
    TDayDataList &DayDataList() { return FDayDataList; }
    const TDayDataList &DayDataList() const { return FDayDataList; }
    // One settings object per kind code 0..16, in code order.
    TCategoryInfoList &CategoryInfoList() { return FCategoryInfoList; }
    const TCategoryInfoList &CategoryInfoList() const { return FCategoryInfoList; }
    // The settings object of a kind code (never null for 0..16).
    TCategoryInfo *CategoryInfo(int category) const { return FCategoryInfoList.GetCategoryItems(category); }
    // The enabled kinds in the order the category selector offers them.
    TCategoryList &CategoryList() { return FCategoryList; }
    const TCategoryList &CategoryList() const { return FCategoryList; }
    // Master link lists; they own their links.
    TLinkDataList &FileList() { return FFileList; }
    TLinkDataList &ThingList() { return FThingList; }
    TLinkDataList &PersonList() { return FPersonList; }
    const TLinkDataList &FileList() const { return FFileList; }
    const TLinkDataList &ThingList() const { return FThingList; }
    const TLinkDataList &PersonList() const { return FPersonList; }
    // The two series of the two-data graph.
    TGraphInfo *MultiGraphInfo1() const { return FMultiGraphInfo1.get(); }
    TGraphInfo *MultiGraphInfo2() const { return FMultiGraphInfo2.get(); }

    // Frees every day and link and puts every setting back to its default: a new diary.
    void Clear();
    // Frees the days and the links only.
    void ClearData();
    // Sets the enabled kinds; an empty list gives the default order (codes 1..16, then 0).
    void SetCategoryList(const QList<int> &codes);
    QList<int> CategoryCodes() const;

    // The day of a date, created and appended when there is none (the caller sorts).
    TDayData *FindOrAddDay(TDateTime date);
    // Adds an action to a day, giving its record the category's units and indication kind.
    void AddAction(TDayData *day, TActData *act);
    // Removes a day from the list and frees it with its actions. The view files of their links
    // are deleted, except those another action of the diary still uses (see DeleteActions).
    void DeleteDay(TDayData *day);
    // Removes actions from their day and frees them. The view file of each of their links is
    // deleted unless another action of the diary still links the same link, or a link naming
    // the same view file: actions copied from one another share links.
    void DeleteActions(TDayData *day, const QList<TActData *> &acts);
    // The links of actions that have left the day list whose view files no action still in it
    // uses, by the link or by a link naming the same view file.
    QList<TLinkData *> LinksOnlyOf(const QList<TActData *> &leaving) const;
    // Gives the record of an action its category's indication kind and (built-in kinds) units.
    void ApplyCategoryInfo(TActData *act) const;

    // Exchanges the content with another diary (a load into a fresh document swaps it in only
    // when it succeeded). The enabled kinds are settings of the program and stay.
    void Swap(Diary &other);

private:
    void BuildCategoryInfos();
    // Deletes the view files of the links of actions that have left the day list, except
    // those the actions still in it use.
    void DeleteViewFilesOfLeaving(const QList<TActData *> &leaving) const;
    void ClearCategoryList();

    TDayDataList FDayDataList;
    TCategoryInfoList FCategoryInfoList;
    TCategoryList FCategoryList;
    TLinkDataList FFileList;
    TLinkDataList FThingList;
    TLinkDataList FPersonList;
    std::unique_ptr<TGraphInfo> FMultiGraphInfo1;
    std::unique_ptr<TGraphInfo> FMultiGraphInfo2;
};
