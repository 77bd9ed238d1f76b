#include "App.h"

#include "MainPage.h"
#include "Page.h"
#include "Window.h"
#include "XamlTypeInfoProvider.h"

#include <stdexcept>

namespace Quorvel {

App::App()
{
    InitializeComponent();
    ApplicationView::setPreferredLaunchWindowingMode(ApplicationViewWindowingMode::FullScreen);
    onSuspending([this](QObject *sender, SuspendingEventArgs &e) { OnSuspending(sender, e); });
}

App::~App() = default;

void App::InitializeComponent()
{
    if (!_contentLoaded)
        _contentLoaded = true;
}

void App::OnLaunched(const LaunchActivatedEventArgs &e)
{
    Window *window = Window::Current();
    auto *rootFrame = qobject_cast<Frame *>(window->Content());
    if (!rootFrame) {
        rootFrame = new Frame;
        rootFrame->onNavigationFailed([this](Frame *sender, const NavigationFailedEventArgs &args) {
            OnNavigationFailed(sender, args);
        });
        window->setContent(rootFrame);
    }
    if (e.PrelaunchActivated)
        return;
    if (!rootFrame->Content())
        rootFrame->Navigate<MainPage>(e.Arguments);
    window->Activate();
}

std::optional<XamlType> App::GetXamlType(const QString &fullName)
{
    if (!_provider)
        _provider = std::make_unique<XamlTypeInfoProvider>();
    return _provider->GetXamlType(fullName);
}

std::optional<XamlType> App::GetXamlType(const QMetaObject &type)
{
    return GetXamlType(fullTypeName(type.className()));
}

QStringList App::GetXmlnsDefinitions() const
{
    return {};
}

void App::OnNavigationFailed(Frame *, const NavigationFailedEventArgs &e)
{
    throw std::runtime_error("Failed to load Page " + e.SourcePageType.toStdString());
}

void App::OnSuspending(QObject *, SuspendingEventArgs &e)
{
    e.SuspendingOperation.GetDeferral().Complete();
}

} // namespace Quorvel
