#pragma once

#include <QPointer>
#include <QWidget>

namespace Quorvel {

enum class ApplicationViewWindowingMode { Auto = 0, PreferredLaunchViewSize = 1, FullScreen = 2 };

// The preference a program states before its window is first shown.
class ApplicationView
{
public:
    static ApplicationViewWindowingMode PreferredLaunchWindowingMode();
    static void setPreferredLaunchWindowingMode(ApplicationViewWindowingMode mode);
};

// The program's one top-level window and its content.
class Window : public QWidget
{
    Q_OBJECT
public:
    static Window *Current();
    // Deletes the window at the end of the program.
    static void release();

    QWidget *Content() const { return content; }
    // Takes ownership; earlier content is deleted.
    void setContent(QWidget *widget);

    // Shows the window as the launch preference asks and brings it to the front.
    void Activate();
    int activationCount() const { return activations; }

private:
    explicit Window(QWidget *parent = nullptr);

    QPointer<QWidget> content;
    int activations = 0;
};

} // namespace Quorvel
