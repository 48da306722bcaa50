/*
 * Builds the script texts the map window sends to its page and the address of the map web site.
 * Call assembles "name(arg,arg);" from arguments already made into script text by JsString and
 * JsNumber, and the fixed calls are plain literals. Route turns a whole track into a few long
 * scripts: each kept point's coordinates go into one std::string per chunk, and a chunk becomes a
 * QString only when it is full or the route ends. MapSiteUrl puts one view into both the query and
 * the fragment of the site address.
 */
#include "map/map_script.h"

#include <QUrlQuery>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "media/gps_file.h"
#include "media/gps_route.h"
#include "model/graph_info.h"
#include "model/num_text.h"

namespace MapScript {

namespace {
// A route coordinate in the shortest text that reads back as the same double: a map has no
// use for more, and a long route is written many times faster than in the general form.
void AppendCoordinate(std::string &out, Extended value)
{
    // A value that is not finite is written as 0, because std::to_chars would write "inf" or
    // "nan", which the page would read as a name and not as a number.
    const double coordinate = static_cast<double>(value);
    // 32 characters hold the shortest round-trip text of any double, which is at most 24
    // characters long.
    char buf[32];
    if (!std::isfinite(coordinate)) {
        out += '0';
        return;
    }
    // std::to_chars without a format gives the shortest text that reads back as the same double
    // and always uses ".", whatever the locale: 35.6815 becomes "35.6815" and 139.0 becomes "139".
    const std::to_chars_result end = std::to_chars(buf, buf + sizeof buf, coordinate);
    out.append(buf, end.ptr);
}

// Joins the arguments without spaces: Call("f", {"1", "\"a\""}) gives f(1,"a"); and an empty list
// gives f();.
QString Call(const char *name, std::initializer_list<QString> args)
{
    QString text = QLatin1String(name) + QLatin1Char('(');
    bool first = true;
    for (const QString &arg : args) {
        if (!first)
            text += QLatin1Char(',');
        text += arg;
        first = false;
    }
    return text + QStringLiteral(");");
}
}

QString JsString(const QString &text)
{
    QString out;
    // Room for the text and its two quotes; each escape makes the result grow further.
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            // Markup characters are escaped too, so the literal reads the same in an HTML
            // page; the line separators end a string literal in older script engines.
            if (u < 0x20 || u == '<' || u == '>' || u == '&' || u == 0x2028 || u == 0x2029)
                out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString JsNumber(Extended value)
{
    return FloatToStr(value);
}

// The page's canvas id goes as a string and the zoom as a plain integer: LoadMap(35.5, 139.5, 10,
// "ROADMAP") gives loadMap("map_canvas",35.5,139.5,10,"ROADMAP");.
QString LoadMap(double latitude, double longitude, int zoom, const QString &mapType)
{
    return Call("loadMap", {JsString(QStringLiteral("map_canvas")), JsNumber(latitude), JsNumber(longitude),
                            QString::number(zoom), JsString(mapType)});
}

// Calls a method of the page's map object with a LatLng built in place, so it does not go through
// Call.
QString PanTo(double latitude, double longitude)
{
    return QStringLiteral("map.panTo(new google.maps.LatLng(") + JsNumber(latitude) + QLatin1Char(',') +
           JsNumber(longitude) + QStringLiteral("));");
}

QString CreateMapMarker(double latitude, double longitude)
{
    return Call("createMapMarker", {JsNumber(latitude), JsNumber(longitude)});
}

QString ClearPolyLine()
{
    return QStringLiteral("clearPolyLine();");
}

QString ClearMarker()
{
    return QStringLiteral("clearMarker();");
}

QString AddressToLatLng(const QString &address)
{
    return Call("addressToLatLng", {JsString(address)});
}

QString GetCenter()
{
    return QStringLiteral("getCenter();");
}

QString GetZoom()
{
    return QStringLiteral("getZoom();");
}

QString GetMapTypeId()
{
    return QStringLiteral("getMapTypeId();");
}

// Only the low 24 bits count, and higher bits are dropped: 0xFF8000 gives "#FF8000" and 255 gives
// "#0000FF".
QString ColorHtml(int lineColorHtml)
{
    return QStringLiteral("#%1").arg(static_cast<uint>(lineColorHtml) & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

// Example: red, opacity 0.5 and width 3 give drawPolyLine("#FF0000",0.5,3);.
QString DrawPolyLine(int lineColorHtml, Extended opacity, int width)
{
    return Call("drawPolyLine", {JsString(ColorHtml(lineColorHtml)), JsNumber(opacity), QString::number(width)});
}

QString MapFitBounds(Extended minLatitude, Extended maxLatitude, Extended minLongitude, Extended maxLongitude)
{
    return Call("mapFitBounds",
                {JsNumber(minLatitude), JsNumber(maxLatitude), JsNumber(minLongitude), JsNumber(maxLongitude)});
}

QStringList Route(const TGpsFile &track, const TMapInfo &info, int chunkPoints)
{
    QStringList scripts;
    // An empty track returns before Items(0) is read for the bounds below.
    if (track.GpsList.Count() == 0)
        return scripts;
    // A chunk size below 1 becomes 1, so the count test below is always reached.
    if (chunkPoints < 1)
        chunkPoints = 1;
    // The indexes of the points to draw, chosen by MapRoutePoints with the settings' speed limit;
    // the bounds below still use every point.
    const std::vector<int> points = MapRoutePoints(track, info.LimitSpeed());
    // Only the first script starts with clearPolyLine, so the old line is gone before any new
    // point is added.
    std::string chunk = "clearPolyLine();";
    // "addPolyLine(" + two numbers of up to 22 characters + ",);"
    chunk.reserve(std::min<std::size_t>(points.size(), chunkPoints) * 40 + 64);
    int inChunk = 0;
    for (const int i : points) {
        const TGpsData *point = track.GpsList.Items(i);
        chunk += "addPolyLine(";
        AppendCoordinate(chunk, point->Latitude());
        chunk += ',';
        AppendCoordinate(chunk, point->Longitude());
        chunk += ");";
        // With chunkPoints 2 and five kept points the scripts are [clear, p0, p1], [p2, p3] and
        // [p4, drawPolyLine, mapFitBounds]; with four points the last script holds only
        // drawPolyLine and mapFitBounds.
        if (++inChunk == chunkPoints) {
            // Latin-1 is enough because the chunk holds only ASCII script text.
            scripts.append(QString::fromLatin1(chunk.data(), static_cast<int>(chunk.size())));
            chunk.clear();
            inChunk = 0;
        }
    }
    // The style call and the fit always go in the last script, after every point has been added.
    chunk += DrawPolyLine(info.LineColorHtml(), info.LineOpacity(), info.LineWidth()).toStdString();
    // The view fits the points' own box. The list's limits start their maxima at 0, which
    // would stretch the view of a track west of Greenwich or south of the equator to 0°.
    const TGpsDataList &list = track.GpsList;
    Extended minLat = list.Items(0)->Latitude(), maxLat = minLat;
    Extended minLng = list.Items(0)->Longitude(), maxLng = minLng;
    for (int i = 1; i < list.Count(); ++i) {
        const TGpsData *p = list.Items(i);
        minLat = std::min(minLat, p->Latitude());
        maxLat = std::max(maxLat, p->Latitude());
        minLng = std::min(minLng, p->Longitude());
        maxLng = std::max(maxLng, p->Longitude());
    }
    chunk += MapFitBounds(minLat, maxLat, minLng, maxLng).toStdString();
    scripts.append(QString::fromLatin1(chunk.data(), static_cast<int>(chunk.size())));
    return scripts;
}

QUrl MapSiteUrl(const QString &siteUrl, double latitude, double longitude, int zoom, const QString &mapTypeId)
{
    // "m" is the default for ROADMAP, an empty type and any unknown one.
    QString code = QStringLiteral("m");
    if (mapTypeId == QLatin1String("HYBRID"))
        code = QStringLiteral("h");
    else if (mapTypeId == QLatin1String("SATELLITE"))
        code = QStringLiteral("k");
    else if (mapTypeId == QLatin1String("TERRAIN"))
        code = QStringLiteral("p");
    const QString lat = JsNumber(latitude);
    const QString lng = JsNumber(longitude);
    // setQuery replaces any query siteUrl had. Example: 35.5, 139.5, zoom 10 and SATELLITE give
    // ?ll=35.5,139.5&z=10&t=k#map=10/35.5/139.5.
    QUrl url(siteUrl);
    url.setQuery(QStringLiteral("ll=%1,%2&z=%3&t=%4").arg(lat, lng, QString::number(zoom), code));
    url.setFragment(QStringLiteral("map=%1/%2/%3").arg(QString::number(zoom), lat, lng));
    return url;
}

} // namespace MapScript
