#pragma once

#include "XamlType.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace Quorvel {

struct LaunchActivatedEventArgs
{
    bool PrelaunchActivated = false;
    QString Arguments;
};

// Lets a suspension handler finish its work before the program is suspended.
class SuspendingDeferral
{
public:
    void Complete() { completed = true; }
    bool isCompleted() const { return completed; }

private:
    bool completed = false;
};

class SuspendingOperation
{
public:
    SuspendingDeferral &GetDeferral() { return deferral; }

private:
    SuspendingDeferral deferral;
};

struct SuspendingEventArgs
{
    class SuspendingOperation SuspendingOperation;
};

// The application object: start, launch notifications, suspension, exit.
class Application : public QObject, public IXamlMetadataProvider
{
    Q_OBJECT
public:
    using SuspendingHandler = std::function<void(QObject *, SuspendingEventArgs &)>;

    Application();
    ~Application() override;

    static Application *Current();

    // Makes the Qt application, hands a later start of the program to the running one,
    // makes the application object, launches it and runs the loop; the object lives until
    // the loop has ended.
    static int Start(int argc, char **argv, const std::function<std::unique_ptr<Application>()> &makeApplication);

    virtual void OnLaunched(const LaunchActivatedEventArgs &e);

    std::optional<XamlType> GetXamlType(const QString &fullName) override;

    void onSuspending(SuspendingHandler handler) { suspendingHandlers.push_back(std::move(handler)); }
    // Raised when the platform suspends the program; the returned args tell whether every
    // deferral was completed.
    SuspendingEventArgs raiseSuspending();

    // Ends the program without saving anything.
    void Exit();
    // Tests watch the exit instead of ending the test run.
    static void setExitHook(std::function<void()> hook);

private:
    std::vector<SuspendingHandler> suspendingHandlers;
};

} // namespace Quorvel
