#pragma once
// NMEA 0183 logs: positions and times from the RMC sentences, altitudes from the GGA
// sentences before them, of any talker ("$GPRMC", "$GNRMC", "$GLGGA" ...).
#include "gps_file.h"

class TNmeaFile : public TGpsFile
{
public:
    void LoadFromData(const QByteArray &data) override;

protected:
    void Load() override;

private:
    void Read(const QByteArray &data);
};
