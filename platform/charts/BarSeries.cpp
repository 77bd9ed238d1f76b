/*
 * Draws the items as a stacked series with one bar set per item. Changes of source or path, and
 * inserted, removed or altered rows, end in rebuild(), which discards the sets, makes new ones,
 * paints them and hides their legend markers. On joining a chart the series hides the visible axes
 * there and adds its own; the destructor takes its axes out and shows the hidden ones again.
 */
#include "BarSeries.h"

#include "ObservableCollection.h"
#include "SfChartBase.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Quorvel {

BarSeries::BarSeries(QObject *parent)
    : ItemsSeries(parent)
    , categories(new QBarCategoryAxis)
    , values(new QValueAxis)
{
    values->setLabelFormat(QStringLiteral("%d"));
    values->setTickType(QValueAxis::TicksDynamic);
    values->setTickAnchor(0);
    values->setRange(0, 1);
    values->setTickInterval(1);
    categories->setGridLineVisible(false);
    makeBars();
}

BarSeries::~BarSeries()
{
    // The chart owns what it draws; what never joined it, or has left it, is ours.
    const QList<QAbstractAxis *> own{categories.data(), values.data()};
    // removeAxis hands ownership back to the caller, so the axis has to leave the chart before it
    // is deleted here.
    for (QAbstractAxis *axis : own) {
        if (axis && host && host->axes().contains(axis))
            host->removeAxis(axis);
        delete axis;
    }
    for (const auto &axis : std::as_const(hiddenAxes)) {
        if (axis)
            axis->show();
    }
    if (bars && !bars->chart())
        delete bars.data();
}

void BarSeries::makeBars()
{
    if (bars)
        delete bars.data();
    // The Qt class fixes the orientation, so changing it means building a new series.
    if (transposed)
        bars = new QHorizontalStackedBarSeries;
    else
        bars = new QStackedBarSeries;
    bars->setBarWidth(0.6);
    connect(bars, &QAbstractBarSeries::hovered, this, [this](bool inside, int, QBarSet *set) {
        // Set i holds its length at position i, so one index finds both: the third bar is set 2,
        // value 2. An unknown set gives -1 and hides the tip.
        const int item = int(bars->barSets().indexOf(set));
        showTip(bars, inside && item >= 0 ? QStringLiteral("%1: %2").arg(set->label()).arg(set->at(item)) : QString());
    });
    rebuild();
}

void BarSeries::setIsTransposed(bool on)
{
    if (on == transposed)
        return;
    if (bars && bars->chart())
        throw std::logic_error("a bar series is transposed before it joins a chart");
    transposed = on;
    makeBars();
}

void BarSeries::attached(SfChartBase *chart)
{
    host = chart->chart();
    // Taken before the series adds its own axes, so the loop meets only the others. Axes already
    // hidden are skipped and are not shown again by the destructor.
    const auto others = host->axes();
    for (QAbstractAxis *axis : others) {
        if (!axis->isVisible())
            continue;
        // Drawn in the look of the chart's own axes.
        if (hiddenAxes.isEmpty()) {
            const QList<QAbstractAxis *> own{categories.data(), values.data()};
            for (QAbstractAxis *mine : own) {
                mine->setLabelsColor(axis->labelsColor());
                mine->setLabelsFont(axis->labelsFont());
                mine->setGridLineColor(axis->gridLineColor());
                mine->setLinePenColor(axis->linePenColor());
            }
        }
        axis->hide();
        hiddenAxes.append(axis);
    }
    // An axis must belong to the chart before a series can attach to it.
    host->addAxis(categories, transposed ? Qt::AlignLeft : Qt::AlignBottom);
    host->addAxis(values, transposed ? Qt::AlignBottom : Qt::AlignLeft);
    bars->attachAxis(categories);
    bars->attachAxis(values);
    hideMarkers();
}

void BarSeries::hideMarkers()
{
    if (!host)
        return;
    // The category axis names every bar already; the legend would say it again.
    const auto markers = host->legend()->markers(bars);
    for (QLegendMarker *marker : markers)
        marker->setVisible(false);
}

void BarSeries::bind()
{
    // Each source or path change comes here, so old connections go first; otherwise a former
    // collection would still trigger rebuilds, and an unchanged one would trigger them twice.
    for (const auto &connection : std::as_const(itemConnections))
        disconnect(connection);
    itemConnections.clear();
    if (ObservableCollectionBase *items = ItemsSource()) {
        itemConnections = {
            connect(items, &QAbstractItemModel::rowsInserted, this, &BarSeries::rebuild),
            connect(items, &QAbstractItemModel::rowsRemoved, this, &BarSeries::rebuild),
            connect(items, &QAbstractItemModel::dataChanged, this, &BarSeries::rebuild),
            connect(items, &QAbstractItemModel::modelReset, this, &BarSeries::rebuild),
        };
    }
    rebuild();
}

void BarSeries::rebuild()
{
    bars->clear();
    categories->clear();
    ObservableCollectionBase *items = ItemsSource();
    if (!items || XBindingPath().isEmpty() || YBindingPath().isEmpty())
        return;
    const int labelColumn = items->columnOf(XBindingPath());
    const int lengthColumn = items->columnOf(YBindingPath());
    const int count = items->Count();
    QStringList labels;
    QList<QBarSet *> sets;
    double longest = 0;
    for (int row = 0; row < count; ++row) {
        const QString label = items->data(items->index(row, labelColumn)).toString();
        const double length = items->data(items->index(row, lengthColumn)).toDouble();
        labels.append(label);
        // The bar stands at its own category; the set is empty at every other one.
        auto *set = new QBarSet(label);
        // Lengths 4 and 7 give the sets (4, 0) and (0, 7): stacking adds only zeros to each bar,
        // so it keeps its own length. The work grows with the square of the item count.
        for (int at = 0; at < count; ++at)
            set->append(at == row ? length : 0);
        set->setBorderColor(Qt::transparent);
        sets.append(set);
        longest = std::max(longest, length);
    }
    categories->append(labels);
    bars->append(sets);
    // A longest bar of 23 gives the range 0 to 23 and the interval ceil(4.6) = 5, so ticks at 0,
    // 5, 10, 15 and 20. The floor of 1 keeps the range from collapsing when there are no items.
    const double top = std::max(1.0, longest);
    values->setRange(0, top);
    // Whole faces, five or so steps however long the longest bar.
    values->setTickInterval(std::max(1.0, std::ceil(top / 5.0)));
    // The sets are new, so brushes and hidden markers have to be applied again.
    paint();
    hideMarkers();
}

void BarSeries::paint()
{
    paintEach(bars->barSets());
}

} // namespace Quorvel
