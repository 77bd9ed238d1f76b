/*
 * Feeds a Qt line series from the item collection: the rows pass through the rendered model to a
 * mapper, which turns two columns into points. Hit testing works on the line's points, measured in
 * chart positions; FindNearestChartPoint() and distanceTo() both rest on nearestIndex().
 */
#include "LineSeries.h"

#include "ObservableCollection.h"
#include "SfChartBase.h"

#include <QChart>
#include <QValueAxis>

#include <cmath>
#include <limits>

namespace Quorvel {

LineSeries::LineSeries(QObject *parent)
    : ItemsSeries(parent)
    , line(new QLineSeries)
    , rendered(new RenderedRows(this))
    , mapper(new QVXYModelMapper(this))
{
    mapper->setSeries(line);
    QPen pen = line->pen();
    pen.setWidthF(2.5);
    line->setPen(pen);
    line->setPointsVisible(true);
}

LineSeries::~LineSeries()
{
    // A chart owns the series it draws; one that never joined a chart is ours.
    if (line && !line->chart())
        delete line.data();
}

void LineSeries::attached(SfChartBase *chart)
{
    // Uses the axes the chart has at this moment; one added later is not attached here.
    const auto axes = chart->chart()->axes();
    for (QAbstractAxis *axis : axes)
        line->attachAxis(axis);
}

void LineSeries::bind()
{
    ObservableCollectionBase *items = ItemsSource();
    if (!items || YBindingPath().isEmpty()) {
        mapper->setModel(nullptr);
        rendered->setSourceModel(nullptr);
        return;
    }
    rendered->setSourceModel(items);
    mapper->setXColumn(items->columnOf(XBindingPath()));
    mapper->setYColumn(items->columnOf(YBindingPath()));
    mapper->setFirstRow(0);
    // On the first bind the model comes last, so the mapper starts with source and columns already
    // set.
    mapper->setModel(rendered);
}

void LineSeries::setLabel(const QString &text)
{
    line->setName(text);
}

void LineSeries::setColour(const QColor &colour)
{
    QPen pen = line->pen();
    pen.setColor(colour);
    line->setPen(pen);
    line->setColor(colour);
}

// Distances are taken on screen, since x and y values may have different units. Points outside a
// horizontal value axis are passed over: with a range of 10 to 20, a point at 9 never wins.
// Without such an axis the limits stay infinite. Gives -1 with no chart or no point in range.
int LineSeries::nearestIndex(const QPointF &position) const
{
    QChart *chart = line->chart();
    if (!chart)
        return -1;
    const auto axes = line->attachedAxes();
    double xMin = -std::numeric_limits<double>::infinity();
    double xMax = std::numeric_limits<double>::infinity();
    for (QAbstractAxis *axis : axes) {
        if (auto *value = qobject_cast<QValueAxis *>(axis); value && axis->orientation() == Qt::Horizontal) {
            xMin = value->min();
            xMax = value->max();
        }
    }
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    const int count = line->count();
    for (int i = 0; i < count; ++i) {
        const QPointF value = line->at(i);
        if (value.x() < xMin || value.x() > xMax)
            continue;
        const QPointF at = chart->mapToPosition(value, line);
        const double distance = std::hypot(at.x() - position.x(), at.y() - position.y());
        // Strictly less, so the earliest of equally near points wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Gives the x value in data units, not an index. NaN means no point was found and has to be tested
// with isnan, as it equals nothing.
double LineSeries::FindNearestChartPoint(const QPointF &position) const
{
    const int index = nearestIndex(position);
    return index < 0 ? std::numeric_limits<double>::quiet_NaN() : line->at(index).x();
}

double LineSeries::distanceTo(const QPointF &position) const
{
    const int index = nearestIndex(position);
    // A line with no point in range reports infinity, which is farther than any real distance.
    if (index < 0)
        return std::numeric_limits<double>::infinity();
    const QPointF at = line->chart()->mapToPosition(line->at(index), line);
    return std::hypot(at.x() - position.x(), at.y() - position.y());
}

} // namespace Quorvel
