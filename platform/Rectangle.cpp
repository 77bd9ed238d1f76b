/*
 * Paints the widget's whole area in the fill colour, without an outline and with slightly rounded
 * corners; setting the fill schedules a repaint.
 */
#include "Rectangle.h"

#include <QPainter>

namespace Quorvel {

void Rectangle::setFill(const QColor &colour)
{
    fillColour = colour;
    update();
}

void Rectangle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColour);
    painter.drawRoundedRect(rect(), 3, 3);
}

} // namespace Quorvel
