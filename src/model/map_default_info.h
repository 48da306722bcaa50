#pragma once
// Start view of the map window: map type, zoom and centre. Kept in the settings file and
// edited in the map defaults dialog.
#include <QString>

#include "model/date_time.h"

class TMapDefaultInfo
{
public:
    TMapDefaultInfo();

    const QString &MapType() const { return FMapType; }
    void SetMapType(const QString &value) { FMapType = value; }
    int Zoom() const { return FZoom; }
    void SetZoom(int value) { FZoom = value; }
    Extended Latitude() const { return FLatitude; }
    void SetLatitude(Extended value) { FLatitude = value; }
    Extended Longitude() const { return FLongitude; }
    void SetLongitude(Extended value) { FLongitude = value; }

private:
    QString FMapType;
    int FZoom;
    Extended FLatitude;
    Extended FLongitude;
};
