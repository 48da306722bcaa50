#pragma once
// The map's browser engine as the module that holds it offers it. The web engine is big: a
// program linked to it loads it, and an OpenGL context with it, at every start, map or no map.
// So it lives in a module of its own (libnuvik_map_browser.so) that the map window loads the
// first time it is shown. Only this plain interface crosses between the two: no Qt object
// class of the program is compiled into the module.
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QObject;
class QWidget;

class TMapBrowser
{
public:
    using TScriptResult = std::function<void(const QVariant &)>;
    using TLoadFinished = std::function<void(bool Ok)>;

    virtual ~TMapBrowser() = default;

    // The widget that shows the page, owned by the browser.
    virtual QWidget *View() = 0;
    // Starts loading the page; the browser's LoadFinished callback follows.
    virtual void Navigate(const QUrl &Url) = 0;
    virtual bool IsDocumentLoaded() const = 0;
    // Runs the script when a document is loaded; Result, when given, gets the value of its
    // last expression (invalid when nothing ran).
    virtual void ExecJScript(const QString &Script, const TScriptResult &Result) = 0;
    // The object the page reaches by the name "external".
    virtual void SetExternal(QObject *External) = 0;
};

// The module's one entry point, a C function of this name: a new browser that reports the end
// of each page load to LoadFinished. The caller owns the browser.
using TCreateMapBrowser = TMapBrowser *(*)(const TMapBrowser::TLoadFinished &LoadFinished);
#define NUVIK_MAP_BROWSER_ENTRY "NuvikCreateMapBrowser"
// The module's file, in the folder lib/nuvik/modules beside the program's folder (bin).
#define NUVIK_MAP_BROWSER_MODULE "libnuvik_map_browser.so"
