#include "PieSeries3D.h"

#include "ChartTheme.h"

#include "ObservableCollection.h"
#include "SfChartBase.h"

#include <QChart>
#include <QLegend>
#include <QPieSlice>
#include <QVPieModelMapper>

namespace Quorvel {

PieSeries3D::PieSeries3D(QObject *parent)
    : ItemsSeries(parent)
    , pie(new QPieSeries)
    , mapper(new QVPieModelMapper(this))
{
    pie->setPieSize(0.62);
    mapper->setSeries(pie);
    connect(pie, &QPieSeries::added, this, &PieSeries3D::decorate);
    connect(pie, &QPieSeries::clicked, this, &PieSeries3D::sliceClicked);
    connect(pie, &QPieSeries::hovered, this, [this](QPieSlice *slice, bool inside) {
        showTip(pie, inside ? QStringLiteral("%1: %2").arg(slice->label()).arg(slice->value()) : QString());
    });
}

PieSeries3D::~PieSeries3D()
{
    // A chart owns the series it draws; one that never joined a chart, or has left it, is ours.
    if (pie && !pie->chart())
        delete pie.data();
}

void PieSeries3D::attached(SfChartBase *chart)
{
    QLegend *legend = chart->chart()->legend();
    legend->setAlignment(Qt::AlignRight);
    // Eight emotions still fit beside the pie on a small screen.
    QFont font = legend->font();
    font.setPointSizeF(8);
    legend->setFont(font);
}

void PieSeries3D::bind()
{
    ObservableCollectionBase *items = ItemsSource();
    if (!items || XBindingPath().isEmpty() || YBindingPath().isEmpty()) {
        mapper->setModel(nullptr);
        return;
    }
    mapper->setLabelsColumn(items->columnOf(XBindingPath()));
    mapper->setValuesColumn(items->columnOf(YBindingPath()));
    mapper->setFirstRow(0);
    mapper->setModel(items);
}

void PieSeries3D::decorate(const QList<QPieSlice *> &slices)
{
    for (QPieSlice *slice : slices) {
        slice->setLabelColor(ChartTheme::text);
        QFont font = slice->labelFont();
        font.setPointSizeF(8.5);
        slice->setLabelFont(font);
        slice->setLabelPosition(QPieSlice::LabelOutside);
        // A thin rim of the chart's background keeps neighbouring slices apart.
        slice->setBorderColor(ChartTheme::background);
        slice->setBorderWidth(1);
        slice->setExplodeDistanceFactor(0.12);
        // Empty slices all sit at one angle; their labels would pile up there.
        const auto showLabel = [slice] { slice->setLabelVisible(slice->value() > 0); };
        connect(slice, &QPieSlice::valueChanged, slice, showLabel);
        showLabel();
    }
    paint();
}

void PieSeries3D::paint()
{
    paintEach(pie->slices());
}

void PieSeries3D::sliceClicked(QPieSlice *slice)
{
    if (!explodeOnClick)
        return;
    const bool pullOut = !slice->isExploded();
    const QList<QPieSlice *> slices = pie->slices();
    for (QPieSlice *other : slices)
        other->setExploded(other == slice && pullOut);
}

} // namespace Quorvel
