#pragma once
// The embedded web browser of the map window: a Qt WebEngine view on a page of its own,
// with the window's external object reachable from the page over Qt WebChannel.
#include "map/map_page.h"

#include <QPointer>
#include <QWebEngineView>

class QWebChannel;
class QWebEngineProfile;
class TWebEnginePage;

class TWebBrowser : public TMapPage
{
    Q_OBJECT
public:
    explicit TWebBrowser(QObject *Parent = nullptr);
    ~TWebBrowser() override;

    QWidget *Widget() override;
    void Navigate(const QUrl &Url) override;
    bool IsDocumentLoaded() const override { return FDocumentLoaded; }
    void ExecJScript(const QString &Script, const TScriptResult &Result = {}) override;
    void SetExternal(QObject *External) override;

    QWebEngineView *View() const { return FView; }

private:
    QWebEngineProfile *FProfile;
    TWebEnginePage *FPage;
    QPointer<QWebEngineView> FView;
    QWebChannel *FChannel;
    QObject *FExternal = nullptr;
    bool FDocumentLoaded = false;
};
