/*
 * Builds the shared map test fixtures: category settings that own one info object per category
 * code, a JPEG whose Exif block can carry a GPS position, and a loopback HTTP server. The server
 * answers each request whose headers arrive in one read with one fixed body, and records the
 * request line and user agent. The server runs only from the Qt event loop, so a test must keep
 * processing events, for example by waiting on a signal spy, before it reads Requests.
 */
#include "map_test_support.h"

#include <QTcpSocket>

#include "media/exif_builder.h"
#include "model/category.h"

TCategorySettings::TCategorySettings()
{
    // Codes run from 0 to CategoryCount - 1, and each info gets its own code as its category type,
    // so List holds them in code order.
    for (int code = 0; code < CategoryCount; ++code) {
        TCategoryInfo *info = CreateCategoryInfo(code);
        info->SetCategory(static_cast<TCategoryType>(code));
        List.Add(info);
    }
}

TCategorySettings::~TCategorySettings()
{
    List.FreeAll();
}

namespace {
// Degrees as the three rationals of an Exif GPS coordinate (degrees, minutes, seconds/1000).
QList<QPair<qint64, qint64>> Dms(double value)
{
    // Rounding to whole milliseconds of arc before splitting keeps the minutes and seconds free of
    // float drift: 35.5 degrees gives 127800000 ms, split as 35/1, 30/1 and 0/1000.
    const qint64 milliSeconds = qRound64(value * 3600 * 1000);
    return {{milliSeconds / 3600000, 1}, {(milliSeconds / 60000) % 60, 1}, {milliSeconds % 60000, 1000}};
}
}

void WritePhoto(const QString &fileName, bool hasPosition, double latitude, double longitude)
{
    // Tag 274 is the Exif orientation, set to 1; without a position the photo has this one IFD
    // only.
    QList<TExifIfd> ifds{TExifIfd{TExifEntry::Short(274, 1)}};
    if (hasPosition) {
        // 34853 is the Exif GPSInfo pointer tag, which links the first IFD to the GPS IFD appended
        // next.
        ifds[0].append(TExifEntry::Pointer(34853, 1));
        // GPS tags 1 to 4 hold the latitude reference, the latitude, the longitude reference and
        // the longitude; the references are fixed to N and E.
        ifds.append(TExifIfd{TExifEntry::Ascii(1, "N"), TExifEntry::Rational(2, Dms(latitude)),
                             TExifEntry::Ascii(3, "E"), TExifEntry::Rational(4, Dms(longitude))});
    }
    WriteBytes(fileName, BuildJpeg(BuildTiff(ifds, false)));
}

TSearchServer::TSearchServer(const QByteArray &body) : FBody(body)
{
    // Without a port argument, listen picks a free loopback port, which Url reads back.
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray request = socket->readAll();
                // Only a read that holds the whole header block is answered; the request line is
                // everything before the first CRLF, such as "GET /search?q=... HTTP/1.1".
                if (!request.contains("\r\n\r\n"))
                    return;
                Requests.append(request.left(request.indexOf("\r\n")));
                // The header name is searched in a lowered copy; the offsets still fit the
                // original because lowering bytes keeps the length. 11 is the length of
                // "user-agent:". A missing header adds an empty entry, so UserAgents stays aligned
                // with Requests.
                const int agent = request.toLower().indexOf("user-agent:");
                UserAgents.append(agent < 0 ? QByteArray()
                                            : request.mid(agent + 11, request.indexOf("\r\n", agent) - agent - 11).trimmed());
                // Content-Length is taken from FBody at answer time, so SetBody changes later
                // answers. Connection: close plus disconnectFromHost ends each exchange after one
                // reply.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                              "Content-Length: " + QByteArray::number(FBody.size()) + "\r\n\r\n" + FBody);
                socket->disconnectFromHost();
            });
            // Each socket deletes itself when it disconnects, so the server keeps no state for
            // each connection.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString TSearchServer::Url() const
{
    return QStringLiteral("http://127.0.0.1:%1/search").arg(serverPort());
}

QString ClosedPortUrl()
{
    // A port that was free a moment ago: nothing listens there.
    QTcpServer probe;
    // The port is bound and released at once, so nothing listens there unless another program
    // takes it in between.
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/search").arg(port);
}
