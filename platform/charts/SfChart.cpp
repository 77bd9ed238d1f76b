/*
 * Draws line series against an x axis that grows with their points and a y axis that a
 * NumericalAxis can replace. Changes to the series list and to the lines' points lead to
 * fitXAxis(), which sets the range and tick spacing. Mouse and keyboard both end in
 * raisePointerReleased() on a line: the mouse picks the nearest line, the keyboard acts on the
 * first one. The index keyboardPoint links key handling to the marker painted in drawForeground(),
 * and stays at -1 until a key first picks a point.
 */
#include "SfChart.h"

#include "LineSeries.h"
#include "NumericalAxis.h"
#include "ObservableCollection.h"

#include <QCategoryAxis>
#include <QChart>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace Quorvel {

namespace {
void styleAxis(QAbstractAxis *axis)
{
    axis->setLabelsColor(QColor(0xcf, 0xd6, 0xe2));
    axis->setTitleBrush(QColor(0x9a, 0xa4, 0xb5));
    axis->setGridLineColor(QColor(0x2f, 0x37, 0x47));
    axis->setLinePenColor(QColor(0x4a, 0x55, 0x6a));
}
} // namespace

SfChart::SfChart(QWidget *parent)
    : SfChartBase(parent)
    , xAxis(new QValueAxis)
    , yAxis(new QValueAxis)
{
    xAxis->setLabelFormat(QStringLiteral("%d"));
    xAxis->setRange(0, 1);
    // Dynamic ticks stand at the anchor plus multiples of the interval, so fitXAxis() can hold
    // them on whole numbers whatever the maximum is.
    xAxis->setTickType(QValueAxis::TicksDynamic);
    xAxis->setTickAnchor(0);
    xAxis->setTickInterval(1);
    yAxis->setRange(0, 100);
    yAxis->setLabelFormat(QStringLiteral("%d"));
    styleAxis(xAxis);
    styleAxis(yAxis);
    chart()->addAxis(xAxis, Qt::AlignBottom);
    chart()->addAxis(yAxis, Qt::AlignLeft);
    connect(this, &SfChartBase::seriesChanged, this, &SfChart::followItems);
}

// The order matters: series let go of the old axis before it leaves the chart, and the new one
// must be in the chart before a series can attach to it. The replaced value axis is kept alive
// because yMinimum(), yAxisTitle() and their setters go on using it.
void SfChart::setSecondaryAxis(NumericalAxis *axis)
{
    QAbstractAxis *old = numerical ? static_cast<QAbstractAxis *>(numerical->qtAxis()) : yAxis;
    for (ChartSeries *item : std::as_const(series))
        item->qtSeries()->detachAxis(old);
    chart()->removeAxis(old);
    // Removed from the chart, the axis is ours again.
    if (old == yAxis)
        yAxis->setParent(this);
    numerical = axis;
    axis->setParent(this);
    styleAxis(axis->qtAxis());
    chart()->addAxis(axis->qtAxis(), Qt::AlignLeft);
    for (ChartSeries *item : std::as_const(series))
        item->qtSeries()->attachAxis(axis->qtAxis());
    axis->attachTo(this);
}

QString SfChart::xAxisTitle() const { return xAxis->titleText(); }
void SfChart::setXAxisTitle(const QString &text) { xAxis->setTitleText(text); }
QString SfChart::yAxisTitle() const { return yAxis->titleText(); }
void SfChart::setYAxisTitle(const QString &text) { yAxis->setTitleText(text); }
double SfChart::yMinimum() const { return yAxis->min(); }
void SfChart::setYMinimum(double value) { yAxis->setMin(value); }
double SfChart::yMaximum() const { return yAxis->max(); }
void SfChart::setYMaximum(double value) { yAxis->setMax(value); }

void SfChart::followItems()
{
    for (ChartSeries *item : std::as_const(series)) {
        auto *line = qobject_cast<LineSeries *>(item);
        if (!line)
            continue;
        // This runs on every change of the series list, so unique connections keep lines already
        // followed from calling fitXAxis() several times per point.
        connect(line->lineSeries(), &QXYSeries::pointAdded, this, &SfChart::fitXAxis, Qt::UniqueConnection);
        connect(line->lineSeries(), &QXYSeries::pointsReplaced, this, &SfChart::fitXAxis, Qt::UniqueConnection);
    }
    fitXAxis();
}

// Takes each line's last point as its furthest, which holds while x rises along the line. Without
// points the range is 0 to 1.
void SfChart::fitXAxis()
{
    double last = 0;
    for (ChartSeries *item : std::as_const(series)) {
        if (auto *line = qobject_cast<LineSeries *>(item); line && line->lineSeries()->count() > 0)
            last = std::max(last, line->lineSeries()->at(line->lineSeries()->count() - 1).x());
    }
    // A last x of 37 gives the range 0 to 37 and a step of ceil(3.7) = 4, so ticks at 0, 4 and on
    // to 36.
    const double max = std::max(1.0, last);
    if (xAxis->max() != max)
        xAxis->setRange(0, max);
    // Ten or so ticks at whole records, however long the run.
    const double step = std::max(1.0, std::ceil(max / 10.0));
    if (xAxis->tickInterval() != step)
        xAxis->setTickInterval(step);
}

