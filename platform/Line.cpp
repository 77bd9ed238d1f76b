/*
 * Paints a rounded bar whose length follows the stored progress; both setters store their value
 * and schedule a repaint.
 */
#include "Line.h"

#include <QPainter>

#include <algorithm>
#include <QShowEvent>

namespace Quorvel {

Line::Line(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(3);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::setProgress(double value)
{
    // Values outside 0 to 1 are pulled to the nearer end.
    drawn = std::clamp(value, 0.0, 1.0);
    update();
}

void Line::setStroke(const QColor &value)
{
    colour = value;
    update();
}

void Line::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as when a minimised window is
    // restored, and do not raise Loaded.
    if (!event->spontaneous())
        emit Loaded();
}

void Line::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // At width 120 and progress 0.25 the bar is 30 pixels long.
    const qreal length = width() * drawn;
    painter.drawRoundedRect(QRectF(0, 0, length, height()), height() / 2.0, height() / 2.0);
}

} // namespace Quorvel
