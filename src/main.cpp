#include "app/main_form.h"
#include "app/program_language.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {
// For start-up measurements: with NUVIK_QUIT_WHEN_SHOWN set, the program writes "shown" to
// standard output once its window was first put on screen, then quits. The diary named on the
// command line is loaded and listed while the window is being shown, before that.
class TQuitWhenShown : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // After this event, which paints the window.
            QTimer::singleShot(0, qApp, [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }
};
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The language comes first: the program's name and every window speak it.
    QStringList arguments = app.arguments().mid(1);
    const QString languageSwitch = ProgramLanguage::TakeSwitch(arguments);
    const TProgramLanguage language(app, TProgramLanguage::QtTranslationsFolder(),
                                    ProgramLanguage::Choose(languageSwitch, ProgramLanguage::FromSettings(arguments)));
    app.setApplicationName(TMainForm::AppTitle());
    // The desktop entry the windows belong to, for the task bar's icon and grouping.
    app.setDesktopFileName(QStringLiteral("com.velkarin.Nuvik"));
    // The icon lives in the window library's resources, which the linker keeps only when asked.
    Q_INIT_RESOURCE(icons);
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/nuvik.svg")));
    TMainFormOptions options;
    options.Arguments = arguments;
    TMainForm window(options);
    window.show();
    // The window reaches the screen through the event loop, after show.
    TQuitWhenShown quitWhenShown;
    if (qEnvironmentVariableIsSet("NUVIK_QUIT_WHEN_SHOWN"))
        window.windowHandle()->installEventFilter(&quitWhenShown);
    return app.exec();
}
