#pragma once

#include "SfChartBase.h"

namespace Quorvel {

// A chart for pies; with rotation enabled, dragging turns the pie.
class SfChart3D : public SfChartBase
{
    Q_OBJECT
public:
    explicit SfChart3D(QWidget *parent = nullptr);

    bool EnableRotation() const { return rotation; }
    void setEnableRotation(bool enabled) { rotation = enabled; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool rotation = false;
    QPointF dragFrom;
};

} // namespace Quorvel
