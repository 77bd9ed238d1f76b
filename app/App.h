#pragma once

#include "Application.h"
#include "Frame.h"

#include <QStringList>

#include <memory>

namespace Quorvel {

class XamlTypeInfoProvider;

// The application object: full-screen start, the root frame, the first page.
class App final : public Application
{
    Q_OBJECT
public:
    App();
    ~App() override;

    void InitializeComponent();
    void OnLaunched(const LaunchActivatedEventArgs &e) override;
    std::optional<XamlType> GetXamlType(const QString &fullName) override;
    std::optional<XamlType> GetXamlType(const QMetaObject &type);
    QStringList GetXmlnsDefinitions() const;

    bool _contentLoaded = false;

private:
    void OnNavigationFailed(Frame *sender, const NavigationFailedEventArgs &e);
    void OnSuspending(QObject *sender, SuspendingEventArgs &e);

    std::unique_ptr<XamlTypeInfoProvider> _provider;
};

} // namespace Quorvel
