#include "map/google_map_form.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <memory>

#include "widgets/messages.h"
#include "map/application_wrapper.h"
#include "widgets/wait_cursor.h"
#include "map/geocoder.h"
#include "widgets/background_job.h"
#include "map/map_page.h"
#include "map/map_script.h"
#include "map/web_browser.h"
#include "media/file_utils.h"
#include "media/gps_route.h"
#include "model/link_path.h"
#include "model/category_info.h"
#include "model/link_data.h"

namespace {
const QUrl MapPageUrl(QStringLiteral("qrc:/maps/mapv3.htm"));

const TMapInfo &DefaultMapInfo()
{
    static const TMapInfo info;
    return info;
}
}

TGoogleMapForm::TGoogleMapForm(QWidget *Parent, TMapPage *Page)
    : TDockingForm(QStringLiteral("GoogleMapForm"), tr("地図"), Parent),
      FExternal(new TApplicationWrapper(this)),
      FGeocoder(new TGeocoder(this)),
      FRouteJob(new TBackgroundJob(this)),
      FRouteTimer(new QTimer(this)),
      FCanvas(new QWidget(this)),
      FOpenPanel(new QToolButton(FCanvas))
{
    FCanvas->setMinimumSize(120, 80);
    auto *layout = new QVBoxLayout(FCanvas);
    layout->setContentsMargins(0, 0, 0, 0);
    setWidget(FCanvas);

    // A 4 x 4 hot spot in the top left corner, in the window's colour, opens the map site.
    FOpenPanel->setObjectName(QStringLiteral("GoogleMapOpenPanel"));
    FOpenPanel->setToolTip(tr("地図サイトで開く"));
    FOpenPanel->setCursor(Qt::PointingHandCursor);
    FOpenPanel->setStyleSheet(QStringLiteral("QToolButton { border: none; background: palette(window); }"));
    FOpenPanel->setGeometry(0, 0, 4, 4);
    connect(FOpenPanel, &QToolButton::clicked, this, &TGoogleMapForm::OpenMapSite);
    FCanvas->installEventFilter(this);

    connect(FGeocoder, &TGeocoder::Found, this,
            [this](double Latitude, double Longitude) { LocationAnswered(true, Latitude, Longitude); });
    connect(FGeocoder, &TGeocoder::NotFound, this, [this] { LocationAnswered(false, 0, 0); });
    FRouteTimer->setSingleShot(true);
    FRouteTimer->setInterval(0);
    connect(FRouteTimer, &QTimer::timeout, this, &TGoogleMapForm::SendRoutePiece);

    if (Page) {
        FPage = Page;
        FPage->setParent(this);
        AttachPage();
    }
}

TGoogleMapForm::~TGoogleMapForm()
{
    // A route being read is waited for, while the window it reports to is still whole.
    delete FRouteJob;
    // The browser goes first, while the external object it refers to still exists.
    delete FPage;
}

void TGoogleMapForm::EnsurePage()
{
    if (FPage)
        return;
    FBrowserStarting = true;
    emit BrowserStarting();
    FPage = new TWebBrowser(this);
    AttachPage();
}

void TGoogleMapForm::AttachPage()
{
    if (QWidget *view = FPage->Widget()) {
        FCanvas->layout()->addWidget(view);
        FOpenPanel->raise();
    }
    FPage->SetExternal(FExternal);
    connect(FPage, &TMapPage::LoadFinished, this, &TGoogleMapForm::PageLoaded);
}

bool TGoogleMapForm::CanSend() const
{
    return isVisible() && FPage && FPage->IsDocumentLoaded() && FMapLoaded;
}

void TGoogleMapForm::Send(const QString &Script)
{
    if (CanSend())
        FPage->ExecJScript(Script);
}

const TMapInfo &TGoogleMapForm::MapInfo() const
{
    if (FCategoryInfoList)
        if (const TCategoryInfo *info = FCategoryInfoList->GetCategoryItems(GetCategoryType(FCategory)))
            return *info->MapInfo();
    return DefaultMapInfo();
}

void TGoogleMapForm::showEvent(QShowEvent *Event)
{
    TDockingForm::showEvent(Event);
    if (!FPage) {
        // The browser is made once the window has painted itself without it, so a layout
        // that shows the map at start puts the main window on screen first and the map
        // follows, instead of the window waiting for the browser engine to start.
        FPageWanted = true;
        FCanvas->update();
        return;
    }
    ShowPage();
}

bool TGoogleMapForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FCanvas && Event->type() == QEvent::Paint && FPageWanted) {
        FPageWanted = false;
        // After this painting has reached the screen.
        QTimer::singleShot(0, this, [this] {
            if (!FPage && isVisible()) {
                EnsurePage();
                ShowPage();
            }
        });
    }
    return TDockingForm::eventFilter(Watched, Event);
}

