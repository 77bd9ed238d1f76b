#pragma once

#include "SfChartBase.h"

#include <QPointer>

#include "NumericalAxis.h"

class QValueAxis;

namespace Quorvel {

class LineSeries;
class NumericalAxis;

// A 2D chart with a value axis along x and one along y. Its x axis follows the items of its
// line series, and releasing the pointer over the plot area is a release on the nearest line.
class SfChart : public SfChartBase
{
    Q_OBJECT
    Q_PROPERTY(QString xAxisTitle READ xAxisTitle WRITE setXAxisTitle)
    Q_PROPERTY(QString yAxisTitle READ yAxisTitle WRITE setYAxisTitle)
    Q_PROPERTY(double yMinimum READ yMinimum WRITE setYMinimum)
    Q_PROPERTY(double yMaximum READ yMaximum WRITE setYMaximum)
public:
    explicit SfChart(QWidget *parent = nullptr);

    QValueAxis *PrimaryAxis() const { return xAxis; }
    QValueAxis *valueAxis() const { return yAxis; }
    // Puts a numerical axis in place of the y axis.
    void setSecondaryAxis(NumericalAxis *axis);
    NumericalAxis *SecondaryAxis() const { return numerical; }

    QString xAxisTitle() const;
    void setXAxisTitle(const QString &text);
    QString yAxisTitle() const;
    void setYAxisTitle(const QString &text);
    double yMinimum() const;
    void setYMinimum(double value);
    double yMaximum() const;
    void setYMaximum(double value);

    // Chart coordinates of a point of the view.
    QPointF toChart(const QPoint &viewPosition) const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The keyboard's way to a point: Left and Right (Home, End) move along the first line's
    // points, Enter or Space releases on it as a click would.
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    void followItems();
    void fitXAxis();
    LineSeries *firstLine() const;
    void moveKeyboardPoint(int index);

    QValueAxis *xAxis;
    QValueAxis *yAxis;
    QPointer<NumericalAxis> numerical;
    int keyboardPoint = -1;
};

} // namespace Quorvel
