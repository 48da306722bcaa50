#pragma once
// The map window ("地図"): a dockable window with an embedded browser that shows the
// program's own map page and drives it by script calls. It shows an action's place, the
// shooting position of a photo and the route of a GPS track, sets markers, looks addresses
// up, and opens the same view on the map web site in the default browser.
#include "widgets/docking_form.h"
#include "dialogs/address_lookup.h"
#include "model/map_default_info.h"
#include "model/map_service_info.h"

#include <QString>
#include <QStringList>

class QTimer;
class QToolButton;
class TApplicationWrapper;
class TBackgroundJob;
class TCategoryInfoList;
class TGeocoder;
class TLinkData;
class TMapInfo;
class TMapPage;
class TWindowMessage;

class TGoogleMapForm : public TDockingForm, public TAddressLookup
{
    Q_OBJECT
public:
    // Page: the browser to drive, taken over by the window; without one the window makes
    // its embedded web browser when it is first shown (right after it first painted itself),
    // and a window never shown never starts the browser engine. Until the page is loaded,
    // positions, markers and the link are kept and shown once it is; an address is looked up
    // directly with the search service.
    explicit TGoogleMapForm(QWidget *Parent = nullptr, TMapPage *Page = nullptr);
    ~TGoogleMapForm() override;

    // The category settings; the route style comes from the settings of Category's kind.
    void SetCategoryInfoList(TCategoryInfoList *Value) { FCategoryInfoList = Value; }
    // The category name of the shown action.
    void SetCategory(const QString &Value) { FCategory = Value; }
    const QString &Category() const { return FCategory; }
    // The start view (copied; later changes to the settings apply at the next start).
    void SetMapDefaultInfo(const TMapDefaultInfo &Value) { FMapDefaultInfo = Value; }
    const TMapDefaultInfo &MapDefaultInfo() const { return FMapDefaultInfo; }
    // Tile servers, address search and map web site (copied; applied at the next page load).
    void SetMapServiceInfo(const TMapServiceInfo &Value) { FMapServiceInfo = Value; }
    const TMapServiceInfo &MapServiceInfo() const { return FMapServiceInfo; }

    // The link to show, shown at once while the window is visible: a JPEG photo's position
    // (pan and marker, the old marker cleared; a photo without position changes nothing),
    // a GPS track's route (DrawRoute); other links show nothing. The window only refers to
    // the link: whoever frees it sets another link (or none) first.
    void SetLinkData(TLinkData *Value);
    TLinkData *LinkData() const { return FLinkData; }

    // Position last sent to the page or reported by it, in degrees.
    double Latitude() const { return FLatitude; }
    void SetLatitude(double Value) { FLatitude = Value; }
    double Longitude() const { return FLongitude; }
    void SetLongitude(double Value) { FLongitude = Value; }
    // Zoom level and map type ("ROADMAP", "SATELLITE", "HYBRID", "TERRAIN") last reported.
    int Zoom() const { return FZoom; }
    void SetZoom(int Value) { FZoom = Value; }
    const QString &MapTypeId() const { return FMapTypeId; }
    void SetMapTypeId(const QString &Value) { FMapTypeId = Value; }
    // The address PanToLocation looks up.
    const QString &Location() const { return FLocation; }
    void SetLocation(const QString &Value) { FLocation = Value; }

    // Each stores the position; while the window is visible with its map loaded, the map
    // first clears its route and markers when asked, then pans or sets a marker. A hidden
    // window pans there when it is shown.
    void PanTo(double Latitude, double Longitude, bool ClearFirst);
    void CreateMarker(double Latitude, double Longitude, bool ClearFirst);
    // Removes the route and every marker from the shown map.
    void Clear();
    // Forgets the link and the position shown and clears the map: a selection without a place
    // or track leaves nothing of the one before, also when the window is shown later.
    void ClearShown();
    // Draws the route of a GPS link (see DrawRoute in the map page's calls): the map is
    // cleared, the line drawn in the style of the category and the view fitted to the track.
    // A file that cannot be read draws nothing and says nothing. The track is read and its
    // scripts made on a worker thread, and the scripts go to the page a piece per turn of the
    // event loop, so the window stays responsive with a long track; another link, a new route
    // or Clear drops a route not yet drawn.
    void DrawRoute(TLinkData *Link);
    // A route is being read or sent to the page.
    bool IsDrawingRoute() const;

