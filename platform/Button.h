#pragma once

#include <QPushButton>

class QKeyEvent;

namespace Quorvel {

class Button : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    // A button whose shortcut is Space would otherwise be clicked twice when it has the focus:
    // once by its shortcut and once by the key's own release.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    bool isOwnShortcut(const QKeyEvent *event) const;
};

} // namespace Quorvel
