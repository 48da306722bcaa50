#pragma once
// Shared by the tests of the link window, the preview and the link tools: a stand-in for the
// main window's message handling, small picture and track files, and waiting for the worker.
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

// Records the window messages posted to the main window and passes the link messages on to
// the child windows, as the main window does.
class TMessageHub : public QObject
{
public:
    QList<int> Messages;
    QList<QObject *> Forms;
    // The number of such messages, once the ones posted so far have arrived.
    int Count(int message);

protected:
    void customEvent(QEvent *event) override;
};

// Receives what a window hands to the desktop to open (set as the handler of "file" URLs).
class TOpenRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    void Open(const QUrl &url) { Urls.append(url); }
};

// A JPEG of one colour.
QString WriteColourJpeg(const QString &path, int width, int height, QColor colour);
// A short GPX track.
QString WriteShortGpx(const QString &path);
// Runs the event loop until done() holds or the time is up; returns done().
bool WaitUntil(const std::function<bool()> &done, int milliseconds = 30000);
// Whether two colours differ by at most tolerance in each channel.
bool IsNearColour(QRgb actual, QColor expected, int tolerance = 48);
