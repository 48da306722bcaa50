#pragma once
// What a thing (a pair of shoes, a bicycle) has done: the actions linked to it counted, their
// distances (in km) and durations summed, with the first and last use, plus the distance the
// user gave for its use before the diary, against the limit after which it is worn out.
#include <vector>

#include "model/date_time.h"

class TDayDataList;
class TLinkDataList;
class TThingLink;

struct TThingMileage
{
    const TThingLink *Thing = nullptr;
    int Uses = 0;
    // Kilometres of the linked actions, without the starting distance.
    Extended Distance = 0;
    Extended Hours = 0;
    // 0 when never used.
    TDateTime FirstUse = 0;
    TDateTime LastUse = 0;

    // The starting distance and the actions' distance.
    Extended TotalDistance() const;
    // A limit is set and the total has gone beyond it.
    bool IsOverLimit() const;
};

// One entry per thing of the list, in its order. An action that links a thing twice counts once.
std::vector<TThingMileage> CalcThingMileage(const TDayDataList &days, const TLinkDataList &things);
