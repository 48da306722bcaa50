#pragma once
// KML files: tracks ("gx:Track", or "Track" as KML 2.3 names it, also inside a multi-track),
// points with a time stamp and line strings of the placemarks, walked through folders.
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "gps_file.h"

class TKmlFile : public TGpsFile
{
public:
    // Pieces of a coordinates text, as [begin, end) pairs.
    using TParts = std::vector<std::pair<const char *, const char *>>;

    void LoadFromData(const QByteArray &data) override;

protected:
    void Load() override;

private:
    void Read(QByteArray data);
    void Walk(pugi::xml_node first);
    void ReadTrack(pugi::xml_node track);
    // Returns false when the placemark's time stamp lies outside the range.
    bool ReadPointPlacemark(pugi::xml_node placemark);
    void ReadLineString(pugi::xml_node lineString);
    TDateTime KmlTime(const char *text) const;
    // Adds the point of "longitude, latitude[, altitude]" parts; one that is no number drops it.
    void AddPoint(const TParts &parts, TDateTime time);
};
