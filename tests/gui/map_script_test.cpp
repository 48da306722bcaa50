// Script texts for the map page and the map web site's address: the fixed call forms, the
// colour and number forms, strings that cannot break out of their literal, and a long route
// sent in a few scripts.
#include "map/map_script.h"
#include "media/gps_file.h"
#include "model/graph_info.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using namespace MapScript;

void AddPoint(TGpsFile &track, Extended latitude, Extended longitude, TDateTime time = 0)
{
    auto *point = new TGpsData;
    point->SetLatitude(latitude);
    point->SetLongitude(longitude);
    point->SetRecordTime(time);
    track.GpsList.Add(point);
}

// The text a JSON parser reads from a string literal.
QString ParsedLiteral(const QString &literal)
{
    const QJsonDocument doc = QJsonDocument::fromJson(("[" + literal + "]").toUtf8());
    EXPECT_TRUE(doc.isArray()) << literal.toStdString();
    return doc.array().at(0).toString();
}

TEST(MapScript, FixedCallForms)
{
    EXPECT_EQ(LoadMap(35.6815, 139.7664, 13, QStringLiteral("ROADMAP")),
              QStringLiteral("loadMap(\"map_canvas\",35.6815,139.7664,13,\"ROADMAP\");"));
    EXPECT_EQ(PanTo(35.5, 139.6), QStringLiteral("map.panTo(new google.maps.LatLng(35.5,139.6));"));
    EXPECT_EQ(CreateMapMarker(-33.25, 0), QStringLiteral("createMapMarker(-33.25,0);"));
    EXPECT_EQ(AddressToLatLng(QStringLiteral("東京都渋谷区")), QStringLiteral("addressToLatLng(\"東京都渋谷区\");"));
    EXPECT_EQ(DrawPolyLine(255, 0.5L, 4), QStringLiteral("drawPolyLine(\"#0000FF\",0.5,4);"));
    EXPECT_EQ(MapFitBounds(35.1L, 35.2L, 139.1L, 139.3L), QStringLiteral("mapFitBounds(35.1,35.2,139.1,139.3);"));
    EXPECT_EQ(ClearPolyLine() + ClearMarker() + GetCenter() + GetZoom() + GetMapTypeId(),
              QStringLiteral("clearPolyLine();clearMarker();getCenter();getZoom();getMapTypeId();"));
}

TEST(MapScript, ColoursAndNumbers)
{
    const struct
    {
        int html;
        const char *text;
    } colours[] = {{255, "#0000FF"}, {0xFF0000, "#FF0000"}, {0x00FF00, "#00FF00"}, {0, "#000000"}, {0xABCDEF, "#ABCDEF"}};
    for (const auto &c : colours)
        EXPECT_EQ(ColorHtml(c.html), QLatin1String(c.text)) << c.html;
    // The route colour of the settings in the page's order: pure blue stays blue.
    TMapInfo info;
    EXPECT_EQ(ColorHtml(info.LineColorHtml()), QStringLiteral("#0000FF"));

    const struct
    {
        Extended value;
        const char *text;
    } numbers[] = {{35.6815L, "35.6815"}, {13, "13"}, {0, "0"}, {-0.0L, "0"}, {-139.25L, "-139.25"},
                   {1.0L / 3, "0.333333333333333"}};
    for (const auto &n : numbers)
        EXPECT_EQ(JsNumber(n.value), QLatin1String(n.text)) << n.text;
}

TEST(MapScript, StringsArriveUnchangedAsData)
{
    const QString texts[] = {
        QStringLiteral("plain"),
        QStringLiteral("say \"hi\""),
        QStringLiteral("back\\slash\\"),
        QStringLiteral("</script><script>alert(1)</script>"),
        QStringLiteral("\");alert(1);(\""),
        QStringLiteral("line\nbreak\r\ttab"),
        QString(QChar(0x2028)) + QChar(0x2029) + QChar(0x01) + QStringLiteral("東京 & <b>"),
        QString(),
    };
    for (const QString &text : texts) {
        const QString literal = JsString(text);
        // One literal: it starts and ends with the only unescaped quotes, holds no raw line
        // break and no markup that could end a script element.
        EXPECT_TRUE(literal.startsWith(QLatin1Char('"')) && literal.endsWith(QLatin1Char('"'))) << literal.toStdString();
        EXPECT_FALSE(literal.contains(QLatin1Char('\n')));
        EXPECT_FALSE(literal.contains(QLatin1Char('<')));
        EXPECT_EQ(ParsedLiteral(literal), text) << literal.toStdString();
    }
    const QString call = AddressToLatLng(QStringLiteral("a\"); evil(); (\""));
    EXPECT_EQ(call, QStringLiteral("addressToLatLng(\"a\\\"); evil(); (\\\"\");"));
}

