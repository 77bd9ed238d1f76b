/*
 * Swaps the shown page for a new one made from its type name. Navigate looks the type up, makes
 * the page and only then retires the old one; a failed lookup or construction goes to the failure
 * handlers and returns false before the current page is touched.
 */
#include "Frame.h"

#include "Application.h"
#include "Page.h"
#include "UnhandledError.h"

#include <QVBoxLayout>

#include <memory>

namespace Quorvel {

// Qt class names use "::", type lookups use dots: "Quorvel::Page" becomes "Quorvel.Page".
QString fullTypeName(const char *className)
{
    return QString::fromLatin1(className).replace(QLatin1String("::"), QLatin1String("."));
}

Frame::Frame(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

Page *Frame::Content() const
{
    return current;
}

bool Frame::Navigate(const QString &pageTypeFullName, const QVariant &parameter)
{
    IXamlMetadataProvider *provider = typeProvider;
    if (!provider)
        provider = Application::Current();
    std::optional<XamlType> type;
    if (provider)
        type = provider->GetXamlType(pageTypeFullName);
    if (!type || !type->ActivateInstance) {
        raiseNavigationFailed({pageTypeFullName, QStringLiteral("unknown page type")});
        return false;
    }

    // Owns the page until the frame takes it over.
    std::unique_ptr<Page> page;
    try {
        page.reset(type->ActivateInstance());
    } catch (const std::exception &e) {
        raiseNavigationFailed({pageTypeFullName, QString::fromUtf8(e.what())});
        return false;
    } catch (...) {
        raiseNavigationFailed({pageTypeFullName, QStringLiteral("the page could not be made")});
        return false;
    }
    if (!page) {
        raiseNavigationFailed({pageTypeFullName, QStringLiteral("no page was made")});
        return false;
    }

    if (current) {
        layout()->removeWidget(current);
        current->retire();
    }
    current = page.release();
    current->setParent(this);
    layout()->addWidget(current);
    // By now Content() gives the new page, which is still hidden, so OnNavigatedTo can fill it
    // before it appears.
    current->OnNavigatedTo(parameter);
    current->show();
    return true;
}

void Frame::raiseNavigationFailed(const NavigationFailedEventArgs &args)
{
    if (!args.Reason.isEmpty())
        qWarning("Navigation to %s failed: %s", qUtf8Printable(args.SourcePageType), qUtf8Printable(args.Reason));
    for (const auto &handler : failedHandlers) {
        // Caught per handler, so that one throwing doesn't by itself keep the later ones from
        // being called.
        try {
            handler(this, args);
        } catch (...) {
            reportUnhandled(std::current_exception(), "the navigation-failure handler");
        }
    }
}

} // namespace Quorvel
