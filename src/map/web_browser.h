#pragma once
// The embedded web browser of the map window. The browser engine lives in a module of its own
// (see map/map_browser.h), loaded when the first browser is made, that is when the map is
// first shown; a program that never shows the map never loads it. Without the module the
// window shows why and every page load fails.
#include "map/map_page.h"

#include <QPointer>
#include <memory>

class QLabel;
class TMapBrowser;

class TWebBrowser : public TMapPage
{
    Q_OBJECT
public:
    explicit TWebBrowser(QObject *Parent = nullptr);
    ~TWebBrowser() override;

    QWidget *Widget() override;
    void Navigate(const QUrl &Url) override;
    bool IsDocumentLoaded() const override;
    void ExecJScript(const QString &Script, const TScriptResult &Result = {}) override;
    void SetExternal(QObject *External) override;

    // True once this process has loaded the browser module.
    static bool IsModuleLoaded();
    // Where the module is looked for: the folder lib/nuvik/modules beside the program's folder.
    static QString ModulePath();

private:
    std::unique_ptr<TMapBrowser> FBrowser;
    // What the window shows when the module could not be loaded.
    QPointer<QLabel> FProblem;
};
