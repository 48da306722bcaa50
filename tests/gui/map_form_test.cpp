// The map window against a page that records the script texts: the load call of the start
// view, what a hidden window keeps, photos and routes, the route range message, address
// look-ups through the search service, and the map web site.
#include "widgets/messages.h"
#include "map/application_wrapper.h"
#include "map/geocoder.h"
#include "map/google_map_form.h"
#include "map/map_script.h"
#include "map_test_support.h"
#include "media/gpx_file.h"
#include "media/gps_file.h"
#include "model/category.h"
#include "model/link_data.h"
#include "recording_map_page.h"
#include "support/test_support.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Milliseconds that QSignalSpy::wait allows the local search server to answer.
constexpr int NetworkWait = 20000;

// Catches the addresses the program opens in the default browser.
class TUrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Registers this object for https addresses, so QDesktopServices::openUrl calls the Open slot
    // instead of a browser; the destructor removes the handler, so it lasts only as long as the
    // catcher.
    TUrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open"); }
    ~TUrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    // Addresses in the order they were opened.
    QList<QUrl> Urls;

public slots:
    void Open(const QUrl &Url) { Urls.append(Url); }
};

class MapFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Track times are read in UTC+9 so that the range test's local 06:35 to 06:40 selects
        // known points; TearDown resets the zone.
        TGpsFile::SetTimeZone(QTimeZone(9 * 3600));
        Page = new TRecordingMapPage;
        // The form is given the page at construction; the fixture keeps only a raw pointer, used
        // to inspect what the form sent.
        Form = std::make_unique<TGoogleMapForm>(nullptr, Page);
        Form->SetCategoryInfoList(&Settings.List);
        TMapServiceInfo service;
        // Points look-ups at a closed port, so tests that set up no search server reach no real
        // service.
        service.GeocodeUrl = ClosedPortUrl();
        Form->SetMapServiceInfo(service);
        Form->resize(400, 300);
    }
    void TearDown() override
    {
        // The form goes first, before the time zone it may still use is reset.
        Form.reset();
        TGpsFile::ResetTimeZone();
    }
    // Shows the window and lets its page load; returns what was sent meanwhile.
    QString ShowLoaded()
    {
        Form->show();
        // FinishLoad plays the end of the page load; Take returns everything sent so far and
        // empties the record, which later empty checks rely on.
        Page->FinishLoad();
        return Page->Take();
    }
    static void Drain()
    {
        // Five passes, so that a posted message and whatever its handler posts in turn are
        // processed.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Tracks are read on a worker and their routes sent a piece at a time: waits for the end.
    void WaitForRoute() const
    {
        // An ASSERT in a helper returns only from the helper, so a timeout marks the test failed
        // but lets it go on; qWaitFor keeps the event loop running for up to 30 seconds.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Form->IsDrawingRoute(); }, 30000));
    }

    TCategorySettings Settings;
    TRecordingMapPage *Page = nullptr;
    std::unique_ptr<TGoogleMapForm> Form;
    QTemporaryDir Dir;
};

TEST_F(MapFormTest, ShowingLoadsTheOwnPageAndTheStartView)
{
    EXPECT_TRUE(Page->Urls.isEmpty());
    Form->show();
    // Showing starts exactly one navigation, to the bundled page, but the map counts as loaded
    // only once that load finishes.
    ASSERT_EQ(Page->Urls.size(), 1);
    EXPECT_EQ(Page->Urls.first(), QUrl(QStringLiteral("qrc:/maps/mapv3.htm")));
    EXPECT_FALSE(Form->IsMapLoaded());
    Page->FinishLoad();
    EXPECT_TRUE(Form->IsMapLoaded());
    const QString sent = Page->Take();
    EXPECT_TRUE(sent.contains(QStringLiteral("loadMap(\"map_canvas\",35.6815,139.7664,13,\"ROADMAP\");")))
        << sent.toStdString();
    // The tile settings go first, as data.
    EXPECT_TRUE(sent.startsWith(QStringLiteral("setMapService({")));
    // setMapService must come before loadMap, as the map is built with the tile settings already
    // in place.
    EXPECT_LT(sent.indexOf(QStringLiteral("setMapService(")), sent.indexOf(QStringLiteral("loadMap(")));
    // No position of its own yet: no marker.
    EXPECT_FALSE(sent.contains(QStringLiteral("createMapMarker")));

    // Shown again with the page loaded: no new navigation.
    Form->hide();
    // With the page already loaded, showing again must not navigate a second time.
    Form->show();
    EXPECT_EQ(Page->Urls.size(), 1);
}

