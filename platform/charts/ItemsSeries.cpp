#include "ItemsSeries.h"

#include "ObservableCollection.h"

#include <QAbstractSeries>
#include <QChart>
#include <QCursor>
#include <QToolTip>

namespace Quorvel {

void ItemsSeries::setItemsSource(ObservableCollectionBase *collection)
{
    source = collection;
    bind();
}

void ItemsSeries::setXBindingPath(const QString &path)
{
    xPath = path;
    bind();
}

void ItemsSeries::setYBindingPath(const QString &path)
{
    yPath = path;
    bind();
}

void ItemsSeries::setPalette(ChartColorPalette value)
{
    palette = value;
    paint();
}

void ItemsSeries::setColorModel(std::shared_ptr<ChartColorModel> model)
{
    colourModel = std::move(model);
    paint();
}

std::optional<QBrush> ItemsSeries::brushAt(int item) const
{
    if (palette != ChartColorPalette::Custom || !colourModel || colourModel->CustomBrushes().isEmpty() || item < 0)
        return std::nullopt;
    const QList<QBrush> &brushes = colourModel->CustomBrushes();
    return brushes.at(item % brushes.size());
}

void ItemsSeries::showTip(QAbstractSeries *drawn, const QString &text) const
{
    if (!tooltips)
        return;
    // The chart carries the text as its own tooltip too: the view answers the pointer's later
    // tooltip requests from its items, and would otherwise hide the tip again.
    if (QChart *chart = drawn->chart())
        chart->setToolTip(text);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), text);
}

} // namespace Quorvel
