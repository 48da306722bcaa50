#include "map/web_browser.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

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

TWebBrowser::TWebBrowser(QObject *Parent)
    : TMapPage(Parent),
      // A profile without storage: the map keeps no cookies or files of its own on disk.
      FProfile(new QWebEngineProfile(this)),
      FPage(new TWebEnginePage(FProfile, this)),
      FView(new QWebEngineView),
      FChannel(new QWebChannel(this))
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

    connect(FPage, &QWebEnginePage::loadStarted, this, [this] { FDocumentLoaded = false; });
    connect(FPage, &QWebEnginePage::loadFinished, this, [this](bool Ok) {
        FDocumentLoaded = Ok;
        // A page that cannot be shown leaves the window empty rather than showing an error
        // page.
        if (FView)
            FView->setVisible(Ok);
        emit LoadFinished(Ok);
    });
}

TWebBrowser::~TWebBrowser()
{
    // The view and the page go before the profile they use.
    delete FView.data();
    delete FPage;
    delete FChannel;
    delete FProfile;
}

QWidget *TWebBrowser::Widget()
{
    return FView;
}

void TWebBrowser::Navigate(const QUrl &Url)
{
    FDocumentLoaded = false;
    FPage->load(Url);
}

void TWebBrowser::ExecJScript(const QString &Script, const TScriptResult &Result)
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

void TWebBrowser::SetExternal(QObject *External)
{
    if (FExternal)
        FChannel->deregisterObject(FExternal);
    FExternal = External;
    if (External)
        FChannel->registerObject(QStringLiteral("external"), External);
}
