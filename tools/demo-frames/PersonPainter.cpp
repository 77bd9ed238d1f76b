/*
 * Draws one cartoon person from simple vector shapes, placed in fractions of the face rectangle so
 * that the figure scales with it. The entry point stacks the layers from back to front: hair
 * behind the head, body, head, beard and moustache, front hair, then the expression and last the
 * glasses. Later layers cover parts of earlier ones, so their order shapes the picture. The steps
 * share one painter and leave their pen and brush set on it; the save and restore around the whole
 * run keep this from the caller.
 */
#include "PersonPainter.h"

#include "ExpressionPainter.h"

#include <QPainter>

namespace Quorvel {

namespace {
const QColor ink(0x2b, 0x1d, 0x17);
using Hair = DemoScript::Hair;
} // namespace

// Only the rectangle is copied. The painter and the persona's look are held by reference, so both
// must outlive this object.
PersonPainter::PersonPainter(
    QPainter &painter, const DemoScript::Persona &persona, const QRectF &face)
    : m_painter(painter), m_look(persona.look), m_face(face)
{
}

void PersonPainter::paint(Expression expression)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    backHair();
    body();
    head();
    beard();
    moustache();
    frontHair();
    // The second colour is derived from the hair: above a lightness of 150 its brightness is
    // divided by 1.25, otherwise by 1.10.
    const ExpressionPainter::Style style {
        ink, m_look.hair.darker(m_look.hair.lightness() > 150 ? 125 : 110), 0.048, 0.8};
    ExpressionPainter(m_painter, m_face, style).paint(expression);
    glasses();
    m_painter.restore();
}

QPointF PersonPainter::at(qreal x, qreal y) const
{
    return {m_face.left() + x * m_face.width(), m_face.top() + y * m_face.height()};
}

// Runs from the left temple down to the chin, up the right side and back over the skull. The last
// curve peaks at 0.25 * 0.30 - 0.75 * 0.42 = -0.24, so the skull rises about a quarter of a face
// height above the rectangle.
QPainterPath PersonPainter::headPath() const
{
    QPainterPath path(at(-0.06, 0.30));
    path.cubicTo(at(-0.06, 0.80), at(0.18, 1.0), at(0.5, 1.0));
    path.cubicTo(at(0.82, 1.0), at(1.06, 0.80), at(1.06, 0.30));
    path.cubicTo(at(1.06, -0.42), at(-0.06, -0.42), at(-0.06, 0.30));
    path.closeSubpath();
    return path;
}

// Hair over the top of the head, its lower edge `fringe` face heights above the face area.
QPainterPath PersonPainter::hairCap(qreal fringe) const
{
    QPainterPath cap(at(-0.11, 0.40));
    // The outer edge peaks at 0.25 * 0.40 - 0.75 * 0.62 = -0.365, which leaves a band of hair
    // about an eighth of a face height thick above the skull.
    cap.cubicTo(at(-0.16, -0.62), at(1.16, -0.62), at(1.11, 0.40));
    cap.lineTo(at(1.02, 0.40));
    cap.quadTo(at(0.98, -fringe), at(0.5, -fringe));
    cap.quadTo(at(0.02, -fringe), at(-0.02, 0.40));
    cap.closeSubpath();
    return cap;
}

// Leaves the pen off and the brush set to this colour. A caller that wants a stroke afterwards has
// to set its own pen.
void PersonPainter::fill(const QPainterPath &path, const QColor &colour)
{
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(colour);
    m_painter.drawPath(path);
}

void PersonPainter::backHair()
{
    QPainterPath back;
    // The ellipses of a style may overlap. The default odd-even rule would punch holes where two
    // of them cross; winding fill joins them into one mass.
    back.setFillRule(Qt::WindingFill);
    switch (m_look.hairStyle) {
    case Hair::Curly:
        for (const QPointF &c : {at(0.5, -0.30), at(0.12, -0.12), at(0.88, -0.12), at(0.28, -0.36),
                 at(0.72, -0.36), at(-0.04, 0.14), at(1.04, 0.14)})
            back.addEllipse(c, 0.34 * m_face.width(), 0.30 * m_face.height());
        break;
    case Hair::Long:
        back.addRoundedRect(
            QRectF(at(-0.22, -0.36), at(1.22, 1.30)), 0.5 * m_face.width(), 0.5 * m_face.width());
        break;
    case Hair::Bun:
        back.addEllipse(at(0.5, -0.42), 0.26 * m_face.width(), 0.22 * m_face.height());
        break;
    case Hair::Bald:
        // Only a rim round the sides shows past the head.
        back.addEllipse(at(-0.02, 0.24), 0.13 * m_face.width(), 0.21 * m_face.height());
        back.addEllipse(at(1.02, 0.24), 0.13 * m_face.width(), 0.21 * m_face.height());
        break;
    case Hair::Pigtails:
        // Both radii are taken from the width, so the bunches stay round when the face is not
        // square.
        back.addEllipse(at(-0.22, 0.12), 0.22 * m_face.width(), 0.22 * m_face.width());
        back.addEllipse(at(1.22, 0.12), 0.22 * m_face.width(), 0.22 * m_face.width());
        break;
    // The remaining styles have nothing behind the head, so they leave before the fill.
    default:
        return;
    }
    fill(back, m_look.hair);
    if (m_look.hairStyle == Hair::Pigtails) {
        // The pen is still off from fill(), so the hair ties need only a brush.
        m_painter.setBrush(QColor(0xf4, 0xd0, 0x3f));
        m_painter.drawEllipse(at(-0.04, 0.16), 0.06 * m_face.width(), 0.06 * m_face.width());
        m_painter.drawEllipse(at(1.04, 0.16), 0.06 * m_face.width(), 0.06 * m_face.width());
    }
}

