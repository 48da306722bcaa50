/*
 * For each thing link of a list, totals the diary's actions that link to it. CalcThingMileage
 * makes one entry per thing, with a map from link pointer to entry index. It then walks every
 * action of every day once and adds the action's figures to each thing it links. TotalDistance and
 * IsOverLimit then add the thing's own starting distance and compare the result with its limit.
 */
#include "thing_mileage.h"

#include <QHash>

#include "calc/act_figures.h"
#include "model/day_data.h"
#include "model/link_data.h"

Extended TThingMileage::TotalDistance() const
{
    // Without a thing only the actions' distance counts.
    return (Thing ? Thing->StartDistance() : 0) + Distance;
}

bool TThingMileage::IsOverLimit() const
{
    // A limit of 0 or below means no limit, so such a thing is never over it.
    return Thing && Thing->DistanceLimit() > 0 && TotalDistance() > Thing->DistanceLimit();
}

std::vector<TThingMileage> CalcThingMileage(const TDayDataList &days, const TLinkDataList &things)
{
    std::vector<TThingMileage> result;
    QHash<const TLinkData *, int> index;
    for (const TLinkData *link : things) {
        if (auto *thing = dynamic_cast<const TThingLink *>(link)) {
            index.insert(link, static_cast<int>(result.size()));
            TThingMileage m;
            m.Thing = thing;
            result.push_back(m);
        }
    }
    if (result.empty())
        return result;
    // seen[i] holds the number of the last action that counted thing i. Because actions are
    // numbered from 1, one vector serves every action without clearing, and the starting -1 never
    // matches.
    std::vector<int> seen(result.size(), -1);
    int actNumber = 0;
    for (const TDayData *day : days) {
        for (const TActData *act : *day->ActDataList()) {
            ++actNumber;
            bool figured = false;
            TActFigures f;
            for (const TLinkData *link : *act->LinkDataList()) {
                auto it = index.constFind(link);
                if (it == index.cend() || seen[it.value()] == actNumber)
                    continue;
                seen[it.value()] = actNumber;
                if (!figured) {
                    // Figures are computed at most once per action, and only for an action that
                    // links a listed thing.
                    f = ActFigures(*act);
                    figured = true;
                }
                TThingMileage &m = result[it.value()];
                ++m.Uses;
                m.Distance += f.DistanceKm;
                m.Hours += f.Hours;
                const TDateTime date = day->DateData();
                // 0 means unset, so a thing's first use always sets both dates.
                if (m.FirstUse == 0 || date < m.FirstUse)
                    m.FirstUse = date;
                if (m.LastUse == 0 || date > m.LastUse)
                    m.LastUse = date;
            }
        }
    }
    return result;
}