void TGoogleMapForm::ShowPage()
{
    if (!FPage->IsDocumentLoaded()) {
        FMapLoaded = false;
        // Under a dark palette the page's own controls are drawn dark too.
        QUrl url = MapPageUrl;
        if (palette().color(QPalette::Window).lightnessF() < 0.5)
            url.setQuery(QStringLiteral("scheme=dark"));
        FPage->Navigate(url);
        return;
    }
    // A page that finished loading while the window was hidden gets its map now. The map
    // follows size changes by itself, so a loaded map needs no nudge to lay itself out.
    if (!FMapLoaded)
        LoadMap();
    else
        ShowCurrent();
}

void TGoogleMapForm::PageLoaded(bool Ok)
{
    if (FBrowserStarting) {
        FBrowserStarting = false;
        emit BrowserStarted();
    }
    // A page that did not load leaves a note in its place (a browser that could not be made
    // shows its own).
    auto *problem = FCanvas->findChild<QLabel *>(QStringLiteral("MapPageProblemLabel"), Qt::FindDirectChildrenOnly);
    if (!Ok && !problem && !qobject_cast<QLabel *>(FPage->Widget())) {
        problem = new QLabel(tr("地図のページを表示できません。地図の Web エンジンが起動できなかったか、"
                                "ページの表示中に止まりました。ウィンドウを閉じてもう一度開くと、読み込み直します。"),
                             FCanvas);
        problem->setObjectName(QStringLiteral("MapPageProblemLabel"));
        problem->setWordWrap(true);
        problem->setAlignment(Qt::AlignCenter);
        FCanvas->layout()->addWidget(problem);
    }
    if (problem)
        problem->setVisible(!Ok);
    FMapLoaded = false;
    if (Ok && isVisible())
        LoadMap();
}

void TGoogleMapForm::LoadMap()
{
    QJsonObject tiles;
    tiles.insert(QStringLiteral("ROADMAP"), FMapServiceInfo.TileUrl);
    tiles.insert(QStringLiteral("SATELLITE"), FMapServiceInfo.SatelliteTileUrl);
    tiles.insert(QStringLiteral("HYBRID"), FMapServiceInfo.HybridTileUrl);
    tiles.insert(QStringLiteral("TERRAIN"), FMapServiceInfo.TerrainTileUrl);
    QJsonObject service;
    service.insert(QStringLiteral("tiles"), tiles);
    service.insert(QStringLiteral("attribution"), FMapServiceInfo.TileAttribution);
    service.insert(QStringLiteral("offlineText"), tr("地図画像を読み込めません（オフライン）"));
    // JSON is a script literal; the settings' texts arrive as data.
    FPage->ExecJScript(QStringLiteral("setMapService(") +
                       QString::fromUtf8(QJsonDocument(service).toJson(QJsonDocument::Compact)) +
                       QStringLiteral(");"));

    const bool stored = FLatitude != 0 || FLongitude != 0;
    const double latitude = stored ? FLatitude : static_cast<double>(FMapDefaultInfo.Latitude());
    const double longitude = stored ? FLongitude : static_cast<double>(FMapDefaultInfo.Longitude());
    FPage->ExecJScript(
        MapScript::LoadMap(latitude, longitude, FMapDefaultInfo.Zoom(), FMapDefaultInfo.MapType()));
    FMapLoaded = true;
    if (stored)
        CreateMarker(latitude, longitude, true);
    emit MapLoaded();
    ShowCurrent();
}

void TGoogleMapForm::ShowCurrent()
{
    if (FLinkData)
        SetLinkData(FLinkData);
    else if (FLatitude != 0 && FLongitude != 0) {
        PanTo(FLatitude, FLongitude, true);
        CreateMarker(FLatitude, FLongitude, true);
    }
}

void TGoogleMapForm::PanTo(double Latitude, double Longitude, bool ClearFirst)
{
    FLatitude = Latitude;
    FLongitude = Longitude;
    if (!CanSend())
        return;
    if (ClearFirst)
        Clear();
    Send(MapScript::PanTo(Latitude, Longitude));
}

void TGoogleMapForm::CreateMarker(double Latitude, double Longitude, bool ClearFirst)
{
    FLatitude = Latitude;
    FLongitude = Longitude;
    if (!CanSend())
        return;
    if (ClearFirst)
        Clear();
    Send(MapScript::CreateMapMarker(Latitude, Longitude));
}

void TGoogleMapForm::Clear()
{
    CancelRoute();
    if (!CanSend())
        return;
    Send(MapScript::ClearPolyLine());
    Send(MapScript::ClearMarker());
}

void TGoogleMapForm::ClearShown()
{
    FLinkData = nullptr;
    FLatitude = 0;
    FLongitude = 0;
    Clear();
}

void TGoogleMapForm::SetLinkData(TLinkData *Value)
{
    FLinkData = Value;
    CancelRoute();
    if (!Value || !CanSend())
        return;
    if (auto *image = dynamic_cast<TImageFileLink *>(Value)) {
        if (!IsExifFile(image->FileName()))
            return;
        TWaitCursor busy;
        // A coordinate the photo does not give counts as 0.
        double latitude = 0, longitude = 0;
        if (GetJpegLatLong(LinkFilePath(image->FileName()), latitude, longitude)) {
            PanTo(latitude, longitude, true);
            CreateMarker(latitude, longitude, true);
        }
    } else if (dynamic_cast<TGpsFileLink *>(Value)) {
        DrawRoute(Value);
    }
}