TEST_F(MapFormTest, StartViewFromTheSettings)
{
    TMapDefaultInfo start;
    start.SetMapType(QStringLiteral("HYBRID"));
    start.SetZoom(9);
    start.SetLatitude(43.0621L);
    start.SetLongitude(141.3544L);
    // Settings given before show replace every loadMap argument: centre, zoom and type.
    Form->SetMapDefaultInfo(start);
    EXPECT_TRUE(ShowLoaded().contains(QStringLiteral("loadMap(\"map_canvas\",43.0621,141.3544,9,\"HYBRID\");")));
}

TEST_F(MapFormTest, HiddenWindowOnlyStoresThePosition)
{
    // Hidden, PanTo and CreateMarker send nothing but keep the position; on show that position
    // replaces the default centre in loadMap, while zoom and type stay default, and the pan and
    // marker are then replayed.
    Form->PanTo(35.5, 139.6, true);
    Form->CreateMarker(35.5, 139.6, true);
    EXPECT_TRUE(Page->Scripts.isEmpty());
    EXPECT_EQ(Form->Latitude(), 35.5);
    EXPECT_EQ(Form->Longitude(), 139.6);

    const QString sent = ShowLoaded();
    EXPECT_TRUE(sent.contains(QStringLiteral("loadMap(\"map_canvas\",35.5,139.6,13,\"ROADMAP\");"))) << sent.toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("map.panTo(new google.maps.LatLng(35.5,139.6));")));
    EXPECT_TRUE(sent.endsWith(QStringLiteral("clearPolyLine();clearMarker();createMapMarker(35.5,139.6);")));

    // Hidden again, a pan is kept for the next show.
    Form->hide();
    // Hiding does not unload the page, so the next show replays only the kept pan, without
    // loadMap.
    Form->PanTo(36.25, 140.5, true);
    EXPECT_TRUE(Page->Take().isEmpty());
    Form->show();
    const QString again = Page->Take();
    EXPECT_TRUE(again.contains(QStringLiteral("map.panTo(new google.maps.LatLng(36.25,140.5));"))) << again.toStdString();
    EXPECT_FALSE(again.contains(QStringLiteral("loadMap(")));
}

TEST_F(MapFormTest, PanAndMarkerClearOnlyWhenAsked)
{
    ShowLoaded();
    // The last argument decides whether clearPolyLine();clearMarker(); go first; with false only
    // the pan and marker scripts are sent.
    Form->PanTo(35.5, 139.6, false);
    Form->CreateMarker(35.5, 139.6, false);
    EXPECT_EQ(Page->Take(), QStringLiteral("map.panTo(new google.maps.LatLng(35.5,139.6));createMapMarker(35.5,139.6);"));
    Form->PanTo(35.25, 139.75, true);
    EXPECT_EQ(Page->Take(),
              QStringLiteral("clearPolyLine();clearMarker();map.panTo(new google.maps.LatLng(35.25,139.75));"));
}

TEST_F(MapFormTest, PhotoPositionMovesTheMapAndAPhotoWithoutOneLeavesIt)
{
    ShowLoaded();
    const QString withPosition = Dir.filePath(QStringLiteral("gps.jpg"));
    const QString without = Dir.filePath(QStringLiteral("plain.jpg"));
    // WritePhoto writes a JPEG with or without a GPS position.
    WritePhoto(withPosition, true, 35.5, 139.6);
    WritePhoto(without, false);

    TImageFileLink photo;
    photo.SetFileName(withPosition);
    Form->SetLinkData(&photo);
    const QString sent = Page->Take();
    EXPECT_TRUE(sent.contains(QStringLiteral("map.panTo(new google.maps.LatLng(35.5,139.6));"))) << sent.toStdString();
    EXPECT_TRUE(sent.endsWith(QStringLiteral("clearPolyLine();clearMarker();createMapMarker(35.5,139.6);")));
    // A photo with a position pans, clears and places exactly one marker.
    EXPECT_EQ(sent.count(QStringLiteral("createMapMarker")), 1);

    TImageFileLink plain;
    plain.SetFileName(without);
    // A photo without a position sends nothing, and the form keeps the last position, 35.5.
    Form->SetLinkData(&plain);
    EXPECT_TRUE(Page->Take().isEmpty());
    EXPECT_EQ(Form->Latitude(), 35.5);

    // Links that are no photo or no track show nothing.
    TFileLink text;
    text.SetFileName(Dir.filePath(QStringLiteral("note.txt")));
    Form->SetLinkData(&text);
    TThingLink thing;
    Form->SetLinkData(&thing);
    EXPECT_TRUE(Page->Take().isEmpty());
}

