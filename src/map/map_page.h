#pragma once
// The browser the map window drives: it loads the map page, runs script texts in it and
// hands the page the window's external object. The window talks only to this interface, so
// tests put a page in that records the script texts instead of running them.
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

class TMapPage : public QObject
{
    Q_OBJECT
public:
    using TScriptResult = std::function<void(const QVariant &)>;

    explicit TMapPage(QObject *Parent = nullptr) : QObject(Parent) {}

    // The widget that shows the page; the window embeds it.
    virtual QWidget *Widget() = 0;
    // Starts loading the page; LoadFinished follows.
    virtual void Navigate(const QUrl &Url) = 0;
    // A document has finished loading and scripts can run in it.
    virtual bool IsDocumentLoaded() const = 0;
    // Runs the script in the page when a document is loaded, otherwise does nothing. Script
    // errors are the page's own and never reach the caller. Result, when given, receives the
    // value of the script's last expression (invalid when nothing ran).
    virtual void ExecJScript(const QString &Script, const TScriptResult &Result = {}) = 0;
    // The object the page reaches by the name "external".
    virtual void SetExternal(QObject *External) = 0;

signals:
    // The page finished loading, successfully or not.
    void LoadFinished(bool Ok);
};
