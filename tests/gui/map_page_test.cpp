// The map window on the real browser: the program's own page loads from the resources
// without any network, draws a route, answers through the external object, and takes
// strings with quotes, backslashes and "</script>" as plain data.
#include "map/application_wrapper.h"
#include "map/google_map_form.h"
#include "map/map_page.h"
#include "map/map_script.h"
#include "map_test_support.h"
#include "media/gps_file.h"
#include "model/link_data.h"
#include "support/test_support.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Generous: a clean two-core machine starts the browser's processes first.
constexpr int PageWait = 60000;

class MapPageTest : public ::testing::Test
{
protected:
    void SetUp() override { TGpsFile::SetTimeZone(QTimeZone(9 * 3600)); }
    void TearDown() override { TGpsFile::ResetTimeZone(); }
};

// Runs a script and waits for its value.
QVariant Evaluate(TMapPage *page, const QString &script)
{
    QVariant value;
    bool done = false;
    page->ExecJScript(script, [&](const QVariant &result) {
        value = result;
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, PageWait)) << script.toStdString();
    return value;
}

TEST_F(MapPageTest, PageLoadsOfflineDrawsARouteAndReportsBack)
{
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/maps/mapv3.htm")));
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/maps/leaflet.js")));

    TGoogleMapForm form;
    // No tile server: the page must work without one.
    TMapServiceInfo service;
    service.TileUrl = QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png");
    service.GeocodeUrl.clear();
    form.SetMapServiceInfo(service);
    QSignalSpy loaded(&form, &TGoogleMapForm::MapLoaded);
    form.resize(480, 360);
    form.show();
    ASSERT_TRUE(loaded.wait(PageWait) || loaded.count() > 0) << "the map page did not load";
    ASSERT_TRUE(form.IsMapLoaded());
    TMapPage *page = form.Page();

    // The page's functions and its global map are there.
    EXPECT_EQ(Evaluate(page, QStringLiteral("typeof loadMap + typeof addPolyLine + typeof map.panTo")).toString(),
              QStringLiteral("functionfunctionfunction"));
    EXPECT_EQ(Evaluate(page, QStringLiteral("document.getElementById('map_canvas') !== null")).toBool(), true);

    TGpsFileLink link;
    link.SetFileName(TestDataPath(QStringLiteral("gps/three_points.gpx")));
    form.SetLinkData(&link);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.IsDrawingRoute(); }, PageWait));
    EXPECT_EQ(Evaluate(page, QStringLiteral("routeLine.getLatLngs().length")).toInt(), 3);
    EXPECT_EQ(Evaluate(page, QStringLiteral("routeLine.options.color")).toString(), QStringLiteral("#0000FF"));

    // The external object carries the page's answers back.
    TApplicationWrapper *external = form.External();
    QSignalSpy latitude(external, &TApplicationWrapper::LatitudeChanged);
    QSignalSpy zoom(external, &TApplicationWrapper::ZoomChanged);
    form.SetLatitude(0);
    form.SetLongitude(0);
    form.SetZoom(-1);
    page->ExecJScript(MapScript::GetCenter() + MapScript::GetZoom());
    ASSERT_TRUE(QTest::qWaitFor([&] { return latitude.count() > 0 && zoom.count() > 0; }, PageWait));
    // The view fits the route from 35.66 N 139.69 E to 35.68 N 139.72 E.
    EXPECT_GT(form.Latitude(), 35.66);
    EXPECT_LT(form.Latitude(), 35.68);
    EXPECT_GT(form.Longitude(), 139.69);
    EXPECT_LT(form.Longitude(), 139.72);
    EXPECT_GE(form.Zoom(), 10);
    EXPECT_LE(form.Zoom(), 17);

    // A caption with quotes, a backslash and an end tag arrives as it was sent.
    const QString caption = QStringLiteral("a \"b\" \\ c </script><script>alert(1)</script> '");
    QSignalSpy captionSpy(external, &TApplicationWrapper::CaptionChanged);
    page->ExecJScript(QStringLiteral("report(\"Caption\",") + MapScript::JsString(caption) + QStringLiteral(");"));
    ASSERT_TRUE(captionSpy.wait(PageWait) || captionSpy.count() > 0);
    EXPECT_EQ(form.windowTitle(), caption);

    // An address goes through the page to the search service unchanged, and the found
    // position comes back into the window.
    TSearchServer server(R"([{"lat":"35.6812","lon":"139.7671"}])");
    service.GeocodeUrl = server.Url();
    form.SetMapServiceInfo(service);
    const QString address = QStringLiteral("東京都 \"千代田区\" \\ </script><b>&amp;");
    QSignalSpy answered(&form, &TGoogleMapForm::LocationLookedUp);
    form.StartLookup(address);
    ASSERT_TRUE(answered.wait(PageWait) || answered.count() > 0);
    ASSERT_EQ(server.Requests.size(), 1);
    const QUrl asked(QStringLiteral("http://x") + QString::fromLatin1(server.Requests.first().split(' ').value(1)));
    EXPECT_EQ(QUrlQuery(asked).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), address);
    double foundLatitude = 0, foundLongitude = 0;
    ASSERT_TRUE(form.LookupResult(foundLatitude, foundLongitude));
    EXPECT_DOUBLE_EQ(foundLatitude, 35.6812);
    EXPECT_EQ(Evaluate(page, QStringLiteral("markers.length")).toInt(), 1);
}

} // namespace