TEST_F(MapFormTest, RouteOfAGpsLinkInTheCategoryStyle)
{
    ShowLoaded();
    TGpsFileLink link;
    link.SetFileName(TestDataPath(QStringLiteral("gps/three_points.gpx")));
    Form->SetCategory(CategoryName(ctJogging));
    Form->SetLinkData(&link);
    WaitForRoute();
    // The route is sent with its own clear in front, then one addPolyLine per point, then
    // drawPolyLine with colour, opacity and width, then mapFitBounds as min latitude, max
    // latitude, min longitude, max longitude: for these points 35.66, 35.68, 139.69, 139.72.
    EXPECT_EQ(Page->Take(), QStringLiteral("clearPolyLine();clearMarker();clearPolyLine();"
                                           "addPolyLine(35.66,139.69);addPolyLine(35.67,139.7);addPolyLine(35.68,139.72);"
                                           "drawPolyLine(\"#0000FF\",1,4);mapFitBounds(35.66,35.68,139.69,139.72);"));

    // The settings of the category's kind: red, half opaque, 6 pixels.
    TMapInfo *style = Settings.Info(ctJogging)->MapInfo();
    // 255 comes out as "#FF0000", so the lowest byte of the colour value is written as red.
    style->SetLineColor(255);
    style->SetLineOpacity(0.5L);
    style->SetLineWidth(6);
    Form->SetLinkData(&link);
    WaitForRoute();
    EXPECT_TRUE(Page->Take().contains(QStringLiteral("drawPolyLine(\"#FF0000\",0.5,6);")));
    // Another kind keeps its own style.
    Form->SetCategory(CategoryName(ctWalking));
    Form->SetLinkData(&link);
    WaitForRoute();
    EXPECT_TRUE(Page->Take().contains(QStringLiteral("drawPolyLine(\"#0000FF\",1,4);")));
}

// A watch's FIT and TCX tracks draw as routes, a phone's HEIC photo with a position puts the
// map there.
TEST_F(MapFormTest, TracksAndPhotosOfTodaysDevices)
{
    ShowLoaded();
    Form->SetCategory(CategoryName(ctJogging));
    for (const char *name : {"fit/garmin-fenix-5-run.fit", "gps/run.tcx"}) {
        SCOPED_TRACE(name);
        TGpsFileLink link;
        link.SetFileName(TestDataPath(QString::fromLatin1(name)));
        // The same file is read here on its own, so that its point count gives the number of
        // addPolyLine calls expected.
        std::unique_ptr<TGpsFile> track = CreateGpsFile(link.FileName());
        track->SetFileName(link.FileName());
        Form->SetLinkData(&link);
        WaitForRoute();
        const QString sent = Page->Take();
        EXPECT_EQ(sent.count(QStringLiteral("addPolyLine(")), track->GpsList.Count()) << sent.toStdString();
        EXPECT_TRUE(sent.contains(QStringLiteral("drawPolyLine(\"#0000FF\",1,4);")));
        EXPECT_TRUE(sent.contains(QStringLiteral("mapFitBounds(")));
    }
    TImageFileLink photo;
    photo.SetFileName(TestDataPath(QStringLiteral("heic/rotated.heic")));
    Form->SetLinkData(&photo);
    EXPECT_TRUE(Page->Take().endsWith(QStringLiteral("clearPolyLine();clearMarker();createMapMarker(35.5,139.75);")));
}

