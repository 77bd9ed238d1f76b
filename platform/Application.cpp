#include "Application.h"

#include "SingleInstance.h"
#include "UnhandledError.h"
#include "Window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStringList>

#include <memory>

namespace Quorvel {

namespace {
Application *currentApplication = nullptr;
std::function<void()> exitHook;

// An error that escapes an event handler is reported, and the program goes on.
class GuardedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            reportUnhandled(std::current_exception(), "an event handler");
            return false;
        }
    }
};

QString launchArguments(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args.join(QLatin1Char(' '));
}
} // namespace

Application::Application()
{
    currentApplication = this;
}

Application::~Application()
{
    if (currentApplication == this)
        currentApplication = nullptr;
}

Application *Application::Current()
{
    return currentApplication;
}

int Application::Start(int argc, char **argv, const std::function<std::unique_ptr<Application>()> &makeApplication)
{
    GuardedApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QApplication::setDesktopFileName(QStringLiteral("quorvel"));

    const QString arguments = launchArguments(argc, argv);
    SingleInstance instance(SingleInstance::defaultServerName());
    if (instance.handOff(arguments) == SingleInstance::HandOff::HandedOver)
        return 0;
    if (!instance.listen())
        qWarning("Could not take the single-instance socket; later starts will open another window.");

    const std::unique_ptr<Application> owned = makeApplication();
    Application *app = owned.get();
    if (!app)
        return 1;
    QObject::connect(&instance, &SingleInstance::launchRequested, app, [app](const QString &args) {
        app->OnLaunched({false, args});
    });
    QObject::connect(&qtApp, &QGuiApplication::applicationStateChanged, app, [app](Qt::ApplicationState state) {
        if (state == Qt::ApplicationSuspended)
            app->raiseSuspending();
    });

    try {
        app->OnLaunched({false, arguments});
    } catch (...) {
        reportUnhandled(std::current_exception(), "the launch");
    }
    const int code = qtApp.exec();
    // The window goes before the application object that filled it.
    Window::release();
    return code;
}

void Application::OnLaunched(const LaunchActivatedEventArgs &) {}

std::optional<XamlType> Application::GetXamlType(const QString &)
{
    return std::nullopt;
}

SuspendingEventArgs Application::raiseSuspending()
{
    SuspendingEventArgs args;
    for (const auto &handler : suspendingHandlers) {
        try {
            handler(this, args);
        } catch (...) {
            reportUnhandled(std::current_exception(), "the suspension handler");
        }
    }
    return args;
}

void Application::Exit()
{
    if (exitHook) {
        exitHook();
        return;
    }
    QCoreApplication::exit(0);
}

void Application::setExitHook(std::function<void()> hook)
{
    exitHook = std::move(hook);
}

} // namespace Quorvel
