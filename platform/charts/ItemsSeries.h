#pragma once

#include "ChartColorModel.h"
#include "ChartSeries.h"

#include <QPointer>

#include <memory>
#include <optional>

class QAbstractSeries;

namespace Quorvel {

class ObservableCollectionBase;

// A series drawn from the items of an observable collection, read through binding paths,
// painted item by item from its palette, with tooltips on request.
class ItemsSeries : public ChartSeries
{
    Q_OBJECT
public:
    using ChartSeries::ChartSeries;

    ObservableCollectionBase *ItemsSource() const { return source; }
    void setItemsSource(ObservableCollectionBase *collection);
    QString XBindingPath() const { return xPath; }
    void setXBindingPath(const QString &path);
    QString YBindingPath() const { return yPath; }
    void setYBindingPath(const QString &path);

    // Hovering an item shows its label and value.
    bool ShowTooltip() const { return tooltips; }
    void setShowTooltip(bool on) { tooltips = on; }

    ChartColorPalette Palette() const { return palette; }
    void setPalette(ChartColorPalette value);
    const std::shared_ptr<ChartColorModel> &ColorModel() const { return colourModel; }
    void setColorModel(std::shared_ptr<ChartColorModel> model);

protected:
    // Called when the items or a binding path change.
    virtual void bind() = 0;
    // Called when the palette changes; paints each item with brushAt.
    virtual void paint() = 0;

    // The brush of the i-th item when the palette gives one. Items past the last brush start
    // again at the first, as a palette repeats.
    std::optional<QBrush> brushAt(int item) const;
    // Paints the drawn items (slices, bar sets) in item order.
    template<class Drawn>
    void paintEach(const QList<Drawn *> &drawn) const
    {
        for (int i = 0; i < drawn.size(); ++i) {
            if (const auto brush = brushAt(i))
                drawn[i]->setBrush(*brush);
        }
    }
    // Shows the hovered item's tip, or hides it (empty text).
    void showTip(QAbstractSeries *drawn, const QString &text) const;

private:
    QPointer<ObservableCollectionBase> source;
    QString xPath;
    QString yPath;
    bool tooltips = false;
    ChartColorPalette palette = ChartColorPalette::Metro;
    std::shared_ptr<ChartColorModel> colourModel;
};

} // namespace Quorvel
