#pragma once

#include "ItemsSeries.h"

#include <QPieSeries>
#include <QPointer>

class QPieSlice;
class QVPieModelMapper;

namespace Quorvel {

// A pie over the items of an observable collection: one slice per item, labelled by the
// XBindingPath property and sized by the YBindingPath property. It follows the items.
class PieSeries3D : public ItemsSeries
{
    Q_OBJECT
public:
    explicit PieSeries3D(QObject *parent = nullptr);
    ~PieSeries3D() override;

    QAbstractSeries *qtSeries() const override { return pie; }
    QPieSeries *pieSeries() const { return pie; }
    // Its legend lists the slices in a column beside the pie, where long labels fit.
    void attached(SfChartBase *chart) override;

    // A click pulls its slice out of the pie, and a second click puts it back.
    bool ExplodeOnMouseClick() const { return explodeOnClick; }
    void setExplodeOnMouseClick(bool on) { explodeOnClick = on; }

protected:
    void bind() override;
    void paint() override;

private:
    void decorate(const QList<QPieSlice *> &slices);
    void sliceClicked(QPieSlice *slice);

    QPointer<QPieSeries> pie;
    QVPieModelMapper *mapper;
    bool explodeOnClick = false;
};

} // namespace Quorvel
