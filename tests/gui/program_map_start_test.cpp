// The built program started as a person starts it, with the map shown: without the test
// environment's web-engine switches (the program must find what the engine needs itself, as
// root too), it shows the map's page and stays up until it quits by itself.
#include "sample_diary.h"
#include "settings/app_data.h"
#include "settings/start_guard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(ProgramMapStartTest, TheProgramShowsTheMapAtStartAndStaysUp)
{
    QTemporaryDir home;
    const QString dataHome = home.filePath(QStringLiteral("data"));
    const QString settingsFolder = dataHome + QStringLiteral("/Velkarin/Nuvik");
    ASSERT_TRUE(QDir().mkpath(settingsFolder));
    {
        // A fresh user's settings whose layout docks the map beside the day graph.
        TAppData settings(settingsFolder, settingsFolder);
        settings.ChildWindowInfo.RightPanelDockClientList = {QStringLiteral("GraphForm\t150\t300"),
                                                             QStringLiteral("GoogleMapForm\t150\t300")};
        settings.Write();
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // What the tests set for their own web engines is not the user's.
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    // The program says "shown" when its window is up and "map" once the map's page has
    // loaded, and then quits by itself.
    env.insert(QStringLiteral("NUVIK_QUIT_WHEN_SHOWN"), QStringLiteral("map"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(NUVIK_PROGRAM_PATH), {QStringLiteral("--lang"), QStringLiteral("en"), SampleDiaryPath()});
    ASSERT_TRUE(program.waitForStarted(30000));
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    // Generous: the engine's first start on a busy machine takes its time.
    while (!said.contains("map") && program.state() == QProcess::Running && waited.elapsed() < 100000)
        if (program.waitForReadyRead(5000))
            said += program.readAllStandardOutput();
    said += program.readAllStandardOutput();
    const QByteArray errors = program.readAllStandardError();
    EXPECT_TRUE(said.contains("shown")) << said.toStdString() << errors.toStdString();
    ASSERT_TRUE(said.contains("map")) << "the map's page never came: " << said.toStdString() << errors.toStdString();
    // It was running when the page was up, and ends by its own quit, not by the engine.
    ASSERT_TRUE(program.waitForFinished(60000));
    const QByteArray moreErrors = errors + program.readAllStandardError();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << moreErrors.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << moreErrors.toStdString();
    // As root the engine's sandbox cannot work: it is switched off, with a note.
    if (geteuid() == 0) {
        EXPECT_TRUE(moreErrors.contains("sandbox")) << moreErrors.toStdString();
    }
    EXPECT_FALSE(moreErrors.contains("Running as root without --no-sandbox")) << moreErrors.toStdString();
    // The start of the map was seen through: nothing is held back at the next start.
    EXPECT_TRUE(TStartGuard(settingsFolder + QStringLiteral("/Nuvik.ini")).LeftBehind().isEmpty());
}
