// The network check and the offline dialog.
#include "MainPage.h"

#include "Application.h"
#include "ContentDialog.h"
#include "Guarded.h"
#include "NetworkInformation.h"
#include "UnhandledError.h"

#include <QCoreApplication>

namespace Quorvel {

namespace {
// Local and constrained access count as online too: only no profile or level None is offline.
bool isOnline()
{
    const auto profile = NetworkInformation::GetInternetConnectionProfile();
    return profile && profile->GetNetworkConnectivityLevel() != NetworkConnectivityLevel::None;
}

void exitApplication()
{
    // Without an application object (a page made on its own) the Qt loop is ended directly.
    if (Application *app = Application::Current())
        app->Exit();
    else
        QCoreApplication::exit(0);
}

// The dialog's answer, Exit carried out at once: it ends the program whether or not the page
// that asked is still there.
QCoro::Task<ContentDialogResult> answer(const ContentDialog &dialog)
{
    const ContentDialogResult result = co_await dialog.ShowAsync();
    if (result == ContentDialogResult::Secondary)
        exitApplication();
    co_return result;
}
} // namespace

void MainPage::Ping()
{
    hasInternet = isOnline();
    if (!hasInternet)
        startDetached(DisplayNoInternetDialog());
}

QCoro::Task<> MainPage::DisplayNoInternetDialog()
{
    auto hold = holdOperation();
    ContentDialog dialog;
    dialog.Title = QStringLiteral("No Internet connection");
    dialog.Content = QStringLiteral("This app needs Internet Connectivity. Please Check your Internet Connection and Try again");
    dialog.PrimaryButtonText = QStringLiteral("Retry");
    dialog.SecondaryButtonText = QStringLiteral("Exit");
    if (co_await guarded(this, answer(dialog)) != ContentDialogResult::Secondary)
        Ping();
}

} // namespace Quorvel
