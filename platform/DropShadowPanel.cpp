/*
 * Gives the frame a translucent black shadow, blurred and shifted 6 pixels down; setGraphicsEffect
 * takes ownership of it.
 */
#include "DropShadowPanel.h"

#include <QGraphicsDropShadowEffect>

namespace Quorvel {

DropShadowPanel::DropShadowPanel(QWidget *parent)
    : QFrame(parent)
{
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(28);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 170));
    setGraphicsEffect(shadow);
}

} // namespace Quorvel
