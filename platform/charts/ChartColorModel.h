#pragma once

#include <QBrush>
#include <QList>

namespace Quorvel {

// Which colours a series paints its items with: the chart theme's own, or a colour model's.
enum class ChartColorPalette { Metro, Custom };

// The brushes of a custom palette, in item order.
class ChartColorModel
{
public:
    QList<QBrush> &CustomBrushes() { return brushes; }
    const QList<QBrush> &CustomBrushes() const { return brushes; }

private:
    QList<QBrush> brushes;
};

} // namespace Quorvel
