#pragma once
// What the windows do with any track a reader gave: the bounding box, the distance, the map's
// route points, the speed graph's series on every bottom axis, and the track summary round
// trip (the summary of a track reads back to the same summary).
#include <QByteArray>

#include "media/gps_file.h"

void CheckTrack(const TGpsFile &track);

// Stops the run: a part of a track held a point outside the wanted part.
[[noreturn]] void FuzzRangeFailure();

// Reads data with the reader twice: the whole track, then the part from its middle point's
// time to its last point's time, whose timed points must all lie in that part.
template <typename TReader>
void CheckReader(const QByteArray &data)
{
    TReader whole;
    try {
        whole.LoadFromData(data);
    } catch (const ENuvikError &) {
        return;
    }
    CheckTrack(whole);
    const int count = whole.GpsList.Count();
    if (count == 0)
        return;
    const TDateTime start = whole.GpsList.Items(count / 2)->RecordTime();
    const TDateTime end = whole.EndDateTime();
    if (start == 0 || end == 0 || !(start <= end))
        return;
    TReader part;
    part.SetStartPos(start);
    part.SetEndPos(end);
    part.LoadFromData(data);
    CheckTrack(part);
    for (int i = 0; i < part.GpsList.Count(); ++i) {
        const TDateTime time = part.GpsList.Items(i)->RecordTime();
        if (time != 0 && !(time >= start && time <= end))
            FuzzRangeFailure();
    }
}
