#include "map/web_browser.h"

#include <QCoreApplication>
#include <cerrno>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QOpenGLContext>
#include <QTimer>
#include <cstdio>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "map/map_browser.h"

// The application-wide OpenGL context of the web engine. Qt makes it at start-up when asked to
// (Qt::AA_ShareOpenGLContexts), and the engine when it is linked to the program; either way
// OpenGL would be loaded at every start. The engine needs it all the same (it reads its
// format), so the window makes it just before the module is loaded, as the engine would.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {
bool ModuleLoaded = false;

// Whether this process may make the namespaces the engine's sandbox shuts its helpers into
// (a user, process and network namespace of their own): a container or a kernel setting may
// forbid them. Tried in a short-lived child, so this process stays as it is.
bool CanMakeSandboxNamespaces()
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
        _exit(unshare(CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNET) == 0 ? 0 : 1);
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Gives the web engine what it needs to start where it finds itself, before it first starts
// (it reads its switches once, when the first page is made). Run as root, or where no
// namespaces can be made, the engine's sandbox cannot work and the engine would end the whole
// program; it runs without it then, and says so on standard error. Without working OpenGL it
// draws without the graphics card. Switches the user set are kept.
void PrepareWebEngine(bool HasOpenGL)
{
    const char *sandboxSwitch = "QTWEBENGINE_DISABLE_SANDBOX";
    if (!qEnvironmentVariableIsSet(sandboxSwitch)) {
        QString reason;
        if (geteuid() == 0)
            reason = TWebBrowser::tr("ヌビクは root として実行されています");
        else if (!CanMakeSandboxNamespaces())
            reason = TWebBrowser::tr("この環境ではサンドボックスに必要な名前空間を作れません");
        if (!reason.isEmpty()) {
            qputenv(sandboxSwitch, "1");
            const QString note = TWebBrowser::tr("nuvik: %1。地図の Web エンジンはサンドボックスなしで動きます。").arg(reason);
            std::fprintf(stderr, "%s\n", note.toLocal8Bit().constData());
            std::fflush(stderr);
        }
    }
    if (!HasOpenGL) {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.split(' ').contains("--disable-gpu")) {
            flags = flags.isEmpty() ? QByteArray("--disable-gpu") : flags + " --disable-gpu";
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        }
    }
}

// The module's entry point, loaded once per process; null with Error set when it cannot be.
TCreateMapBrowser LoadModule(QString &Error)
{
    static TCreateMapBrowser create = nullptr;
    static QString error;
    if (create || !error.isEmpty()) {
        Error = error;
        return create;
    }
    bool hasOpenGL = true;
    if (!qt_gl_global_share_context()) {
        // Kept also when it cannot be created (no OpenGL, as offscreen): the engine then draws
        // in software and only asks the context for its format.
        auto *context = new QOpenGLContext(qApp);
        hasOpenGL = context->create();
        qt_gl_set_global_share_context(context);
    } else {
        hasOpenGL = qt_gl_global_share_context()->isValid();
    }
    PrepareWebEngine(hasOpenGL);
    QLibrary module(TWebBrowser::ModulePath());
    if (module.load())
        create = reinterpret_cast<TCreateMapBrowser>(module.resolve(NUVIK_MAP_BROWSER_ENTRY));
    if (!create)
        error = module.errorString();
    ModuleLoaded = module.isLoaded();
    Error = error;
    return create;
}
}

TWebBrowser::TWebBrowser(QObject *Parent) : TMapPage(Parent)
{
    QString error;
    if (TCreateMapBrowser create = LoadModule(error)) {
        FBrowser.reset(create([this](bool Ok) { emit LoadFinished(Ok); }));
        return;
    }
    FProblem = new QLabel(tr("地図を表示できません: %1").arg(error));
    FProblem->setObjectName(QStringLiteral("MapProblemLabel"));
    FProblem->setWordWrap(true);
    FProblem->setAlignment(Qt::AlignCenter);
}

TWebBrowser::~TWebBrowser()
{
    delete FProblem.data();
}

QString TWebBrowser::ModulePath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/nuvik/modules/") +
                           QStringLiteral(NUVIK_MAP_BROWSER_MODULE));
}

bool TWebBrowser::IsModuleLoaded()
{
    return ModuleLoaded;
}

QWidget *TWebBrowser::Widget()
{
    if (FBrowser)
        return FBrowser->View();
    return FProblem;
}

void TWebBrowser::Navigate(const QUrl &Url)
{
    if (FBrowser) {
        FBrowser->Navigate(Url);
        return;
    }
    // No browser: the load fails, as a page that cannot be reached does, after the call.
    QTimer::singleShot(0, this, [this] { emit LoadFinished(false); });
}

bool TWebBrowser::IsDocumentLoaded() const
{
    return FBrowser && FBrowser->IsDocumentLoaded();
}

void TWebBrowser::ExecJScript(const QString &Script, const TScriptResult &Result)
{
    if (FBrowser)
        FBrowser->ExecJScript(Script, Result);
    else if (Result)
        Result(QVariant());
}

void TWebBrowser::SetExternal(QObject *External)
{
    if (FBrowser)
        FBrowser->SetExternal(External);
}