void PersonPainter::body()
{
    const qreal half = 1.25 * m_look.build;
    const qreal top = 1.20;
    // Turns a pixel row 40 below the frame into face heights, so the torso's lower edge never
    // shows. In a 720 pixel frame with the face top at 300 and a height of 150 this is (760 - 300)
    // / 150, about 3.07.
    const qreal bottom = (DemoScript::frameHeight + 40 - m_face.top()) / m_face.height();
    QPainterPath torso(at(0.5 - half, bottom));
    torso.lineTo(at(0.5 - half, top + 0.55));
    torso.cubicTo(at(0.5 - half, top + 0.05), at(0.2, top), at(0.5, top));
    torso.cubicTo(at(0.8, top), at(0.5 + half, top + 0.05), at(0.5 + half, top + 0.55));
    torso.lineTo(at(0.5 + half, bottom));
    torso.closeSubpath();

    QPainterPath neck;
    // Starts above the chin and ends below the top of the torso. The torso and the head are
    // painted over both ends, so no gap opens at either joint.
    neck.addRect(QRectF(at(0.30, 0.75), at(0.70, top + 0.12)));
    fill(neck, m_look.skin.darker(118));

    fill(torso, m_look.shirt);
    // Light from the upper left: the right side of the torso falls in shade.
    m_painter.save();
    // The shading ellipse reaches past the torso's right edge, so it is clipped to the outline.
    // Its left edge lies at 0.5 + 0.2 * half, which is 0.75 for a build of 1. The restore drops
    // the clip before the collar is drawn.
    m_painter.setClipPath(torso);
    QPainterPath shade;
    shade.addEllipse(
        at(0.5 + half * 1.1, top + 1.2), half * 0.9 * m_face.width(), 1.3 * m_face.height());
    fill(shade, m_look.shirt.darker(115));
    m_painter.restore();

    QPainterPath collar(at(0.28, top - 0.02));
    collar.lineTo(at(0.5, top + 0.32));
    collar.lineTo(at(0.72, top - 0.02));
    collar.closeSubpath();
    fill(collar, m_look.skin.darker(118));
    // The hood hangs on the hair style, not on a setting of its own, so giving a persona swept
    // hair also gives the hood.
    if (m_look.hairStyle == Hair::Swept) {
        // A hoodie's hood lying round the neck.
        m_painter.setPen(
            QPen(m_look.shirt.darker(125), 0.12 * m_face.width(), Qt::SolidLine, Qt::RoundCap));
        m_painter.setBrush(Qt::NoBrush);
        QPainterPath hood(at(0.18, top + 0.02));
        hood.quadTo(at(0.5, top + 0.50), at(0.82, top + 0.02));
        m_painter.drawPath(hood);
    }
}

void PersonPainter::head()
{
    const qreal rx = 0.10 * m_face.width();
    const qreal ry = 0.14 * m_face.height();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(m_look.skin.darker(110));
    // Ears go in before the head, which then hides their inner halves.
    m_painter.drawEllipse(at(-0.05, 0.45), rx, ry);
    m_painter.drawEllipse(at(1.05, 0.45), rx, ry);

    const QPainterPath head = headPath();
    // The whole head is first filled in the shaded tone. A copy of the outline in plain skin,
    // moved up and left and clipped to the head, then leaves a darker crescent along the right and
    // lower edge, 7 pixels wide at the side for a face 100 wide.
    fill(head, m_look.skin.darker(108));
    m_painter.save();
    m_painter.setClipPath(head);
    fill(head.translated(-0.07 * m_face.width(), -0.04 * m_face.height()), m_look.skin);
    m_painter.restore();

    // A small nose, the same for every expression.
    m_painter.setPen(
        QPen(m_look.skin.darker(135), 0.035 * m_face.width(), Qt::SolidLine, Qt::RoundCap));
    m_painter.setBrush(Qt::NoBrush);
    QPainterPath nose(at(0.47, 0.58));
    nose.quadTo(at(0.5, 0.62), at(0.55, 0.57));
    m_painter.drawPath(nose);
}

