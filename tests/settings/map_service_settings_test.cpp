// The map window's services in the settings file's "Map" section: the public OpenStreetMap
// servers until the file names others, and every value written back as it was read.
#include <gtest/gtest.h>

#include "settings/app_data.h"
#include "settings/ini_file.h"
#include "support/test_support.h"

// Reading an empty TIniFile yields the public OpenStreetMap services as defaults, with no
// satellite tiles.
TEST(MapServiceSettings, DefaultsAndRoundTrip)
{
    TIniFile empty;
    TAppData defaults{QString(), QString()};
    defaults.Read(empty);
    const TMapServiceInfo &d = defaults.MapServiceInfo;
    EXPECT_EQ(d.TileUrl, QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"));
    EXPECT_TRUE(d.SatelliteTileUrl.isEmpty());
    EXPECT_TRUE(d.TileAttribution.contains(QStringLiteral("OpenStreetMap")));
    EXPECT_EQ(d.GeocodeUrl, QStringLiteral("https://nominatim.openstreetmap.org/search"));
    EXPECT_EQ(d.SiteUrl, QStringLiteral("https://www.openstreetmap.org/"));

    TAppData written{QString(), QString()};
    TMapServiceInfo &w = written.MapServiceInfo;
    w.TileUrl = QStringLiteral("http://localhost:8080/tiles/{z}/{x}/{y}.png");
    w.SatelliteTileUrl = QStringLiteral("https://sat.example/{z}/{y}/{x}.jpg");
    w.HybridTileUrl = QStringLiteral("https://hyb.example/{z}/{x}/{y}.png");
    w.TerrainTileUrl = QStringLiteral("https://{s}.terrain.example/{z}/{x}/{y}.png");
    // The quotes, markup and ampersand must come back unchanged after the file round trip.
    w.TileAttribution = QStringLiteral("\"Local\" tiles <b>&copy;</b>");
    // An emptied search address is written as empty and is not replaced by the default on reading.
    w.GeocodeUrl.clear();
    w.SiteUrl = QStringLiteral("https://maps.example/");
    TIniFile ini;
    written.Write(ini);
    TIniFile reread;
    // Saving to bytes and reloading sends the values through the file's encoding, not only through
    // the in-memory text.
    reread.LoadFromBytes(ini.SaveToBytes());
    TAppData read{QString(), QString()};
    read.Read(reread);
    const TMapServiceInfo &r = read.MapServiceInfo;
    EXPECT_EQ(r.TileUrl, w.TileUrl);
    EXPECT_EQ(r.SatelliteTileUrl, w.SatelliteTileUrl);
    EXPECT_EQ(r.HybridTileUrl, w.HybridTileUrl);
    EXPECT_EQ(r.TerrainTileUrl, w.TerrainTileUrl);
    EXPECT_EQ(r.TileAttribution, w.TileAttribution);
    EXPECT_TRUE(r.GeocodeUrl.isEmpty()) << "an emptied search address stays empty";
    EXPECT_EQ(r.SiteUrl, w.SiteUrl);
    // The tile address is stored under the TileUrl key of the Map section.
    EXPECT_EQ(reread.ReadString(QStringLiteral("Map"), QStringLiteral("TileUrl"), QString()), w.TileUrl);
}
