#pragma once

#include "Expression.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace Quorvel {

// Draws eyes, brows and mouth for one expression inside a face box. The same drawing serves
// the emoji icons and the cartoon heads of the demo frames, so both read alike.
class ExpressionPainter {
public:
    struct Style {
        QColor ink;           // outlines, eyes, mouth lines
        QColor brow;          // brows (hair colour on people)
        qreal stroke = 0.05;  // line width as a fraction of the box width
        qreal eyeScale = 1.0; // people have smaller eyes than emoji
    };

    ExpressionPainter(QPainter &painter, const QRectF &box, const Style &style);

    void paint(Expression expression);

private:
    QPointF at(qreal x, qreal y) const;
    qreal len(qreal fraction) const;
    QPainterPath curve(QPointF from, QPointF control, QPointF to) const;
    void stroke(const QPainterPath &path, const QColor &colour, qreal weight = 1.0);
    void fillOutlined(const QPainterPath &path, const QColor &fill, qreal weight = 0.6);

    void ovalEyes(qreal scale = 1.0, qreal dy = 0.0);
    void wideEyes();
    void lidEyes();
    void squintEyes();
    void brows(QPointF outer, QPointF control, QPointF inner, qreal weight = 0.8);
    void brow(QPointF outer, QPointF control, QPointF inner, qreal weight = 0.8);

    void smile();
    void frown(qreal depth, qreal weight = 1.0);
    void roundMouth();
    void wavyMouth();
    void smirk();
    void straightMouth();
    void tongue();
    void drop(QPointF tip, qreal radius, const QColor &fill);
    void blush();
    void wrinkles();

    QPainter &m_painter;
    QRectF m_box;
    Style m_style;
};

} // namespace Quorvel