void PersonPainter::beard()
{
    if (!m_look.beard)
        return;
    // Along the jaw and round the chin, below the mouth.
    QPainterPath jaw(at(-0.08, 0.48));
    // The upper edge sags to 0.5 * 0.48 + 0.5 * 1.12 = 0.80 in the middle. The shape runs on to
    // 1.2, and the intersection with the head outline trims it to the jaw.
    jaw.quadTo(at(0.5, 1.12), at(1.08, 0.48));
    jaw.lineTo(at(1.08, 1.2));
    jaw.lineTo(at(-0.08, 1.2));
    jaw.closeSubpath();
    fill(headPath().intersected(jaw), m_look.hair);
}

void PersonPainter::moustache()
{
    if (!m_look.moustache)
        return;
    // The right half mirrors the left about x 0.5, so a control point moved on one side needs its
    // twin moved too, as 0.40 pairs with 0.60.
    QPainterPath m(at(0.5, 0.63));
    m.cubicTo(at(0.40, 0.60), at(0.26, 0.64), at(0.27, 0.72));
    m.cubicTo(at(0.36, 0.68), at(0.44, 0.69), at(0.5, 0.67));
    m.cubicTo(at(0.56, 0.69), at(0.64, 0.68), at(0.73, 0.72));
    m.cubicTo(at(0.74, 0.64), at(0.60, 0.60), at(0.5, 0.63));
    fill(m, m_look.hair);
}

void PersonPainter::frontHair()
{
    switch (m_look.hairStyle) {
    case Hair::Spiky: {
        QPainterPath cap = hairCap(0.04);
        // Spikes stand at x 0.10, 0.30 and so on to 0.90, with tips alternating between -0.46 and
        // -0.42. Each base is 0.24 wide against a step of 0.2, so neighbours overlap, and uniting
        // them with the cap gives one outline.
        for (int i = 0; i < 5; ++i) {
            const qreal x = 0.10 + 0.2 * i;
            QPainterPath spike(at(x - 0.12, -0.20));
            spike.lineTo(at(x, -0.46 + 0.04 * (i % 2)));
            spike.lineTo(at(x + 0.12, -0.20));
            spike.closeSubpath();
            cap = cap.united(spike);
        }
        fill(cap, m_look.hair);
        return;
    }
    case Hair::Swept: {
        QPainterPath cap = hairCap(0.06);
        QPainterPath sweep(at(-0.10, 0.20));
        sweep.cubicTo(at(0.10, -0.12), at(0.55, 0.05), at(0.95, -0.16));
        sweep.lineTo(at(0.90, -0.30));
        sweep.lineTo(at(0.0, -0.20));
        sweep.closeSubpath();
        fill(cap.united(sweep), m_look.hair);
        return;
    }
    case Hair::Bun:
        fill(hairCap(0.10), m_look.hair);
        return;
    case Hair::Long: {
        QPainterPath part = hairCap(0.05);
        QPainterPath side(at(0.55, -0.20));
        // The lock falls on the left only and ends outside the rectangle, at x -0.04, so it keeps
        // the cheek clear.
        side.cubicTo(at(0.25, -0.10), at(0.02, 0.05), at(-0.04, 0.55));
        side.lineTo(at(-0.12, 0.55));
        side.lineTo(at(-0.12, -0.20));
        side.closeSubpath();
        fill(part.united(side), m_look.hair);
        return;
    }
    default:
        fill(hairCap(0.03), m_look.hair);
        return;
    }
}

void PersonPainter::glasses()
{
    if (!m_look.glasses)
        return;
    // The lens radius, the centres and the bridge belong together: 0.31 + 0.14 = 0.45 and 0.69 -
    // 0.14 = 0.55 are just where the bridge starts and ends.
    const qreal r = 0.14 * m_face.width();
    m_painter.setPen(QPen(QColor(0x3a, 0x2a, 0x30), 0.032 * m_face.width()));
    // An alpha of 40 out of 255 is a faint white tint that lets the eyes show through.
    m_painter.setBrush(QColor(255, 255, 255, 40));
    m_painter.drawEllipse(at(0.31, 0.40), r, r * 0.85);
    m_painter.drawEllipse(at(0.69, 0.40), r, r * 0.85);
    m_painter.setBrush(Qt::NoBrush);
    QPainterPath bridge(at(0.45, 0.39));
    bridge.quadTo(at(0.5, 0.36), at(0.55, 0.39));
    m_painter.drawPath(bridge);
}

} // namespace Quorvel