TEST_F(MapFormTest, UnreadableTrackDrawsNothingAndNoReaderOnlyClears)
{
    ShowLoaded();
    TGpsFileLink broken;
    broken.SetFileName(TestDataPath(QStringLiteral("gps/not_xml.gpx")));
    Form->SetLinkData(&broken);
    WaitForRoute();
    // A track whose reader fails sends nothing, not even the clear, because the clear of a GPS
    // link is sent together with its route.
    EXPECT_TRUE(Page->Take().isEmpty());

    TGpsFileLink unknown;
    unknown.SetFileName(TestDataPath(QStringLiteral("file/reader_rules.nvk")));
    Form->SetLinkData(&unknown);
    WaitForRoute();
    // A file that no reader takes only clears the map.
    EXPECT_EQ(Page->Take(), QStringLiteral("clearPolyLine();clearMarker();"));
}

TEST_F(MapFormTest, RangeChangeRedrawsTheRoute)
{
    ShowLoaded();
    TGpsFileLink link;
    link.SetFileName(TestDataPath(QStringLiteral("gps/three_points.gpx")));
    Form->SetLinkData(&link);
    WaitForRoute();
    EXPECT_EQ(Page->Take().count(QStringLiteral("addPolyLine(")), 3);

    // 06:35 to 06:40 local: the last two points.
    link.SetStartPos(EncodeDate(2024, 5, 13) + EncodeTime(6, 35, 0));
    link.SetEndPos(EncodeDate(2024, 5, 13) + EncodeTime(6, 40, 0));
    // Posted, not sent: without Drain, IsDrawingRoute could still be false when WaitForRoute
    // starts, so it would return at once and the route would be missed.
    PostWindowMessage(Form.get(), WM_GPS_RANGE_CHANGED);
    Drain();
    WaitForRoute();
    const QString sent = Page->Take();
    EXPECT_EQ(sent.count(QStringLiteral("addPolyLine(")), 2) << sent.toStdString();
    EXPECT_FALSE(sent.contains(QStringLiteral("addPolyLine(35.66,")));

    // A hidden window waits for its next show.
    Form->hide();
    PostWindowMessage(Form.get(), WM_GPS_RANGE_CHANGED);
    Drain();
    // A hidden window does not redraw on a range change.
    EXPECT_TRUE(Page->Take().isEmpty());
}

TEST_F(MapFormTest, NewerLinkDropsTheRouteStillBeingRead)
{
    ShowLoaded();
    TGpsFileLink first, second;
    first.SetFileName(TestDataPath(QStringLiteral("gps/three_points.gpx")));
    second.SetFileName(TestDataPath(QStringLiteral("gps/three_points.gpx")));
    second.SetStartPos(EncodeDate(2024, 5, 13) + EncodeTime(6, 35, 0));
    second.SetEndPos(EncodeDate(2024, 5, 13) + EncodeTime(6, 40, 0));
    // No turn of the event loop between the two: the first read cannot have been drawn.
    Form->SetLinkData(&first);
    // The route counts as drawing from the SetLinkData call itself, before any event is processed.
    EXPECT_TRUE(Form->IsDrawingRoute());
    Form->SetLinkData(&second);
    WaitForRoute();
    const QString sent = Page->Take();
    // Only one clearMarker: the first link's read was dropped before it sent anything, clear
    // included, and the two points are the second link's range.
    EXPECT_EQ(sent.count(QStringLiteral("clearMarker();")), 1) << sent.toStdString();
    EXPECT_EQ(sent.count(QStringLiteral("addPolyLine(")), 2);

    // Another link, no link or a cleared map drop a route not yet drawn.
    Form->SetLinkData(&first);
    TFileLink text;
    text.SetFileName(Dir.filePath(QStringLiteral("note.txt")));
    Form->SetLinkData(&text);
    EXPECT_FALSE(Form->IsDrawingRoute());
    Form->SetLinkData(&first);
    Form->Clear();
    EXPECT_FALSE(Form->IsDrawingRoute());
    // Tracks are read one after another: once the next route is drawn, the dropped reads
    // are over, and only that route reached the page.
    Form->SetLinkData(&second);
    WaitForRoute();
    const QString after = Page->Take();
    EXPECT_EQ(after.count(QStringLiteral("addPolyLine(")), 2) << after.toStdString();
    EXPECT_FALSE(after.contains(QStringLiteral("addPolyLine(35.66,")));
}

