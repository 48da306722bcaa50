#pragma once
// The map page's external object: the page reads and writes the map window's state through
// these properties by name (over Qt WebChannel) and asks for address look-ups.
#include <QObject>
#include <QString>

class TGoogleMapForm;

class TApplicationWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption NOTIFY CaptionChanged)
    Q_PROPERTY(double Latitude READ Latitude WRITE SetLatitude NOTIFY LatitudeChanged)
    Q_PROPERTY(double Longitude READ Longitude WRITE SetLongitude NOTIFY LongitudeChanged)
    Q_PROPERTY(QString Location READ Location WRITE SetLocation NOTIFY LocationChanged)
    Q_PROPERTY(int Zoom READ Zoom WRITE SetZoom NOTIFY ZoomChanged)
    Q_PROPERTY(QString MapTypeId READ MapTypeId WRITE SetMapTypeId NOTIFY MapTypeIdChanged)
public:
    explicit TApplicationWrapper(TGoogleMapForm *Form);

    QString Caption() const;
    void SetCaption(const QString &Value);
    double Latitude() const;
    void SetLatitude(double Value);
    double Longitude() const;
    void SetLongitude(double Value);
    QString Location() const;
    void SetLocation(const QString &Value);
    int Zoom() const;
    void SetZoom(int Value);
    QString MapTypeId() const;
    void SetMapTypeId(const QString &Value);

    // The page's address look-up: the window asks the search service and moves the map.
    Q_INVOKABLE void LookUpAddress(const QString &Address);

signals:
    // Each follows a write of the page.
    void CaptionChanged();
    void LatitudeChanged();
    void LongitudeChanged();
    void LocationChanged();
    void ZoomChanged();
    void MapTypeIdChanged();

private:
    TGoogleMapForm *FForm;
};
