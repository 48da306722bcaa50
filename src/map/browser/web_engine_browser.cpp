// The map's browser module: a Qt WebEngine view on a page of its own, with the map window's
// external object reachable from the page over Qt WebChannel. Built as a module of its own and
// loaded by the map window when it is first shown (see map/map_browser.h).
#include "map/map_browser.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QQuickWindow>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The page shows the program's own map page only. A link in it (the tile credits) opens in
// the default browser instead of replacing the map.
class TWebEnginePage : public QWebEnginePage
{
public:
    TWebEnginePage(QWebEngineProfile *Profile, QObject *Parent) : QWebEnginePage(Profile, Parent) {}

protected:
    bool acceptNavigationRequest(const QUrl &Url, NavigationType Type, bool IsMainFrame) override
    {
        if (Url.scheme() == QLatin1String("qrc"))
            return true;
        if (IsMainFrame && Type == NavigationTypeLinkClicked &&
            (Url.scheme() == QLatin1String("https") || Url.scheme() == QLatin1String("http")))
            QDesktopServices::openUrl(Url);
        return false;
    }

    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }

    // The page's console messages are no concern of the user's; the program logs nothing.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};

class TWebEngineBrowser : public TMapBrowser
{
public:
    explicit TWebEngineBrowser(const TLoadFinished &LoadFinished);
    ~TWebEngineBrowser() override;

    QWidget *View() override { return FView; }
    void Navigate(const QUrl &Url) override;
    bool IsDocumentLoaded() const override { return FDocumentLoaded; }
    void ExecJScript(const QString &Script, const TScriptResult &Result) override;
    void SetExternal(QObject *External) override;

private:
    // A profile without storage: the map keeps no cookies or files of its own on disk.
    QWebEngineProfile *FProfile;
    TWebEnginePage *FPage;
    // The view goes with the window it is put into, or with the browser.
    QPointer<QWebEngineView> FView;
    QWebChannel *FChannel;
    QObject *FExternal = nullptr;
    bool FDocumentLoaded = false;
};

TWebEngineBrowser::TWebEngineBrowser(const TLoadFinished &LoadFinished)
    : FProfile(new QWebEngineProfile),
      FPage(new TWebEnginePage(FProfile, nullptr)),
      FView(new QWebEngineView),
      FChannel(new QWebChannel)
{
    // Tile servers ask that programs name themselves.
    FProfile->setHttpUserAgent(FProfile->httpUserAgent() + QStringLiteral(" Nuvik/") +
                               QCoreApplication::applicationVersion());
    QWebEngineSettings *settings = FPage->settings();
    // The page comes from the program's resources and its tiles from the tile server.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    FPage->setWebChannel(FChannel);
    FView->setPage(FPage);
    FView->setContextMenuPolicy(Qt::NoContextMenu);
    FView->setAcceptDrops(false);

    QObject::connect(FPage, &QWebEnginePage::loadStarted, FPage, [this] { FDocumentLoaded = false; });
    QObject::connect(FPage, &QWebEnginePage::loadFinished, FPage, [this, LoadFinished](bool Ok) {
        FDocumentLoaded = Ok;
        // A page that cannot be shown leaves the window empty rather than showing an error
        // page.
        if (FView)
            FView->setVisible(Ok);
        LoadFinished(Ok);
    });
}

TWebEngineBrowser::~TWebEngineBrowser()
{
    // The view and the page go before the profile they use.
    delete FView.data();
    delete FPage;
    delete FChannel;
    delete FProfile;
}

void TWebEngineBrowser::Navigate(const QUrl &Url)
{
    FDocumentLoaded = false;
    FPage->load(Url);
}

void TWebEngineBrowser::ExecJScript(const QString &Script, const TScriptResult &Result)
{
    if (!FDocumentLoaded) {
        if (Result)
            Result(QVariant());
        return;
    }
    if (Result)
        FPage->runJavaScript(Script, Result);
    else
        FPage->runJavaScript(Script);
}

void TWebEngineBrowser::SetExternal(QObject *External)
{
    if (FExternal)
        FChannel->deregisterObject(FExternal);
    FExternal = External;
    if (External)
        FChannel->registerObject(QStringLiteral("external"), External);
}

} // namespace

extern "C" Q_DECL_EXPORT TMapBrowser *NuvikCreateMapBrowser(const TMapBrowser::TLoadFinished &LoadFinished)
{
    // The view draws in software. Drawn through OpenGL it would need the main window to be an
    // OpenGL window, and Qt would replace the main window's native window by one the moment
    // the map first appears: the whole window would vanish and come back. A map page needs no
    // graphics card. A backend the user chose (QT_QUICK_BACKEND) is kept.
    static const bool software = [] {
        if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(software);
    return new TWebEngineBrowser(LoadFinished);
}
