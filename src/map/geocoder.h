#pragma once
// Turns an address into a position with an online search service (OpenStreetMap's by
// default), one request at a time. Offline, or when the service finds nothing, the answer is
// NotFound; a request that gets no answer is given up after the timeout, so a look-up always
// ends.
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

class TGeocoder : public QObject
{
    Q_OBJECT
public:
    explicit TGeocoder(QObject *Parent = nullptr);

    // The search address, answering "?q=address&format=jsonv2&limit=1" with a JSON array of
    // records that carry "lat" and "lon" texts. Empty: every look-up finds nothing.
    void SetServiceUrl(const QString &Url) { FServiceUrl = Url; }
    const QString &ServiceUrl() const { return FServiceUrl; }
    void SetTimeout(int Milliseconds) { FTimeout = Milliseconds; }

    // Starts a look-up. A look-up still running is given up first: only the newest one
    // answers. The answer always comes later, never inside this call.
    void LookUp(const QString &Address);
    // Gives up the running look-up without an answer.
    void Abort();
    bool IsBusy() const { return FReply != nullptr; }

signals:
    void Found(double Latitude, double Longitude);
    void NotFound();

private:
    void Finished(QNetworkReply *Reply);

    QNetworkAccessManager *FNetwork;
    // The running request, or none.
    QNetworkReply *FReply = nullptr;
    QString FServiceUrl;
    int FTimeout = 10000;
};
