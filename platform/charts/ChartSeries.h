#pragma once

#include <QObject>

#include <any>

class QAbstractSeries;

namespace Quorvel {

class SfChartBase;

// A series of a chart: what the chart kit's series have in common.
class ChartSeries : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The Qt Charts series that draws it.
    virtual QAbstractSeries *qtSeries() const = 0;
    // Called when the series joins a chart, to attach its axes.
    virtual void attached(SfChartBase *chart) { (void)chart; }

    // The object the series' bindings start from (the page's view model for the line chart).
    const std::any &DataContext() const { return context; }
    void setDataContext(std::any value) { context = std::move(value); }

private:
    std::any context;
};

} // namespace Quorvel
