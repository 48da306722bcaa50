// The mark a start leaves while it starts a window that may end the process: written at once,
// cleared once the window is up, kept by the settings' own saves, and harmless when missing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "settings/app_data.h"
#include "settings/ini_file.h"
#include "settings/start_guard.h"

TEST(StartGuardTest, TheMarkOutlivesASaveOfTheSettingsAndGoesWhenTheStartIsThrough)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("settings"));
    TAppData settings(folder, folder);
    const QString ini = settings.GetIniFileName();
    TStartGuard guard(ini);
    // No file, no mark; ending a start that was never marked changes nothing.
    EXPECT_TRUE(guard.LeftBehind().isEmpty());
    guard.End();
    EXPECT_FALSE(QFileInfo::exists(ini));

    // Marked: on disk at once, also when the folder did not exist yet.
    guard.Begin(QStringLiteral("GoogleMapForm"));
    EXPECT_EQ(TStartGuard(ini).LeftBehind(), QStringLiteral("GoogleMapForm"));
    // The program saving its settings meanwhile keeps the mark (it died after that save).
    settings.BackupCount = 3;
    settings.Write();
    EXPECT_EQ(TStartGuard(ini).LeftBehind(), QStringLiteral("GoogleMapForm"));

    // Through: the mark goes, the other settings stay.
    guard.End();
    EXPECT_TRUE(TStartGuard(ini).LeftBehind().isEmpty());
    TAppData read(folder, folder);
    read.Read();
    EXPECT_EQ(read.BackupCount, 3);
}
