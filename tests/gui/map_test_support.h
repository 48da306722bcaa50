#pragma once
// Pieces the map and speed graph window tests share: category settings for the windows, a
// photo with a GPS position, and a small web server that plays the address search service.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <memory>
#include <vector>

#include "model/category_info.h"

// The 17 category settings objects of a diary, owned.
class TCategorySettings
{
public:
    TCategorySettings();
    ~TCategorySettings();
    TCategoryInfoList List;
    TCategoryInfo *Info(int code) const { return List.GetCategoryItems(code); }
};

// Writes a JPEG photo; with a position when hasPosition (north and east degrees).
void WritePhoto(const QString &fileName, bool hasPosition, double latitude = 0, double longitude = 0);

// Answers every HTTP request with the same JSON body and keeps what it was asked.
class TSearchServer : public QTcpServer
{
public:
    explicit TSearchServer(const QByteArray &body);
    // "http://127.0.0.1:port/search"
    QString Url() const;
    void SetBody(const QByteArray &body) { FBody = body; }
    // Request lines ("GET /search?... HTTP/1.1") and the user agents, in order.
    QList<QByteArray> Requests;
    QList<QByteArray> UserAgents;

private:
    QByteArray FBody;
};

// An address no server listens on.
QString ClosedPortUrl();
