#include "app/main_form.h"
#include "app/program_language.h"
#include "nuvik_version.h"

#include <QApplication>
#include <QCoreApplication>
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

// "--help" and "--version" are answered on the terminal before any window system is needed.
// Returns true when one of them was given.
bool AnswerInfoSwitch(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--version") {
            std::fputs("nuvik " NUVIK_PROGRAM_VERSION "\n", stdout);
            return true;
        }
        if (arg == "--help") {
            const QString help = QCoreApplication::translate(
                "nuvik",
                "使い方: nuvik [-APPDATAFOLDER] [日記ファイル]\n"
                "\n"
                "ヌビクを起動して日記ファイルを開きます。省略すると、前回終了したときに開いていた日記を開きます。\n"
                "\n"
                "  -APPDATAFOLDER  設定をホームの ~/.local/share/Velkarin/Nuvik に置く\n"
                "  --help          この説明を表示して終了する\n"
                "  --version       バージョンを表示して終了する\n"
                "\n"
                "使い方の詳しい説明は、ヌビクのヘルプ（F1）にあります。\n");
            std::fputs(help.toUtf8().constData(), stdout);
            return true;
        }
    }
    return false;
}
}

int main(int argc, char **argv)
{
    if (AnswerInfoSwitch(argc, argv))
        return 0;
    QApplication app(argc, argv);
    app.setApplicationName(TMainForm::AppTitle());
    app.setApplicationVersion(QStringLiteral(NUVIK_PROGRAM_VERSION));
    // The desktop entry the windows belong to, for the task bar's icon and grouping.
    app.setDesktopFileName(QStringLiteral("com.velkarin.Nuvik"));
    // The icon lives in the window library's resources, which the linker keeps only when asked.
    Q_INIT_RESOURCE(icons);
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/nuvik.svg")));
    const TProgramLanguage language(app);
    TMainFormOptions options;
    options.Arguments = app.arguments().mid(1);
    TMainForm window(options);
    window.show();
    // The window reaches the screen through the event loop, after show.
    TQuitWhenShown quitWhenShown;
    if (qEnvironmentVariableIsSet("NUVIK_QUIT_WHEN_SHOWN"))
        window.windowHandle()->installEventFilter(&quitWhenShown);
    return app.exec();
}
