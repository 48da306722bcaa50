#pragma once
// A map page for window tests: it records every script the map window sends instead of
// running it, and loads when the test says so.
#include "map/map_page.h"

#include <QHash>
#include <QStringList>
#include <QWidget>
#include <memory>

class TRecordingMapPage : public TMapPage
{
public:
    QWidget *Widget() override { return &FWidget; }
    void Navigate(const QUrl &Url) override
    {
        Urls.append(Url);
        Loaded = false;
    }
    bool IsDocumentLoaded() const override { return Loaded; }
    void ExecJScript(const QString &Script, const TScriptResult &Result = {}) override
    {
        if (!Loaded) {
            if (Result)
                Result(QVariant());
            return;
        }
        Scripts.append(Script);
        if (Result)
            Result(Answers.value(Script));
    }
    void SetExternal(QObject *Value) override { External = Value; }

    // The page finishes loading, as the browser reports it.
    void FinishLoad(bool Ok = true)
    {
        Loaded = Ok;
        emit LoadFinished(Ok);
    }
    // The scripts sent since the last call, joined in order.
    QString Take()
    {
        const QString text = Scripts.join(QString());
        Scripts.clear();
        return text;
    }

    QList<QUrl> Urls;
    QStringList Scripts;
    // Values of scripts that ask the page for one.
    QHash<QString, QVariant> Answers;
    QObject *External = nullptr;
    bool Loaded = false;

private:
    QWidget FWidget;
};
