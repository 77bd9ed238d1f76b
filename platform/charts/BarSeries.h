#pragma once

#include "ItemsSeries.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QPointer>
#include <QValueAxis>

class QBarSet;
class QChart;

namespace Quorvel {

// Bars over the items of an observable collection: one bar per item, labelled by the
// XBindingPath property and as long as the YBindingPath property. Each bar is a set of its
// own, so each can take its own colour. Transposed bars lie horizontally. It follows the items.
class BarSeries : public ItemsSeries
{
    Q_OBJECT
public:
    explicit BarSeries(QObject *parent = nullptr);
    ~BarSeries() override;

    QAbstractSeries *qtSeries() const override { return bars; }
    QAbstractBarSeries *barSeries() const { return bars; }
    // Draws along axes of its own; the chart's other axes are hidden while it is there.
    void attached(SfChartBase *chart) override;
    QBarCategoryAxis *categoryAxis() const { return categories; }
    QValueAxis *valueAxis() const { return values; }

    // Chosen before the series joins a chart.
    bool IsTransposed() const { return transposed; }
    void setIsTransposed(bool on);

protected:
    void bind() override;
    void paint() override;

private:
    void makeBars();
    void rebuild();
    void hideMarkers();

    QPointer<QAbstractBarSeries> bars;
    QPointer<QBarCategoryAxis> categories;
    QPointer<QValueAxis> values;
    QPointer<QChart> host;
    QList<QPointer<QAbstractAxis>> hiddenAxes;
    QList<QMetaObject::Connection> itemConnections;
    bool transposed = false;
};

} // namespace Quorvel