TEST_F(MapFormTest, LongRouteGoesToThePageInPiecesInOrder)
{
    // 12,000 points, a metre apart: three pieces.
    const QString path = Dir.filePath(QStringLiteral("long.gpx"));
    QByteArray gpx = "<gpx version=\"1.1\"><trk><trkseg>";
    for (int i = 0; i < 12000; ++i)
        gpx += "<trkpt lat=\"" + QByteArray::number(35 + i * 1e-5, 'f', 5) + "\" lon=\"139\"/>";
    gpx += "</trkseg></trk></gpx>";
    WriteBytes(path, gpx);
    ShowLoaded();
    TGpsFileLink link;
    link.SetFileName(path);
    Form->SetLinkData(&link);
    WaitForRoute();
    // Scripts holds each sent script on its own, so at least three entries show that the route
    // went out in pieces.
    ASSERT_GE(Page->Scripts.size(), 3);
    TGpxFile track;
    track.SetFileName(path);
    TMapInfo style;
    // The route pieces that MapScript::Route builds for the same file and default style, joined
    // with nothing between them, must equal what the page got after the clear, so the pieces
    // arrived complete and in order.
    const QString whole = MapScript::Route(track, style, 1000000).join(QString());
    EXPECT_EQ(Page->Take(), QStringLiteral("clearPolyLine();clearMarker();") + whole);
}

TEST_F(MapFormTest, FailedPageLoadSendsNothing)
{
    Form->show();
    Page->FinishLoad(false);
    EXPECT_FALSE(Form->IsMapLoaded());
    Form->PanTo(35.5, 139.6, true);
    // While no page has loaded, scripts are held back, and the pan only updates the stored
    // position.
    EXPECT_TRUE(Page->Scripts.isEmpty());
    // The window says why it stays empty, until a page loads.
    auto *problem = Form->findChild<QLabel *>(QStringLiteral("MapPageProblemLabel"));
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(problem->isVisible());
    Page->FinishLoad(true);
    // A later successful load hides the problem label again.
    EXPECT_FALSE(problem->isVisible());
}

TEST_F(MapFormTest, AddressLookUpThroughTheSearchService)
{
    // A local HTTP server answers each request with this JSON body, with latitude and longitude
    // given as strings.
    TSearchServer server(R"([{"lat":"35.6812362","lon":"139.7671248","display_name":"東京駅"}])");
    TMapServiceInfo service;
    service.GeocodeUrl = server.Url();
    Form->SetMapServiceInfo(service);
    ShowLoaded();

    // Quotes, a backslash, a closing script tag and "&q=" check escaping both in the script
    // literal and in the query string.
    const QString address = QStringLiteral("東京駅 \"丸の内\" \\ </script>&q=x");
    QSignalSpy answered(Form.get(), &TGoogleMapForm::LocationLookedUp);
    // Location is set at once, while the result stays unavailable until the service has answered.
    Form->StartLookup(address);
    EXPECT_EQ(Form->Location(), address);
    double latitude = 0, longitude = 0;
    EXPECT_FALSE(Form->LookupResult(latitude, longitude)) << "still running";
    // The page is asked with the address as a string literal and hands it back as it came.
    const QString sent = Page->Take();
    ASSERT_TRUE(sent.startsWith(QStringLiteral("addressToLatLng(\""))) << sent.toStdString();
    // Plays the page calling back into the program through its external object, which starts the
    // request to the search service.
    static_cast<TApplicationWrapper *>(Page->External)->LookUpAddress(address);
    ASSERT_TRUE(answered.wait(NetworkWait));
    EXPECT_TRUE(answered.first().first().toBool());
    ASSERT_TRUE(Form->LookupResult(latitude, longitude));
    EXPECT_DOUBLE_EQ(latitude, 35.6812362);
    EXPECT_DOUBLE_EQ(longitude, 139.7671248);
    // A found result also moves the form's position and places a marker there.
    EXPECT_EQ(Form->Latitude(), latitude);
    EXPECT_TRUE(Page->Take().contains(QStringLiteral("createMapMarker(35.6812362,139.7671248);")));

    // The service got the whole address as one query value, from a program that names itself.
    ASSERT_EQ(server.Requests.size(), 1);
    const QByteArray line = server.Requests.first();
    // The request line is "method target version"; its second field is prefixed with a dummy
    // origin so that QUrl can parse the query.
    const QUrl asked(QStringLiteral("http://x") + QString::fromLatin1(line.split(' ').value(1)));
    EXPECT_EQ(QUrlQuery(asked).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), address);
    EXPECT_TRUE(server.UserAgents.first().contains("Nuvik"));
}

