#pragma once
// TCX files (Training Center XML) of watches and training sites: the track points of every
// activity's laps ("Activities/Activity/Lap/Track/Trackpoint") and of every course
// ("Courses/Course/Track/Trackpoint"), in document order. A track point without a position
// (a lost fix, a treadmill) is no point of the track.
#include <pugixml.hpp>

#include "gps_file.h"

class TTcxFile : public TGpsFile
{
public:
    void LoadFromData(const QByteArray &data) override;

protected:
    void Load() override;

private:
    void Read(QByteArray data);
    // Adds the points of a "Track"; returns how many track points had a position.
    int ReadTrack(pugi::xml_node track);
};
