#pragma once
// Script texts the map window sends to its page, and the address of the map web site.
// Every call is the function name, "(", the arguments separated by "," without spaces, and
// ");". Numbers are written with "." and at most 15 significant digits (route points in the
// shortest text that reads back as the same double); strings go as JSON string literals, so
// no caption or address can end the string and run as script.
#include <QString>
#include <QStringList>
#include <QUrl>

#include "model/date_time.h"

class TGpsFile;
class TMapInfo;

namespace MapScript {

// The text as a JavaScript string literal in double quotes. Quotes, backslashes, control
// characters, "<", ">", "&" and the line and paragraph separators are written as escapes.
QString JsString(const QString &text);
// A number in the general form with "." ("35.6815", "13", "0").
QString JsNumber(Extended value);

QString LoadMap(double latitude, double longitude, int zoom, const QString &mapType);
QString PanTo(double latitude, double longitude);
QString CreateMapMarker(double latitude, double longitude);
QString ClearPolyLine();
QString ClearMarker();
QString AddressToLatLng(const QString &address);
QString GetCenter();
QString GetZoom();
QString GetMapTypeId();
// The route colour as the page takes it: "#" and six upper-case hexadecimal digits of red,
// green and blue, from a colour in red × 65536 + green × 256 + blue form.
QString ColorHtml(int lineColorHtml);
QString DrawPolyLine(int lineColorHtml, Extended opacity, int width);
QString MapFitBounds(Extended minLatitude, Extended maxLatitude, Extended minLongitude, Extended maxLongitude);

// The whole route of a track in its drawing order: clearPolyLine, one addPolyLine per kept
// point (see MapRoutePoints), drawPolyLine with the route style, and mapFitBounds over all
// points of the track. The calls are joined into a few scripts of at most
// chunkPoints points each, so a long track costs a few page calls instead of one per point.
// No points give no scripts.
QStringList Route(const TGpsFile &track, const TMapInfo &info, int chunkPoints = 25000);

// The map web site at the view: siteUrl with the query ll=latitude,longitude&z=zoom&t=type
// ("h" hybrid, "k" satellite, "p" terrain, "m" any other), and the same view in the
// fragment form "map=zoom/latitude/longitude" that the OpenStreetMap site reads.
QUrl MapSiteUrl(const QString &siteUrl, double latitude, double longitude, int zoom, const QString &mapTypeId);

} // namespace MapScript
