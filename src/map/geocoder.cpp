/*
 * Sends one GET per look-up to the configured search service and turns the first JSON record into
 * Found, or any other outcome into NotFound. LookUp first drops a running request through Abort,
 * and Finished ignores replies that are no longer FReply, so only the newest request answers.
 * Every reply is freed with deleteLater.
 */
#include "map/geocoder.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>
#include <cmath>

TGeocoder::TGeocoder(QObject *Parent) : QObject(Parent), FNetwork(new QNetworkAccessManager(this))
{
}

void TGeocoder::LookUp(const QString &Address)
{
    Abort();
    QUrl url(FServiceUrl);
    // An unusable service address or a blank address still answers later: NotFound is queued on
    // the event loop rather than emitted inside LookUp.
    if (FServiceUrl.isEmpty() || !url.isValid() || Address.trimmed().isEmpty()) {
        QTimer::singleShot(0, this, &TGeocoder::NotFound);
        return;
    }
    // The address travels as one encoded query value, whatever characters it holds.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("q"), Address);
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("1"));
    url.setQuery(query);
    QNetworkRequest request(url);
    // The search service asks every program to name itself.
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Nuvik/%1 (diary map address look-up)").arg(QCoreApplication::applicationVersion()));
    request.setRawHeader("Accept", "application/json");
    request.setTransferTimeout(FTimeout);
    QNetworkReply *reply = FNetwork->get(request);
    FReply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { Finished(reply); });
}

void TGeocoder::Abort()
{
    if (QNetworkReply *reply = FReply) {
        FReply = nullptr;
        // Disconnected before abort, since abort can emit finished at once, and the dropped
        // request must not report.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void TGeocoder::Finished(QNetworkReply *Reply)
{
    Reply->deleteLater();
    if (Reply != FReply)
        return;
    FReply = nullptr;
    if (Reply->error() != QNetworkReply::NoError) {
        emit NotFound();
        return;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(Reply->readAll());
    const QJsonArray records = doc.array();
    if (!records.isEmpty()) {
        const QJsonObject first = records.first().toObject();
        bool latOk = false, lonOk = false;
        const double latitude = first.value(QStringLiteral("lat")).toString().toDouble(&latOk);
        const double longitude = first.value(QStringLiteral("lon")).toString().toDouble(&lonOk);
        // A value outside the globe, such as a latitude of 95, falls through to NotFound.
        if (latOk && lonOk && std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90 &&
            std::abs(longitude) <= 180) {
            emit Found(latitude, longitude);
            return;
        }
    }
    emit NotFound();
}