TEST(MapScript, RouteInFewScripts)
{
    TGpsFile track;
    AddPoint(track, 35.1L, 139.1L);
    AddPoint(track, 35.2L, 139.3L);
    AddPoint(track, 35.15L, 139.2L);
    TMapInfo info;
    info.SetLineOpacity(0.8L);
    info.SetLineWidth(3);
    const QStringList one = Route(track, info);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.first(), QStringLiteral("clearPolyLine();addPolyLine(35.1,139.1);addPolyLine(35.2,139.3);"
                                          "addPolyLine(35.15,139.2);drawPolyLine(\"#0000FF\",0.8,3);"
                                          "mapFitBounds(35.1,35.2,139.1,139.3);"));
    // In chunks of two points the same calls come in two scripts, in the same order.
    const QStringList two = Route(track, info, 2);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two.join(QString()), one.first());
    EXPECT_TRUE(two.first().endsWith(QStringLiteral("addPolyLine(35.2,139.3);")));

    TGpsFile empty;
    EXPECT_TRUE(Route(empty, info).isEmpty());
}

TEST(MapScript, RouteFitsTheTracksOwnBoxAlsoWestAndSouth)
{
    // A track in the western and southern hemispheres: the view holds the track, not the
    // equator or the prime meridian.
    TGpsFile track;
    AddPoint(track, -33.9L, -70.7L);
    AddPoint(track, -33.8L, -70.6L);
    const QString script = Route(track, TMapInfo()).join(QString());
    EXPECT_TRUE(script.endsWith(QStringLiteral("mapFitBounds(-33.9,-33.8,-70.7,-70.6);"))) << script.toStdString();
}

TEST(MapScript, RouteLeavesOutPointsAroundAGpsJump)
{
    // 1 km segments of 6 minutes (10 km/h) but one jump of 100 km in 6 minutes.
    TGpsFile track;
    const double sixMinutes = 6.0 / 1440;
    const Extended lats[] = {35, 35.009L, 35.018L, 35.9L, 35.909L, 35.918L};
    for (int i = 0; i < 6; ++i)
        AddPoint(track, lats[i], 139, 45000 + i * sixMinutes);
    TMapInfo info;
    info.SetLimitSpeed(100);
    const QString script = Route(track, info).join(QString());
    // The jump ends at point 3: points 2, 3 and 4 go.
    EXPECT_EQ(script.count(QStringLiteral("addPolyLine(")), 3) << script.toStdString();
    EXPECT_TRUE(script.contains(QStringLiteral("addPolyLine(35.009,139);addPolyLine(35.918,139);")));
}

TEST(MapScript, MapSiteUrl)
{
    const struct
    {
        const char *type;
        const char *code;
    } types[] = {{"HYBRID", "h"}, {"SATELLITE", "k"}, {"TERRAIN", "p"}, {"ROADMAP", "m"}, {"", "m"}, {"hybrid", "m"}};
    for (const auto &t : types) {
        const QUrl url = MapSiteUrl(QStringLiteral("https://www.openstreetmap.org/"), 35.6815, 139.7664, 15,
                                    QLatin1String(t.type));
        EXPECT_EQ(url.query(), QStringLiteral("ll=35.6815,139.7664&z=15&t=") + QLatin1String(t.code)) << t.type;
        EXPECT_EQ(url.host(), QStringLiteral("www.openstreetmap.org"));
        EXPECT_EQ(url.fragment(), QStringLiteral("map=15/35.6815/139.7664"));
    }
    EXPECT_TRUE(MapSiteUrl(QStringLiteral("https://www.openstreetmap.org/"), 35.6815, 139.7664, 15,
                           QStringLiteral("HYBRID"))
                    .query()
                    .endsWith(QStringLiteral("z=15&t=h")));
}

} // namespace
