/*
 * Holds the one top-level window and the launch preference, which Activate() reads whenever it has
 * to show a hidden window. Current() creates the window on first use. Closing the window deletes
 * it, so callers should ask Current() again instead of keeping the pointer; the QPointer behind it
 * turns null and the next call builds a new window.
 */
#include "Window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace Quorvel {

namespace {
ApplicationViewWindowingMode preferredMode = ApplicationViewWindowingMode::Auto;
QPointer<Window> currentWindow;
} // namespace

ApplicationViewWindowingMode ApplicationView::PreferredLaunchWindowingMode()
{
    return preferredMode;
}

void ApplicationView::setPreferredLaunchWindowingMode(ApplicationViewWindowingMode mode)
{
    preferredMode = mode;
}

Window *Window::Current()
{
    if (!currentWindow)
        currentWindow = new Window;
    return currentWindow;
}

void Window::release()
{
    // Deleting null does nothing, so this also works when no window was made or it has already
    // been closed.
    delete currentWindow.data();
}

Window::Window(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quorvel"));
    setMinimumSize(1024, 640);
    setStyleSheet(QStringLiteral("Quorvel--Window { background-color: #11141b; }"));
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void Window::setContent(QWidget *widget)
{
    if (content == widget)
        return;
    if (content) {
        content->hide();
        layout()->removeWidget(content);
        // Deleted later, from the event loop, because the call may come from a handler of the old
        // content itself.
        content->deleteLater();
    }
    content = widget;
    if (widget) {
        widget->setParent(this);
        layout()->addWidget(widget);
        widget->show();
    }
}

void Window::Activate()
{
    ++activations;
    if (!isVisible()) {
        if (ApplicationView::PreferredLaunchWindowingMode() == ApplicationViewWindowingMode::FullScreen) {
            // Without a window manager the full-screen state alone does not size the window.
            if (QScreen *screen = QGuiApplication::primaryScreen())
                setGeometry(screen->geometry());
            showFullScreen();
        } else {
            show();
        }
    } else if (isMinimized()) {
        // Clears the minimized bit alone, so a full-screen window comes back full-screen.
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    raise();
    activateWindow();
}

} // namespace Quorvel
