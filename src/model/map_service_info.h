#pragma once
// Where the map window gets its map tiles, its address look-ups and the web site that shows
// the same view. Kept in the settings file, so another tile server or a local one can be named
// there. The map page itself is part of the program and works without any of them.
#include <QString>

class TMapServiceInfo
{
public:
    // Tile address templates with {z}, {x}, {y} (and optionally {s}); the road layer serves
    // every map type whose own template is empty.
    QString TileUrl = QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    QString SatelliteTileUrl;
    QString HybridTileUrl;
    QString TerrainTileUrl;
    // Credit line shown in the map's corner (may hold a link).
    QString TileAttribution =
        QStringLiteral("&copy; <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a> contributors");
    // Search service that turns an address into a position (answering with JSON records
    // that carry "lat" and "lon").
    QString GeocodeUrl = QStringLiteral("https://nominatim.openstreetmap.org/search");
    // Web site that opens at the map's centre and zoom.
    QString SiteUrl = QStringLiteral("https://www.openstreetmap.org/");
};