TEST_F(MapFormTest, AddressNotFoundOfflineOrHidden)
{
    // Nothing found.
    TSearchServer server("[]");
    TMapServiceInfo service;
    service.GeocodeUrl = server.Url();
    Form->SetMapServiceInfo(service);
    ShowLoaded();
    QSignalSpy answered(Form.get(), &TGoogleMapForm::LocationLookedUp);
    // LookUpAddress reports an empty answer list as not found; takeFirst leaves the spy empty for
    // the next emission.
    Form->LookUpAddress(QStringLiteral("nowhere"));
    ASSERT_TRUE(answered.wait(NetworkWait));
    EXPECT_FALSE(answered.takeFirst().first().toBool());
    double latitude = 0, longitude = 0;
    EXPECT_FALSE(Form->LookupResult(latitude, longitude));

    // No service reachable.
    service.GeocodeUrl = ClosedPortUrl();
    Form->SetMapServiceInfo(service);
    Form->LookUpAddress(QStringLiteral("Tokyo"));
    ASSERT_TRUE(answered.wait(NetworkWait));
    EXPECT_FALSE(answered.takeFirst().first().toBool());
    EXPECT_FALSE(Form->LookupResult(latitude, longitude));

    // No address: nothing to look up, and the old position is no answer.
    Form->PanTo(35.5, 139.6, false);
    // An address of spaces starts no look-up, and the position from the earlier pan is not given
    // back as a result.
    Form->StartLookup(QStringLiteral("  "));
    EXPECT_FALSE(Form->IsLookingUpLocation());
    EXPECT_FALSE(Form->LookupResult(latitude, longitude));
}

TEST_F(MapFormTest, HiddenWindowLooksTheAddressUpItself)
{
    TSearchServer server(R"([{"lat":"34.7025","lon":"135.4959"}])");
    TMapServiceInfo service;
    service.GeocodeUrl = server.Url();
    Form->SetMapServiceInfo(service);
    QSignalSpy answered(Form.get(), &TGoogleMapForm::LocationLookedUp);
    // Hidden, the form asks the service itself, with no page involved, so no scripts are recorded.
    Form->StartLookup(QStringLiteral("大阪駅"));
    EXPECT_TRUE(Form->IsLookingUpLocation());
    ASSERT_TRUE(answered.wait(NetworkWait));
    double latitude = 0, longitude = 0;
    ASSERT_TRUE(Form->LookupResult(latitude, longitude));
    EXPECT_DOUBLE_EQ(latitude, 34.7025);
    EXPECT_TRUE(Page->Scripts.isEmpty());
    // Shown later, the map opens there.
    EXPECT_TRUE(ShowLoaded().contains(QStringLiteral("loadMap(\"map_canvas\",34.7025,135.4959,13,\"ROADMAP\");")));
}

