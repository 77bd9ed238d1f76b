/*
 * Ignores key events that match the button's own shortcut, so that Qt passes them on to the parent
 * widget; other keys get the normal button handling.
 */
#include "Button.h"

#include <QKeyEvent>

namespace Quorvel {

bool Button::isOwnShortcut(const QKeyEvent *event) const
{
    return !shortcut().isEmpty() && QKeySequence(event->keyCombination()) == shortcut();
}

void Button::keyPressEvent(QKeyEvent *event)
{
    if (isOwnShortcut(event)) {
        event->ignore();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void Button::keyReleaseEvent(QKeyEvent *event)
{
    if (isOwnShortcut(event)) {
        event->ignore();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

} // namespace Quorvel