    // Looks Location up and, when found, moves the map there with a marker (a hidden map
    // keeps the position for its next show). Returns at once; the answer comes as
    // LocationLookedUp. An empty Location is "not found" at once.
    void PanToLocation();
    bool IsLookingUpLocation() const { return FLocationState == lsBusy; }

    // The place dialog's look-up: Location = Address, then PanToLocation.
    void StartLookup(const QString &Address) override;
    // The position found by the last look-up; false while it runs, when it found nothing and
    // when it could not start.
    bool LookupResult(double &Latitude, double &Longitude) const override;

    // Asks the page for its centre, zoom and map type and opens the same view on the map web
    // site in the default browser. Does nothing without a loaded map.
    void OpenMapSite();
    // The map web site at the window's stored view.
    QUrl MapSiteUrl() const;

    // True once loadMap went to the current page.
    bool IsMapLoaded() const { return FMapLoaded; }
    TMapPage *Page() const { return FPage; }
    TApplicationWrapper *External() const { return FExternal; }
    QToolButton *GoogleMapOpenPanel() const { return FOpenPanel; }

    // Called by the page through the external object.
    void LookUpAddress(const QString &Address);

signals:
    // The embedded browser is about to be made, which starts the web engine in this process:
    // sent once, just before, while nothing of the engine runs yet.
    void BrowserStarting();
    // The browser made after BrowserStarting has finished its first page load (loaded or not):
    // the engine is up.
    void BrowserStarted();
    // loadMap went to a freshly loaded page.
    void MapLoaded();
    // The look-up of PanToLocation answered.
    void LocationLookedUp(bool Found);

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void WindowMessage(TWindowMessage *Message) override;

private:
    enum TLocationState { lsIdle, lsBusy, lsFound, lsNotFound };

    void EnsurePage();
    void AttachPage();
    // Loads the page into the browser, or shows the current link or place on a loaded one.
    void ShowPage();
    void PageLoaded(bool Ok);
    void LoadMap();
    // Step 2 of showing: the link when set, else the stored position with a marker.
    void ShowCurrent();
    bool CanSend() const;
    void Send(const QString &Script);
    const TMapInfo &MapInfo() const;
    void LocationAnswered(bool Found, double Latitude, double Longitude);
    // Drops a route being read or sent.
    void CancelRoute();
    void SendRoutePiece();

    TMapPage *FPage = nullptr;
    TApplicationWrapper *FExternal;
    TGeocoder *FGeocoder;
    TBackgroundJob *FRouteJob;
    // The route's scripts still to send, one per turn of FRouteTimer.
    QStringList FRouteScripts;
    QTimer *FRouteTimer;
    QWidget *FCanvas;
    QToolButton *FOpenPanel;
    TCategoryInfoList *FCategoryInfoList = nullptr;
    QString FCategory;
    TMapDefaultInfo FMapDefaultInfo;
    TMapServiceInfo FMapServiceInfo;
    TLinkData *FLinkData = nullptr;
    double FLatitude = 0;
    double FLongitude = 0;
    int FZoom = 0;
    QString FMapTypeId;
    QString FLocation;
    bool FMapLoaded = false;
    // Shown without a browser: one is made after the next painting of the window.
    bool FPageWanted = false;
    // The browser made here has not finished a page load yet.
    bool FBrowserStarting = false;
    TLocationState FLocationState = lsIdle;
    double FFoundLatitude = 0;
    double FFoundLongitude = 0;
};