namespace {
// Points per script of a route: a script of some 200,000 characters takes the window a few
// milliseconds to hand to the page.
constexpr int RoutePiecePoints = 5000;

// A route read on the worker: what it takes from the window, and what it gives back.
struct TRouteRead
{
    TGpsTrackSource Source;
    TMapInfo Style;
    bool Read = false;
    QStringList Scripts;
};
}

void TGoogleMapForm::DrawRoute(TLinkData *Link)
{
    auto *gps = dynamic_cast<TGpsFileLink *>(Link);
    if (!gps || !CanSend())
        return;
    CancelRoute();
    auto route = std::make_shared<TRouteRead>();
    route->Source = GpsTrackSource(*gps);
    route->Style.Assign(MapInfo());
    FRouteJob->Start(
        [route] {
            try {
                const std::unique_ptr<TGpsFile> track = ReadGpsTrack(route->Source);
                if (track)
                    route->Scripts = MapScript::Route(*track, route->Style, RoutePiecePoints);
                route->Read = true;
            } catch (const std::exception &) {
                // An unreadable track draws nothing; the map keeps what it shows.
            }
        },
        [this, route] {
            if (!route->Read || !CanSend())
                return;
            Clear();
            FRouteScripts = route->Scripts;
            SendRoutePiece();
        });
}

bool TGoogleMapForm::IsDrawingRoute() const
{
    return FRouteJob->IsBusy() || !FRouteScripts.isEmpty();
}

void TGoogleMapForm::CancelRoute()
{
    FRouteJob->Cancel();
    FRouteScripts.clear();
    FRouteTimer->stop();
}

void TGoogleMapForm::SendRoutePiece()
{
    if (FRouteScripts.isEmpty())
        return;
    if (!CanSend()) {
        // Hidden meanwhile: the route is drawn anew when the window is shown.
        FRouteScripts.clear();
        return;
    }
    Send(FRouteScripts.takeFirst());
    if (!FRouteScripts.isEmpty())
        FRouteTimer->start();
}

void TGoogleMapForm::WindowMessage(TWindowMessage *Message)
{
    if (Message->Msg() == WM_GPS_RANGE_CHANGED && isVisible() && dynamic_cast<TGpsFileLink *>(FLinkData))
        DrawRoute(FLinkData);
}

void TGoogleMapForm::PanToLocation()
{
    FGeocoder->Abort();
    FLocationState = lsBusy;
    if (FLocation.trimmed().isEmpty()) {
        LocationAnswered(false, 0, 0);
        return;
    }
    // A shown map asks its page, which hands the address back through LookUpAddress. A hidden
    // one looks the address up itself: the place dialog still gets its position, and the map
    // shows it when it is shown.
    if (CanSend())
        Send(MapScript::AddressToLatLng(FLocation));
    else
        LookUpAddress(FLocation);
}

void TGoogleMapForm::LookUpAddress(const QString &Address)
{
    FLocationState = lsBusy;
    FGeocoder->SetServiceUrl(FMapServiceInfo.GeocodeUrl);
    FGeocoder->LookUp(Address);
}

void TGoogleMapForm::LocationAnswered(bool Found, double Latitude, double Longitude)
{
    FLocationState = Found ? lsFound : lsNotFound;
    if (Found) {
        FFoundLatitude = Latitude;
        FFoundLongitude = Longitude;
        PanTo(Latitude, Longitude, true);
        CreateMarker(Latitude, Longitude, false);
    }
    emit LocationLookedUp(Found);
}

void TGoogleMapForm::StartLookup(const QString &Address)
{
    SetLocation(Address);
    PanToLocation();
}

bool TGoogleMapForm::LookupResult(double &Latitude, double &Longitude) const
{
    if (FLocationState != lsFound)
        return false;
    Latitude = FFoundLatitude;
    Longitude = FFoundLongitude;
    return true;
}

QUrl TGoogleMapForm::MapSiteUrl() const
{
    return MapScript::MapSiteUrl(FMapServiceInfo.SiteUrl, FLatitude, FLongitude, FZoom, FMapTypeId);
}

void TGoogleMapForm::OpenMapSite()
{
    if (!CanSend())
        return;
    // The page reports through the external object too; the script's own value carries the
    // same answer back in one piece, so the site opens with the view of this very moment.
    FPage->ExecJScript(MapScript::GetCenter() + MapScript::GetZoom() + MapScript::GetMapTypeId() +
                           QStringLiteral("[getCenter(), getZoom(), getMapTypeId()];"),
                       [this](const QVariant &Result) {
                           const QVariantList values = Result.toList();
                           if (values.size() == 3) {
                               const QVariantList centre = values.at(0).toList();
                               if (centre.size() == 2) {
                                   FLatitude = centre.at(0).toDouble();
                                   FLongitude = centre.at(1).toDouble();
                               }
                               FZoom = values.at(1).toInt();
                               FMapTypeId = values.at(2).toString();
                           }
                           QDesktopServices::openUrl(MapSiteUrl());
                       });
}
