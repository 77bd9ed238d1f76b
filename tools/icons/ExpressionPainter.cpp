/*
 * Draws the features of a face, without the head, into a given box. paint() picks a recipe of
 * eyes, brows, mouth and extras for the expression; these give positions as fractions of the box,
 * which at() and len() turn into painter units. Nearly all lines go through stroke() or
 * fillOutlined(), which set pen and brush themselves. Parts are painted over one another, so the
 * order of calls within a recipe decides what covers what.
 */
#include "ExpressionPainter.h"

#include <QPainter>
#include <QtMath>

namespace Quorvel {

namespace {
const QColor mouthInside(0x6b, 0x2a, 0x26);
const QColor tongueColour(0xf0, 0x6f, 0x7c);
const QColor tearColour(0x4f, 0xa8, 0xee);
const QColor blushColour(0xff, 0x7a, 0x6e, 110);
} // namespace

ExpressionPainter::ExpressionPainter(QPainter &painter, const QRectF &box, const Style &style)
    : m_painter(painter), m_box(box), m_style(style)
{
}

void ExpressionPainter::paint(Expression expression)
{
    // Paired with the restore at the end, so the caller's pen, brush and hints survive.
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    switch (expression) {
    case Expression::Happiness:
        // Comes first so that the eyes and the mouth lie over the cheeks.
        blush();
        ovalEyes();
        smile();
        break;
    case Expression::Sadness:
        ovalEyes(0.9, 0.02);
        brows({0.20, 0.27}, {0.30, 0.26}, {0.40, 0.19});
        frown(0.16);
        drop({0.25, 0.52}, 0.05, tearColour);
        break;
    case Expression::Surprise:
        ovalEyes(1.2);
        brows({0.19, 0.22}, {0.30, 0.08}, {0.42, 0.19});
        roundMouth();
        break;
    case Expression::Fear:
        wideEyes();
        brows({0.18, 0.24}, {0.30, 0.21}, {0.41, 0.14});
        wavyMouth();
        drop({0.88, 0.06}, 0.045, tearColour);
        break;
    case Expression::Anger:
        ovalEyes(0.95, 0.03);
        // The inner ends are lower than the outer ones (0.32 against 0.21, with y growing
        // downwards), so the brows slant towards the nose.
        brows({0.17, 0.21}, {0.30, 0.23}, {0.44, 0.32}, 1.0);
        frown(0.20, 1.1);
        break;
    case Expression::Contempt:
        lidEyes();
        // Two separate calls because brows() would mirror them: the left brow stays nearly flat
        // while the right one is arched.
        brow({0.20, 0.28}, {0.30, 0.27}, {0.41, 0.29});
        brow({0.81, 0.21}, {0.70, 0.11}, {0.59, 0.21});
        smirk();
        break;
    case Expression::Disgust:
        squintEyes();
        brows({0.19, 0.26}, {0.31, 0.24}, {0.43, 0.31});
        wrinkles();
        // Before the frown, whose line peaks at y 0.74 and so covers the top edge of the tongue.
        tongue();
        frown(0.12);
        break;
    case Expression::Neutral:
        ovalEyes();
        straightMouth();
        break;
    }
    m_painter.restore();
}

// Maps (0, 0) to the top left of the box and (1, 1) to the bottom right. In a box 180 wide
// starting at x 38, 0.5 gives 38 + 90 = 128.
QPointF ExpressionPainter::at(qreal x, qreal y) const
{
    return {m_box.left() + x * m_box.width(), m_box.top() + y * m_box.height()};
}

// Lengths follow the width alone, so a circle stays round even in a box that is not square.
qreal ExpressionPainter::len(qreal fraction) const
{
    return fraction * m_box.width();
}

QPainterPath ExpressionPainter::curve(QPointF from, QPointF control, QPointF to) const
{
    QPainterPath path(at(from.x(), from.y()));
    path.quadTo(at(control.x(), control.y()), at(to.x(), to.y()));
    return path;
}

void ExpressionPainter::stroke(const QPainterPath &path, const QColor &colour, qreal weight)
{
    // Without this, an open path would be filled with whatever brush the previous feature left
    // behind.
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(
        QPen(colour, len(m_style.stroke) * weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.drawPath(path);
}

void ExpressionPainter::fillOutlined(const QPainterPath &path, const QColor &fill, qreal weight)
{
    m_painter.setBrush(fill);
    m_painter.setPen(QPen(
        m_style.ink, len(m_style.stroke) * weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.drawPath(path);
}

void ExpressionPainter::ovalEyes(qreal scale, qreal dy)
{
    const qreal rx = len(0.068 * scale * m_style.eyeScale);
    const qreal ry = len(0.095 * scale * m_style.eyeScale);
    for (qreal x : {0.31, 0.69}) {
        const QPointF c = at(x, 0.40 + dy);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(m_style.ink);
        m_painter.drawEllipse(c, rx, ry);
        m_painter.setBrush(Qt::white);
        // The glint uses rx for both radii to stay a circle, and sits up and to the left in both
        // eyes, not mirrored.
        m_painter.drawEllipse(c + QPointF(-0.3 * rx, -0.42 * ry), 0.34 * rx, 0.34 * rx);
    }
}

void ExpressionPainter::wideEyes()
{
    const qreal rx = len(0.092 * m_style.eyeScale);
    const qreal ry = len(0.108 * m_style.eyeScale);
    for (qreal x : {0.31, 0.69}) {
        const QPointF c = at(x, 0.40);
        QPainterPath white;
        white.addEllipse(c, rx, ry);
        fillOutlined(white, Qt::white, 0.55);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(m_style.ink);
        m_painter.drawEllipse(c, 0.36 * rx, 0.36 * rx);
    }
}

void ExpressionPainter::lidEyes()
{
    const qreal rx = len(0.075 * m_style.eyeScale);
    const qreal ry = len(0.085 * m_style.eyeScale);
    for (qreal x : {0.31, 0.69}) {
        const QPointF c = at(x, 0.41);
        QPainterPath eye;
        eye.addEllipse(c, rx, ry);
        QPainterPath below;
        // Starts just above the centre and reaches well past the eye on the other sides, so the
        // intersection removes only the upper part. Cutting the shape instead of clipping the
        // painter leaves the wider lid line whole.
        below.addRect(QRectF(c.x() - 2 * rx, c.y() - 0.1 * ry, 4 * rx, 2 * ry));
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(m_style.ink);
        m_painter.drawPath(eye.intersected(below));
        QPainterPath lid(c + QPointF(-1.35 * rx, -0.1 * ry));
        lid.lineTo(c + QPointF(1.35 * rx, -0.1 * ry));
        stroke(lid, m_style.ink, 0.7);
    }
}

// Two chevrons pointing at the nose. The points are fixed, so the style's eye scale has no effect
// here.
void ExpressionPainter::squintEyes()
{
    QPainterPath left(at(0.24, 0.34));
    left.lineTo(at(0.38, 0.40));
    left.lineTo(at(0.24, 0.46));
    QPainterPath right(at(0.76, 0.34));
    right.lineTo(at(0.62, 0.40));
    right.lineTo(at(0.76, 0.46));
    stroke(left, m_style.ink, 1.0);
    stroke(right, m_style.ink, 1.0);
}

// Takes the left brow and mirrors it about the middle: an outer end at x 0.20 becomes 0.80 on the
// right.
void ExpressionPainter::brows(QPointF outer, QPointF control, QPointF inner, qreal weight)
{
    brow(outer, control, inner, weight);
    brow({1 - outer.x(), outer.y()}, {1 - control.x(), control.y()}, {1 - inner.x(), inner.y()},
        weight);
}

void ExpressionPainter::brow(QPointF outer, QPointF control, QPointF inner, qreal weight)
{
    stroke(curve(outer, control, inner), m_style.brow, weight);
}

void ExpressionPainter::smile()
{
    QPainterPath mouth(at(0.24, 0.61));
    mouth.quadTo(at(0.50, 0.66), at(0.76, 0.61));
    mouth.cubicTo(at(0.74, 0.92), at(0.26, 0.92), at(0.24, 0.61));
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(mouthInside);
    m_painter.drawPath(mouth);
    m_painter.save();
    // Keeps teeth and tongue inside the mouth. The tongue's top is at 0.80 and the mouth's lowest
    // point at about 0.84, so only a sliver of it shows.
    m_painter.setClipPath(mouth);
    m_painter.setBrush(Qt::white);
    m_painter.drawRect(QRectF(at(0.2, 0.55), at(0.8, 0.69)));
    m_painter.setBrush(tongueColour);
    m_painter.drawEllipse(at(0.5, 0.88), len(0.15), len(0.08));
    m_painter.restore();
    // Drawn after the restore, as the clip would cut off the outer half of the line. The
    // transparent fill leaves the teeth and tongue visible.
    fillOutlined(mouth, Qt::transparent, 0.7);
}

// The line rises by half of depth: with 0.16 the control point is at 0.64 and the peak at 0.72.
void ExpressionPainter::frown(qreal depth, qreal weight)
{
    stroke(curve({0.33, 0.80}, {0.50, 0.80 - depth}, {0.67, 0.80}), m_style.ink, weight);
}

void ExpressionPainter::roundMouth()
{
    QPainterPath mouth;
    mouth.addEllipse(at(0.5, 0.76), len(0.085), len(0.11));
    fillOutlined(mouth, mouthInside, 0.7);
}

void ExpressionPainter::wavyMouth()
{
    constexpr int steps = 32;
    QPainterPath mouth(at(0.30, 0.77));
    for (int i = 1; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        // Two full sine waves in 32 short segments, 16 to a wave. The minus sign makes the first
        // one go up.
        mouth.lineTo(at(0.30 + 0.40 * t, 0.77 - 0.035 * qSin(t * 4 * M_PI)));
    }
    stroke(mouth, m_style.ink, 0.9);
}

void ExpressionPainter::smirk()
{
    QPainterPath mouth(at(0.34, 0.78));
    // The two curves meet at (0.63, 0.75) with almost the same slope, so the join does not show.
    // The mouth rises on the side of the raised brow.
    mouth.quadTo(at(0.52, 0.80), at(0.63, 0.75));
    mouth.quadTo(at(0.69, 0.72), at(0.72, 0.65));
    stroke(mouth, m_style.ink);
}

void ExpressionPainter::straightMouth()
{
    QPainterPath mouth(at(0.35, 0.76));
    mouth.lineTo(at(0.65, 0.76));
    stroke(mouth, m_style.ink);
}

void ExpressionPainter::tongue()
{
    QPainterPath t(at(0.42, 0.74));
    t.lineTo(at(0.43, 0.87));
    t.cubicTo(at(0.44, 0.98), at(0.62, 0.98), at(0.63, 0.87));
    t.lineTo(at(0.64, 0.73));
    t.closeSubpath();
    fillOutlined(t, tongueColour, 0.5);
    QPainterPath crease(at(0.53, 0.78));
    crease.lineTo(at(0.53, 0.87));
    stroke(crease, mouthInside, 0.4);
}

void ExpressionPainter::drop(QPointF tip, qreal radius, const QColor &fill)
{
    const QPointF top = at(tip.x(), tip.y());
    const qreal r = len(radius);
    const QPointF centre = top + QPointF(0, 1.9 * r);
    QPainterPath path(top);
    path.cubicTo(
        top + QPointF(0.5 * r, 0.8 * r), centre + QPointF(r, -0.2 * r), centre + QPointF(r, 0));
    // Qt counts angles anticlockwise, so -180 goes from the right through the bottom to the left,
    // where the last curve takes over.
    path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0, -180);
    path.cubicTo(centre + QPointF(-r, -0.2 * r), top + QPointF(-0.5 * r, 0.8 * r), top);
    fillOutlined(path, fill, 0.45);
}

void ExpressionPainter::blush()
{
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(blushColour);
    for (qreal x : {0.16, 0.84})
        m_painter.drawEllipse(at(x, 0.60), len(0.085), len(0.05));
}

void ExpressionPainter::wrinkles()
{
    stroke(curve({0.45, 0.49}, {0.50, 0.45}, {0.55, 0.49}), m_style.ink, 0.5);
    stroke(curve({0.46, 0.55}, {0.50, 0.52}, {0.54, 0.55}), m_style.ink, 0.5);
}

} // namespace Quorvel
