/*
 * Paints one emotion icon from the back forward: shaded disc, extra colour for fear, outline, then
 * the features, which ExpressionPainter draws into a box inside the face. The skin colour depends
 * on the expression, with yellow for those that have no case of their own.
 */
#include "EmojiPainter.h"

#include "ExpressionPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace Quorvel {

const QColor EmojiPainter::ink(0x3a, 0x29, 0x1f);

namespace {

struct Skin {
    QColor light;
    QColor shade;
};

Skin skinFor(Expression expression)
{
    switch (expression) {
    case Expression::Anger:
        return {QColor(0xf4, 0x6a, 0x4b), QColor(0xd8, 0x48, 0x3b)};
    case Expression::Disgust:
        return {QColor(0xb2, 0xd5, 0x68), QColor(0x8f, 0xba, 0x4e)};
    default:
        return {QColor(0xff, 0xd1, 0x4f), QColor(0xf2, 0xb0, 0x30)};
    }
}

} // namespace

QImage EmojiPainter::paint(Expression expression, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The cast keeps this a real division; in integers, size 128 would scale by 0.
    p.scale(size / qreal(naturalSize), size / qreal(naturalSize));

    const QPointF centre(128, 128);
    const qreal radius = 116;
    QPainterPath face;
    face.addEllipse(centre, radius, radius);

    // Flat two-tone shading: a lighter disc offset up-left leaves a shade crescent.
    const Skin skin = skinFor(expression);
    p.setPen(Qt::NoPen);
    p.setBrush(skin.shade);
    p.drawPath(face);
    p.save();
    p.setClipPath(face);
    p.setBrush(skin.light);
    p.drawEllipse(centre + QPointF(-9, -11), radius, radius);
    // The taller cap goes first and the shorter one covers its upper part, leaving a band 14 units
    // high.
    if (expression == Expression::Fear) {
        // Blood drains from the forehead: a pale blue cap over a lighter band, both flat.
        for (const auto &[edge, colour] : {std::pair {112.0, QColor(0xb4, 0xcb, 0xf2)},
                 std::pair {98.0, QColor(0x86, 0xaa, 0xea)}}) {
            QPainterPath cap(QPointF(0, 0));
            cap.lineTo(0, edge + 8);
            cap.quadTo(128, edge - 14, 256, edge + 8);
            cap.lineTo(256, 0);
            cap.closeSubpath();
            p.setBrush(colour);
            p.drawPath(cap);
        }
    }
    // Drops the clip before the outline, whose pen lies half outside the circle and would lose
    // that half.
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 9));
    p.drawPath(face);

    // A square from (38, 40) to (218, 220), so its middle sits 2 units below the centre of the
    // face.
    const QRectF box(centre.x() - 90, centre.y() - 88, 180, 180);
    ExpressionPainter(p, box, {ink, ink, 0.075, 1.0}).paint(expression);
    return image;
}

} // namespace Quorvel
