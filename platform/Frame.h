#pragma once

#include "XamlType.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

namespace Quorvel {

class Page;

struct NavigationFailedEventArgs
{
    QString SourcePageType; // full name of the page type that failed to load
    QString Reason;
};

// Shows one page at a time; every navigation makes a new page of the requested type.
class Frame : public QWidget
{
    Q_OBJECT
public:
    using NavigationFailedHandler = std::function<void(Frame *, const NavigationFailedEventArgs &)>;

    explicit Frame(QWidget *parent = nullptr);

    // Types come from this provider; without one, from the running Application.
    void setTypeProvider(IXamlMetadataProvider *provider) { typeProvider = provider; }

    bool Navigate(const QString &pageTypeFullName, const QVariant &parameter = {});
    template<class PageType>
    bool Navigate(const QVariant &parameter = {})
    {
        return Navigate(fullTypeName(PageType::staticMetaObject.className()), parameter);
    }

    Page *Content() const;

    void onNavigationFailed(NavigationFailedHandler handler) { failedHandlers.push_back(std::move(handler)); }

private:
    void raiseNavigationFailed(const NavigationFailedEventArgs &args);

    IXamlMetadataProvider *typeProvider = nullptr;
    QPointer<Page> current;
    std::vector<NavigationFailedHandler> failedHandlers;
};

} // namespace Quorvel
