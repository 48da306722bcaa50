#include "app/main_form.h"
#include "app/program_language.h"
#include "map/google_map_form.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {
// For start-up measurements: with NUVIK_QUIT_WHEN_SHOWN set, the program writes "shown" to
// standard output once its window was first put on screen, then quits. The diary named on the
// command line is loaded and listed while the window is being shown, before that. With the
// value "map", a map window shown at start is waited for as well: "map" follows once its page
// has loaded, and then the program quits.
class TQuitWhenShown : public QObject
{
public:
    TQuitWhenShown(TMainForm *Window, bool WaitForMap) : FWindow(Window), FWaitForMap(WaitForMap) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window may get a new native window on the way (a browser view put into it does
        // that), so the event is looked for on whatever native window it has when it comes.
        if (event->type() == QEvent::Expose && watched == FWindow->windowHandle() &&
            static_cast<QWindow *>(watched)->isExposed()) {
            qApp->removeEventFilter(this);
            // After this event, which paints the window.
            QTimer::singleShot(0, qApp, [this] {
                Say("shown\n");
                TGoogleMapForm *map = FWindow->MapForm();
                if (FWaitForMap && map->isVisible() && !map->IsMapLoaded())
                    connect(map, &TGoogleMapForm::MapLoaded, qApp, [] {
                        Say("map\n");
                        QCoreApplication::quit();
                    });
                else
                    QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    static void Say(const char *Text)
    {
        std::fputs(Text, stdout);
        std::fflush(stdout);
    }

    TMainForm *FWindow;
    bool FWaitForMap;
};
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(TMainForm::AppTitle());
    // The desktop entry the windows belong to, for the task bar's icon and grouping.
    app.setDesktopFileName(QStringLiteral("com.velkarin.Nuvik"));
    // The icon lives in the window library's resources, which the linker keeps only when asked.
    Q_INIT_RESOURCE(icons);
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/nuvik.svg")));
    const TProgramLanguage language(app);
    TMainFormOptions options;
    options.Arguments = app.arguments().mid(1);
    TMainForm window(options);
    // The window reaches the screen through the event loop, after show.
    TQuitWhenShown quitWhenShown(&window, qgetenv("NUVIK_QUIT_WHEN_SHOWN") == "map");
    if (qEnvironmentVariableIsSet("NUVIK_QUIT_WHEN_SHOWN"))
        app.installEventFilter(&quitWhenShown);
    window.show();
    return app.exec();
}
