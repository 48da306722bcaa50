// Test entry point: every test program runs without a display. Core tests get a
// QGuiApplication (pictures, fonts); window tests get a QApplication.
#include <gtest/gtest.h>
#include <QDir>
#include <QtGlobal>
#ifdef NUVIK_GUI_TEST
#include <QApplication>
#include <QTemporaryFile>
#include <optional>
#include "settings/language.h"
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef NUVIK_GUI_TEST
    // Window tests see a screen of the size the windows are made for (the offscreen platform's
    // own is 800 x 600), so the main window opens as it does on a desktop.
    QTemporaryFile screens(QDir::tempPath() + QStringLiteral("/nuvik-screen-XXXXXX.json"));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        screens.write(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1600, "height": 1000,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    }
#endif
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
#ifdef NUVIK_GUI_TEST
    // The pictures of the documentation in another language than the source texts' Japanese:
    // NUVIK_SCREENSHOT_LANG=en runs the picture tests (and only they are meant to run so) in
    // English.
    std::optional<TLanguageTranslations> language;
    if (const QString chosen = ProgramLanguage::Normalize(qEnvironmentVariable("NUVIK_SCREENSHOT_LANG"));
        !chosen.isEmpty())
        language.emplace(app, chosen, TLanguageTranslations::QtTranslationsFolder());
#endif
    return RUN_ALL_TESTS();
}
