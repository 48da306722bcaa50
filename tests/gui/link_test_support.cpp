/*
 * Implements the helpers declared in link_test_support.h: the message hub's counting and
 * forwarding, writing test pictures and tracks, waiting, and colour comparison.
 */
#include "link_test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageWriter>
#include <QTest>
#include <cstdlib>

#include "widgets/messages.h"

int TMessageHub::Count(int message)
{
    // Delivers the hub's queued messages first, so the count includes every one posted so far.
    QCoreApplication::sendPostedEvents(this);
    return Messages.count(message);
}

void TMessageHub::customEvent(QEvent *event)
{
    if (!IsWindowMessage(event))
        return;
    const int message = static_cast<TWindowMessage *>(event)->Msg();
    Messages.append(message);
    // Only link and GPS range messages are passed on; they are posted, so the forms receive them
    // on a later delivery of events.
    if (message == WM_LINKS_CHANGED || message == WM_GPS_RANGE_CHANGED)
        for (QObject *form : Forms)
            PostWindowMessage(form, message);
}

QString WriteColourJpeg(const QString &path, int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QImageWriter writer(path, "jpeg");
    writer.write(image);
    // Returns the path so that a call can go straight into SetFileName.
    return path;
}

QString WriteShortGpx(const QString &path)
{
    QFile file(path);
    // A track of two points, one minute apart.
    if (file.open(QIODevice::WriteOnly))
        file.write("<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                   "<trk><trkseg><trkpt lat=\"35.1\" lon=\"139.1\"><time>2024-05-12T00:00:00Z</time></trkpt>"
                   "<trkpt lat=\"35.2\" lon=\"139.2\"><time>2024-05-12T00:01:00Z</time></trkpt>"
                   "</trkseg></trk></gpx>");
    return path;
}

bool WaitUntil(const std::function<bool()> &done, int milliseconds)
{
    return QTest::qWaitFor(done, milliseconds);
}

bool IsNearColour(QRgb actual, QColor expected, int tolerance)
{
    // Alpha is ignored; each of red, green and blue must lie within the tolerance.
    return std::abs(qRed(actual) - expected.red()) <= tolerance &&
           std::abs(qGreen(actual) - expected.green()) <= tolerance &&
           std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}
