#include "app/main_form.h"
#include "app/program_language.h"
#include "model/heap_pages.h"
#include "map/google_map_form.h"
#include "nuvik_version.h"
#include "widgets/icon_style.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
// Runs Then once the window has first been painted on screen: after the event that paints it.
class TAfterFirstPaint : public QObject
{
public:
    TAfterFirstPaint(QWidget *Window, std::function<void()> Then) : FWindow(Window), FThen(std::move(Then))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window may get a new native window on the way (a browser view put into it does
        // that), so the event is looked for on whatever native window it has when it comes.
        if (event->type() == QEvent::Expose && watched == FWindow->windowHandle() &&
            static_cast<QWindow *>(watched)->isExposed()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, FThen);
        }
        return false;
    }

private:
    QWidget *FWindow;
    std::function<void()> FThen;
};

void Say(const char *Text)
{
    std::fputs(Text, stdout);
    std::fflush(stdout);
}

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
            // In the language the windows would speak, without a window system.
            QCoreApplication core(argc, argv);
            QStringList arguments = core.arguments().mid(1);
            const QString languageSwitch = ProgramLanguage::TakeSwitch(arguments);
            const TLanguageTranslations language(
                core, ProgramLanguage::Choose(languageSwitch, ProgramLanguage::FromSettings(arguments)),
                TLanguageTranslations::QtTranslationsFolder());
            const QString help = QCoreApplication::translate(
                "nuvik",
                "使い方: nuvik [-APPDATAFOLDER] [--lang ja|en] [日記ファイル]\n"
                "\n"
                "ヌビクを起動して日記ファイルを開きます。省略すると、前回終了したときに開いていた日記を開きます。\n"
                "\n"
                "  -APPDATAFOLDER  設定をホームの ~/.local/share/Velkarin/Nuvik に置く\n"
                "  --lang ja|en    ロケールや設定にかかわらず、日本語か英語で表示する\n"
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
    // Opening a long diary touches tens of megabytes of fresh memory: large pages make that
    // about twice as fast.
    UseLargeHeapPages();
    if (AnswerInfoSwitch(argc, argv))
        return 0;
    QApplication app(argc, argv);
    // The style asked for (-style, QT_STYLE_OVERRIDE or the desktop's), with quick icons.
    QApplication::setStyle(new TIconStyle);
    // The language comes first: the program's name and every window speak it.
    QStringList arguments = app.arguments().mid(1);
    const QString languageSwitch = ProgramLanguage::TakeSwitch(arguments);
    const TProgramLanguage language(app, TProgramLanguage::QtTranslationsFolder(),
                                    ProgramLanguage::Choose(languageSwitch, ProgramLanguage::FromSettings(arguments)));
    app.setApplicationName(TMainForm::AppTitle());
    app.setApplicationVersion(QStringLiteral(NUVIK_PROGRAM_VERSION));
    // The desktop entry the windows belong to, for the task bar's icon and grouping.
    app.setDesktopFileName(QStringLiteral("com.velkarin.Nuvik"));
    // The icon lives in the window library's resources, which the linker keeps only when asked.
    Q_INIT_RESOURCE(icons);
    TMainFormOptions options;
    options.Arguments = arguments;
    TMainForm window(options);
    // The program's icon is a drawing (SVG), whose reader is a plugin with a library of its
    // own: loading them would keep the window from the screen for a while, and nobody sees the
    // icon that much sooner.
    const TAfterFirstPaint icon(&window, [] { qApp->setWindowIcon(QIcon(QStringLiteral(":/icons/nuvik.svg"))); });
    // For start-up measurements: with NUVIK_QUIT_WHEN_SHOWN set, the program writes "shown" to
    // standard output once its window was first put on screen, then quits. The diary named on
    // the command line is loaded and listed while the window is being shown, before that. With
    // the value "map", a map window shown at start is waited for as well: "map" follows once
    // its page has loaded, and then the program quits. (Made after the icon's, so that it
    // speaks first.)
    std::unique_ptr<TAfterFirstPaint> quitWhenShown;
    if (qEnvironmentVariableIsSet("NUVIK_QUIT_WHEN_SHOWN"))
        quitWhenShown = std::make_unique<TAfterFirstPaint>(&window, [&window] {
            Say("shown\n");
            TGoogleMapForm *map = window.MapForm();
            if (qgetenv("NUVIK_QUIT_WHEN_SHOWN") == "map" && map->isVisible() && !map->IsMapLoaded())
                QObject::connect(map, &TGoogleMapForm::MapLoaded, qApp, [] {
                    Say("map\n");
                    QCoreApplication::quit();
                });
            else
                QCoreApplication::quit();
        });
    // The window reaches the screen through the event loop, after show.
    window.show();
    return app.exec();
}