TEST(Geocoder, OnlyTheNewestLookUpAnswers)
{
    TSearchServer server(R"([{"lat":"1.5","lon":"2.5"}])");
    TGeocoder geocoder;
    geocoder.SetServiceUrl(server.Url());
    QSignalSpy found(&geocoder, &TGeocoder::Found);
    QSignalSpy notFound(&geocoder, &TGeocoder::NotFound);
    geocoder.LookUp(QStringLiteral("first"));
    // The second call replaces the first; the extra 200 ms wait gives any late answer to "first"
    // time to show up as a second signal.
    geocoder.LookUp(QStringLiteral("second"));
    EXPECT_TRUE(geocoder.IsBusy());
    ASSERT_TRUE(found.wait(NetworkWait));
    QTest::qWait(200);
    EXPECT_EQ(found.size(), 1);
    EXPECT_EQ(notFound.size(), 0);
    EXPECT_FALSE(geocoder.IsBusy());
    ASSERT_FALSE(server.Requests.isEmpty());
    EXPECT_TRUE(server.Requests.last().contains("q=second"));

    // Answers that hold no position are no position.
    for (const char *body : {"{}", "not json", R"([{"lat":"x","lon":"2"}])", R"([{"lat":"95","lon":"2"}])"}) {
        server.SetBody(body);
        geocoder.LookUp(QStringLiteral("again"));
        ASSERT_TRUE(notFound.wait(NetworkWait)) << body;
    }
    EXPECT_EQ(found.size(), 1);
    // No service, or no address: not found, and never inside the call.
    geocoder.SetServiceUrl(QString());
    const int before = notFound.size();
    // With no service URL, NotFound still comes, but only later from the event loop: the count is
    // unchanged right after the call.
    geocoder.LookUp(QStringLiteral("x"));
    EXPECT_EQ(notFound.size(), before);
    ASSERT_TRUE(notFound.wait(NetworkWait));
}

TEST_F(MapFormTest, MapSiteOpensAtThePagesView)
{
    TUrlCatcher catcher;
    // Nothing to open before the map is loaded.
    Form->OpenMapSite();
    EXPECT_TRUE(catcher.Urls.isEmpty());

    ShowLoaded();
    const QString ask = QStringLiteral("getCenter();getZoom();getMapTypeId();[getCenter(), getZoom(), getMapTypeId()];");
    // The recording page answers a script only when its text matches this key exactly; the answer
    // is the centre as a latitude-longitude pair, then zoom, then map type.
    Page->Answers.insert(ask, QVariantList{QVariantList{35.1, 139.2}, 15, QStringLiteral("HYBRID")});
    // The 4 x 4 corner of the window opens the site.
    QToolButton *corner = Form->GoogleMapOpenPanel();
    EXPECT_EQ(corner->size(), QSize(4, 4));
    EXPECT_TRUE(corner->text().isEmpty());
    QTest::mouseClick(corner, Qt::LeftButton);
    ASSERT_EQ(catcher.Urls.size(), 1);
    const QUrl url = catcher.Urls.first();
    EXPECT_EQ(url.host(), QStringLiteral("www.openstreetmap.org"));
    EXPECT_TRUE(url.query().endsWith(QStringLiteral("z=15&t=h"))) << url.toString().toStdString();
    // The read-back view gives ll=latitude,longitude and z=zoom, and HYBRID is written as t=h; the
    // form also keeps the zoom, type and centre it read.
    EXPECT_EQ(url.query(), QStringLiteral("ll=35.1,139.2&z=15&t=h"));
    EXPECT_EQ(Form->Zoom(), 15);
    EXPECT_EQ(Form->MapTypeId(), QStringLiteral("HYBRID"));
    EXPECT_EQ(Form->Latitude(), 35.1);
}

TEST_F(MapFormTest, ExternalObjectWorksOnTheWindow)
{
    ShowLoaded();
    auto *external = static_cast<TApplicationWrapper *>(Page->External);
    // The page's external object is the form's own, so setting its properties below changes the
    // form directly.
    ASSERT_EQ(external, Form->External());
    external->setProperty("Latitude", 34.25);
    external->setProperty("Longitude", 135.5);
    external->setProperty("Zoom", 11);
    external->setProperty("MapTypeId", QStringLiteral("TERRAIN"));
    external->setProperty("Location", QStringLiteral("大阪"));
    // Setting Caption changes the form's window title.
    external->setProperty("Caption", QStringLiteral("地図 - 大阪"));
    EXPECT_EQ(Form->Latitude(), 34.25);
    EXPECT_EQ(Form->Longitude(), 135.5);
    EXPECT_EQ(Form->Zoom(), 11);
    EXPECT_EQ(Form->MapTypeId(), QStringLiteral("TERRAIN"));
    EXPECT_EQ(Form->Location(), QStringLiteral("大阪"));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("地図 - 大阪"));
    // Reading a property back goes through the form, so the external object shows the zoom just
    // set.
    EXPECT_EQ(external->property("Zoom").toInt(), 11);
}

} // namespace

#include "map_form_test.moc"