// Spontaneous show events come from the window system, such as on restoring a minimised window,
// and do not raise the signal again.
void SfChart::showEvent(QShowEvent *event)
{
    SfChartBase::showEvent(event);
    // The first layout gives the numerical axis its actual range.
    if (numerical && !event->spontaneous())
        numerical->raiseActualRangeChanged();
}

LineSeries *SfChart::firstLine() const
{
    for (ChartSeries *item : std::as_const(series)) {
        if (auto *line = qobject_cast<LineSeries *>(item))
            return line;
    }
    return nullptr;
}

// Out-of-range indexes are clamped, so stepping left from the first point or right from the last
// stays there. The point is also put into words through setSummary(), for those who can't see the
// marker.
void SfChart::moveKeyboardPoint(int index)
{
    LineSeries *line = firstLine();
    if (!line || line->lineSeries()->count() == 0)
        return;
    keyboardPoint = std::clamp(index, 0, int(line->lineSeries()->count()) - 1);
    // Every line's value at that point, as the chart shows them.
    QStringList values;
    for (ChartSeries *item : std::as_const(series)) {
        auto *other = qobject_cast<LineSeries *>(item);
        // Lines may differ in length; one that has no point at this index is left out of the
        // summary.
        if (other && keyboardPoint < other->lineSeries()->count())
            values << other->lineSeries()->name() + QLatin1Char(' ')
                          + QLocale().toString(other->lineSeries()->at(keyboardPoint).y(), 'g', 4);
    }
    const QString at = QLocale().toString(line->lineSeries()->at(keyboardPoint).x(), 'g', 6);
    // With the axis title "Run", x at 12 and lines "A" and "B" at 0.5 and 2, this reads "Run 12: A
    // 0.5, B 2".
    setSummary(xAxis->titleText() + QLatin1Char(' ') + at + QStringLiteral(": ") + values.join(QStringLiteral(", ")));
    viewport()->update();
}

void SfChart::keyPressEvent(QKeyEvent *event)
{
    LineSeries *line = firstLine();
    const int count = line ? int(line->lineSeries()->count()) : 0;
    switch (event->key()) {
    // With no point picked yet, Left starts from the last point and Right from the first.
    case Qt::Key_Left: moveKeyboardPoint(keyboardPoint < 0 ? count - 1 : keyboardPoint - 1); break;
    case Qt::Key_Right: moveKeyboardPoint(keyboardPoint < 0 ? 0 : keyboardPoint + 1); break;
    case Qt::Key_Home: moveKeyboardPoint(0); break;
    case Qt::Key_End: moveKeyboardPoint(count - 1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // The index is checked again because the line can have lost points since the last move.
        if (line && keyboardPoint >= 0 && keyboardPoint < count)
            line->raisePointerReleased(chart()->mapToPosition(line->lineSeries()->at(keyboardPoint), line->lineSeries()));
        break;
    // Returns before accept(), so the base class decides what becomes of other keys.
    default: SfChartBase::keyPressEvent(event); return;
    }
    event->accept();
}

void SfChart::focusOutEvent(QFocusEvent *event)
{
    SfChartBase::focusOutEvent(event);
    // The marker is drawn only while the chart has focus, so it has to be repainted away.
    viewport()->update();
}

void SfChart::drawForeground(QPainter *painter, const QRectF &rect)
{
    SfChartBase::drawForeground(painter, rect);
    LineSeries *line = firstLine();
    if (!hasFocus() || !line || keyboardPoint < 0 || keyboardPoint >= line->lineSeries()->count())
        return;
    // A marker at the keyboard's point, across the plot area.
    const QPointF at = chart()->mapToScene(chart()->mapToPosition(line->lineSeries()->at(keyboardPoint), line->lineSeries()));
    const QRectF plot = chart()->mapRectToScene(chart()->plotArea());
    painter->save();
    painter->setPen(QPen(QColor(0x2e, 0xc4, 0xb6), 2, Qt::DashLine));
    painter->drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
    painter->restore();
}

// Goes from view to scene to chart item, the coordinates that distanceTo() and
// raisePointerReleased() expect.
QPointF SfChart::toChart(const QPoint &viewPosition) const
{
    return chart()->mapFromScene(mapToScene(viewPosition));
}

void SfChart::mouseReleaseEvent(QMouseEvent *event)
{
    SfChartBase::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = toChart(event->position().toPoint());
    // The 12 pixel margin lets a release just outside the plot still count for points on its edge.
    if (!chart()->plotArea().adjusted(-12, -12, 12, 12).contains(at))
        return;
    LineSeries *nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (ChartSeries *item : std::as_const(series)) {
        auto *line = qobject_cast<LineSeries *>(item);
        if (!line)
            continue;
        const double distance = line->distanceTo(at);
        // A line without points is infinitely far, so the first test lets it be chosen when there
        // is nothing better; a later line with a point replaces it. On equal distances the earlier
        // line wins.
        if (!nearest || distance < best) {
            nearest = line;
            best = distance;
        }
    }
    if (nearest)
        nearest->raisePointerReleased(at);
}

} // namespace Quorvel
