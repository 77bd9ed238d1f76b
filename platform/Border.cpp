/*
 * Paints a filled box whose four corners are rounded separately. The colour and radius setters
 * store a value and request a repaint; paintEvent then builds the outline from what they stored.
 */
#include "Border.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Quorvel {

void Border::setBackground(const QColor &colour)
{
    backgroundColour = colour;
    update();
}

void Border::setCornerRadius(const CornerRadius &value)
{
    radius = value;
    update();
}

void Border::setWidth(double width)
{
    declaredWidth = width;
    // A width of 10.4 gives 10 pixels, a negative one 0.
    setFixedWidth(std::max(0, int(std::lround(width))));
}

void Border::paintEvent(QPaintEvent *)
{
    if (backgroundColour.alpha() == 0 || width() == 0)
        return;
    const QRectF r = rect();
    // Radii stop at half the shorter side, so neighbouring arcs can't overlap: in a 40 by 10 box,
    // 8 becomes 5.
    const double limit = std::min(r.width(), r.height()) / 2;
    auto clampR = [limit](double v) { return std::clamp(v, 0.0, limit); };
    const double tl = clampR(radius.TopLeft), tr = clampR(radius.TopRight);
    const double br = clampR(radius.BottomRight), bl = clampR(radius.BottomLeft);

    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    // Angles run counterclockwise from three o'clock, so -90 turns each corner clockwise.
    path.arcTo(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr, 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    path.arcTo(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br, 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    path.arcTo(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl, 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    path.arcTo(r.left(), r.top(), 2 * tl, 2 * tl, 180, -90);
    path.closeSubpath();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, backgroundColour);
}

} // namespace Quorvel
