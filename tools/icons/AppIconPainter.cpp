/*
 * Draws the application icon in layers on a transparent square: the gradient tile, four viewfinder
 * corners, then the face. Later layers cover earlier ones, so the order of the calls matters.
 */
#include "AppIconPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace Quorvel {

const QColor AppIconPainter::accent(0x2e, 0xc4, 0xb6);

QImage AppIconPainter::paint(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(3780); // 96 dpi whatever the screen, so every run writes the same file
    image.setDotsPerMeterY(3780);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates and pen widths below are on a 256-unit grid. At size 64 the scale is 0.25,
    // so the 13-unit pen comes out 3.25 pixels wide.
    p.scale(size / 256.0, size / 256.0);

    QLinearGradient tile(0, 0, 0, 256);
    tile.setColorAt(0, QColor(0x1f, 0x25, 0x31));
    tile.setColorAt(1, QColor(0x12, 0x15, 0x1c));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 52, 52);

    const QPen line(accent, 13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    // Viewfinder corners.
    const qreal a = 46, b = 210, arm = 36;
    struct Corner {
        qreal x, y;
        int dx, dy; // direction of the two arms
    };
    // Each corner is one path, so the bend gets a round join. The top right one runs from (210,
    // 82) up to (210, 46), then left to (174, 46).
    for (const Corner &c :
        {Corner {a, a, 1, 1}, Corner {b, a, -1, 1}, Corner {a, b, 1, -1}, Corner {b, b, -1, -1}}) {
        QPainterPath corner(QPointF(c.x, c.y + c.dy * arm));
        corner.lineTo(c.x, c.y);
        corner.lineTo(c.x + c.dx * arm, c.y);
        p.drawPath(corner);
    }

    // The face.
    p.drawEllipse(QPointF(128, 130), 52, 52);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(QPointF(109, 118), 7.5, 9.5);
    p.drawEllipse(QPointF(147, 118), 7.5, 9.5);
    p.setPen(QPen(accent, 10, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath smile(QPointF(104, 142));
    // The curve goes halfway to its control point, so the mouth is lowest at y 155, not 168.
    smile.quadTo(QPointF(128, 168), QPointF(152, 142));
    p.drawPath(smile);
    return image;
}

} // namespace Quorvel
