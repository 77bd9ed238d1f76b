/*
 * Turns the pies of a chart as the pointer is dragged around the view's centre. A press records
 * the starting position, and each move with the left button held applies the angle since the last
 * one.
 */
#include "SfChart3D.h"

#include "ChartSeries.h"

#include <QMouseEvent>
#include <QPieSeries>
#include <QtMath>

namespace Quorvel {

SfChart3D::SfChart3D(QWidget *parent)
    : SfChartBase(parent)
{
}

void SfChart3D::mousePressEvent(QMouseEvent *event)
{
    dragFrom = event->position();
    SfChartBase::mousePressEvent(event);
}

void SfChart3D::mouseMoveEvent(QMouseEvent *event)
{
    SfChartBase::mouseMoveEvent(event);
    if (!rotation || !(event->buttons() & Qt::LeftButton))
        return;
    // The angle swept around the chart's centre since the last move.
    const QPointF centre = rect().center();
    const QPointF from = dragFrom - centre;
    const QPointF to = event->position() - centre;
    // With y pointing down, going from right of the centre to below it gives +90, clockwise like
    // Qt's pie angles.
    const double turn = qRadiansToDegrees(std::atan2(to.y(), to.x()) - std::atan2(from.y(), from.x()));
    dragFrom = event->position();
    for (ChartSeries *item : std::as_const(series)) {
        if (auto *pie = qobject_cast<QPieSeries *>(item->qtSeries())) {
            // Both ends move equally, keeping the pie's span.
            pie->setPieStartAngle(pie->pieStartAngle() + turn);
            pie->setPieEndAngle(pie->pieEndAngle() + turn);
        }
    }
}

} // namespace Quorvel
