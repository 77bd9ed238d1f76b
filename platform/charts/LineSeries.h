#pragma once

#include "ItemsSeries.h"

#include <QColor>
#include <QLineSeries>
#include <QPointer>
#include <QVXYModelMapper>

#include "ObservableCollection.h"
#include "RenderedRows.h"

class QAbstractItemModel;

namespace Quorvel {

class ObservableCollectionBase;

// A line through the items of an observable collection: x from the XBindingPath property (the
// item's position when it is empty), y from the YBindingPath property. It follows the items, so
// one appended item is one new point, drawn on the next turn of the event loop.
class LineSeries : public ItemsSeries
{
    Q_OBJECT
public:
    explicit LineSeries(QObject *parent = nullptr);
    ~LineSeries() override;

    QAbstractSeries *qtSeries() const override { return line; }
    void attached(SfChartBase *chart) override;
    QLineSeries *lineSeries() const { return line; }
    // Draws the items appended so far now rather than on the next turn.
    void catchUp() { rendered->catchUp(); }

    void setLabel(const QString &text);
    void setColour(const QColor &colour);

    // The x value of the point nearest to a position in the chart's own pixels, or NaN when
    // the series has no point in the visible range.
    double FindNearestChartPoint(const QPointF &position) const;
    // Distance in pixels from the position to the nearest point, infinite without one.
    double distanceTo(const QPointF &position) const;

    // Raised by the chart when the pointer is released on this series; the position is in
    // the chart's own pixels.
    void raisePointerReleased(const QPointF &position) { emit PointerReleased(this, position); }

signals:
    void PointerReleased(Quorvel::LineSeries *sender, QPointF position);

protected:
    void bind() override;
    // One line, one colour: the palette does not apply.
    void paint() override {}

private:
    int nearestIndex(const QPointF &position) const;

    QPointer<QLineSeries> line;
    RenderedRows *rendered;
    QVXYModelMapper *mapper;
};

} // namespace Quorvel
