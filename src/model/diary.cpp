/*
 * Manages the diary's lifetime and the edits that add or remove objects. The constructor and Clear
 * build one settings object per category code and two graph series drawn as lines, the second in
 * red; Clear leaves the enabled-kinds list as it is. Days are found by exact date or appended, and
 * each action gets its category's settings as it is added. Deletions first take objects out of the
 * day list, then ask LinksOnlyOf which view files no remaining action still needs.
 */
#include "diary.h"

#include <QSet>
#include <utility>

Diary::Diary()
{
    BuildCategoryInfos();
    SetCategoryList({});
    FMultiGraphInfo1 = std::make_unique<TGraphInfo>();
    FMultiGraphInfo2 = std::make_unique<TGraphInfo>();
    FMultiGraphInfo1->SetIsBarSeries(false);
    FMultiGraphInfo2->SetIsBarSeries(false);
    FMultiGraphInfo2->SetSeriesColor(clRed);
}

Diary::~Diary()
{
    ClearData();
    FCategoryInfoList.FreeAll();
    ClearCategoryList();
}

void Diary::BuildCategoryInfos()
{
    // Frees any earlier set first, so a rebuild from Clear keeps no old settings objects.
    FCategoryInfoList.FreeAll();
    for (int code = 0; code < CategoryCount; ++code) {
        TCategoryInfo *info = CreateCategoryInfo(code);
        info->SetCategory(static_cast<TCategoryType>(code));
        FCategoryInfoList.Add(info);
    }
}

void Diary::ClearData()
{
    FDayDataList.FreeAll();
    FFileList.FreeItems();
    FThingList.FreeItems();
    FPersonList.FreeItems();
}

void Diary::Clear()
{
    ClearData();
    BuildCategoryInfos();
    FMultiGraphInfo1 = std::make_unique<TGraphInfo>();
    FMultiGraphInfo2 = std::make_unique<TGraphInfo>();
    FMultiGraphInfo1->SetIsBarSeries(false);
    FMultiGraphInfo2->SetIsBarSeries(false);
    FMultiGraphInfo2->SetSeriesColor(clRed);
}

void Diary::ClearCategoryList()
{
    qDeleteAll(FCategoryList.Items());
    FCategoryList.Clear();
}

void Diary::SetCategoryList(const QList<int> &codes)
{
    ClearCategoryList();
    if (codes.isEmpty()) {
        for (int code = 1; code < CategoryCount; ++code)
            FCategoryList.Add(new TCategoryData(static_cast<TCategoryType>(code)));
        FCategoryList.Add(new TCategoryData(ctUserCategory));
        return;
    }
    // Codes outside 0 to CategoryCount - 1 are skipped, and a repeated code gets another entry. An
    // empty result from CategoryCodes therefore gives back the default order, not an empty list.
    for (int code : codes)
        if (code >= 0 && code < CategoryCount)
            FCategoryList.Add(new TCategoryData(static_cast<TCategoryType>(code)));
}

QList<int> Diary::CategoryCodes() const
{
    QList<int> codes;
    for (const TCategoryData *c : FCategoryList)
        codes.append(c->Category());
    return codes;
}

TDayData *Diary::FindOrAddDay(TDateTime date)
{
    // Only an exact match is found, so a date with a time fraction never finds a day stored at
    // midnight.
    if (TDayData *day = FDayDataList.FindDate(date))
        return day;
    auto *day = new TDayData(date);
    FDayDataList.Add(day);
    return day;
}

void Diary::ApplyCategoryInfo(TActData *act) const
{
    const TCategoryInfo *info = CategoryInfo(act->Category());
    if (!info)
        return;
    TRecordData *rec = act->RecordData();
    rec->SetIndicationKind(info->IndicationKind());
    if (act->Category() != ctUserCategory) {
        // Only as many units as both lists hold are copied, and the user category keeps its own
        // units.
        const int n = std::min(rec->Tani.size(), info->Tani.size());
        for (int i = 0; i < n; ++i)
            rec->Tani[i] = info->Tani.at(i);
    }
}

void Diary::AddAction(TDayData *day, TActData *act)
{
    // Runs first, so the action joins the day already carrying its category's settings.
    ApplyCategoryInfo(act);
    act->SetDayData(day);
    day->ActDataList()->Add(act);
}

QList<TLinkData *> Diary::LinksOnlyOf(const QList<TActData *> &leaving) const
{
    // What the actions that stay use: their links and the view files those name.
    QSet<const TLinkData *> links;
    QSet<QString> viewFiles;
    // Everything still in the day list counts as staying, so the leaving actions must already be
    // out of it; otherwise every one of their links would look shared.
    for (const TDayData *day : FDayDataList)
        for (const TActData *act : *day->ActDataList())
            for (const TLinkData *link : *act->LinkDataList()) {
                links.insert(link);
                const QString name = ViewFileOf(link);
                // Empty names are not collected, so a leaving link without a view file is never
                // kept by the name test.
                if (!name.isEmpty())
                    viewFiles.insert(name);
            }
    QList<TLinkData *> only;
    for (TActData *act : leaving)
        for (TLinkData *link : *act->LinkDataList())
            if (!links.contains(link) && !viewFiles.contains(ViewFileOf(link)) && !only.contains(link))
                only.append(link);
    return only;
}

void Diary::DeleteViewFilesOfLeaving(const QList<TActData *> &leaving) const
{
    for (TLinkData *link : LinksOnlyOf(leaving))
        DeleteLinkViewFile(link);
}

void Diary::DeleteDay(TDayData *day)
{
    // A day that is not in the list is neither touched nor freed.
    if (FDayDataList.Remove(day) < 0)
        return;
    QList<TActData *> acts;
    for (TActData *act : *day->ActDataList())
        acts.append(act);
    // Runs after the removal above, so the day's own actions do not count as users of their links.
    DeleteViewFilesOfLeaving(acts);
    delete day;
}

void Diary::DeleteActions(TDayData *day, const QList<TActData *> &acts)
{
    QList<TActData *> leaving;
    for (TActData *act : acts)
        if (day->ActDataList()->Remove(act) >= 0 && !leaving.contains(act))
            leaving.append(act);
    DeleteViewFilesOfLeaving(leaving);
    // Freed only after the view files are handled, because LinksOnlyOf reads these actions' links.
    qDeleteAll(leaving);
}

void Diary::Swap(Diary &other)
{
    std::swap(FDayDataList.Items(), other.FDayDataList.Items());
    std::swap(FCategoryInfoList.Items(), other.FCategoryInfoList.Items());
    // The enabled kinds belong to the settings, not to the diary file: they stay.
    for (auto lists : {std::make_pair(&FFileList, &other.FFileList), std::make_pair(&FThingList, &other.FThingList),
                       std::make_pair(&FPersonList, &other.FPersonList)}) {
        TLinkDataList tmp;
        tmp.CopyList(*lists.first);
        lists.first->CopyList(*lists.second);
        lists.second->CopyList(tmp);
    }
    // Swapping the pointers exchanges the settings objects themselves, so a pointer taken from
    // MultiGraphInfo1 or MultiGraphInfo2 before the swap now belongs to the other diary.
    std::swap(FMultiGraphInfo1, other.FMultiGraphInfo1);
    std::swap(FMultiGraphInfo2, other.FMultiGraphInfo2);
}
