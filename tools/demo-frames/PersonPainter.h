#pragma once

#include "DemoScript.h"

#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace Quorvel {

// A flat cartoon person seen from the chest up, built around the face area it is given: the face
// area runs from the forehead to the chin and from cheek to cheek.
class PersonPainter {
public:
    PersonPainter(QPainter &painter, const DemoScript::Persona &persona, const QRectF &face);

    void paint(Expression expression);

private:
    QPointF at(qreal x, qreal y) const; // x and y in face widths and heights from its top-left
    QPainterPath headPath() const;
    QPainterPath hairCap(qreal fringe) const;
    void fill(const QPainterPath &path, const QColor &colour);
    void backHair();
    void body();
    void head();
    void beard();
    void frontHair();
    void glasses();
    void moustache();

    QPainter &m_painter;
    const DemoScript::Look &m_look;
    QRectF m_face;
};

} // namespace Quorvel
