#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <QCategoryAxis>

namespace Quorvel {

class SfChart;

// One label of an axis: the value it stands at and what it says.
struct ChartAxisLabel
{
    double Position = 0;
    QString LabelContent;
};

// Replaces a Qt category axis's labels by these, in rising order of position. Qt wants every
// label text once, so equal texts are told apart by invisible spaces.
void showCategoryLabels(QCategoryAxis *axis, const QList<ChartAxisLabel> &labels);

// A value axis whose labels can be replaced. It shows a label at every Interval from Minimum
// to Maximum (its VisibleLabels, absent until the axis belongs to a chart); CustomLabels, when
// there are any, are shown in their place. Every change of the actual range raises
// ActualRangeChanged.
class NumericalAxis : public QObject
{
    Q_OBJECT
public:
    explicit NumericalAxis(QObject *parent = nullptr);
    ~NumericalAxis() override;

    double Minimum() const { return minimum; }
    double Maximum() const { return maximum; }
    double Interval() const { return interval; }
    void setRange(double min, double max);
    void setInterval(double step);
    void setTitle(const QString &text);

    std::optional<QList<ChartAxisLabel>> VisibleLabels() const;
    // Tests stand in for the chart kit's layout with a list of their own (or none).
    void setVisibleLabelsOverride(std::optional<QList<ChartAxisLabel>> labels);
    void clearVisibleLabelsOverride() { visibleOverride.reset(); hasOverride = false; }

    const QList<ChartAxisLabel> &CustomLabels() const { return custom; }
    void clearCustomLabels();
    void appendCustomLabel(const ChartAxisLabel &label);

    QCategoryAxis *qtAxis() const { return axis; }
    // Called by the chart that shows the axis.
    void attachTo(SfChart *chart);
    bool isAttached() const { return attached; }

    // Raises ActualRangeChanged as the chart kit does after a layout.
    void raiseActualRangeChanged() { emit ActualRangeChanged(this); }

signals:
    void ActualRangeChanged(Quorvel::NumericalAxis *sender);

private:
    void relabel();

    QPointer<QCategoryAxis> axis;
    double minimum = 0;
    double maximum = 10;
    double interval = 1;
    bool attached = false;
    bool hasOverride = false;
    std::optional<QList<ChartAxisLabel>> visibleOverride;
    QList<ChartAxisLabel> custom;
};

} // namespace Quorvel
