/*
 * Keeps a QCategoryAxis in step with a numeric range, an interval and an optional list of custom
 * labels. Changes to the range, the interval or the custom list are stored and then pushed to Qt
 * by relabel(), which rebuilds the whole label set. Range and interval changes are signalled only
 * once a chart has claimed the axis through attachTo().
 */
#include "NumericalAxis.h"

#include <QCategoryAxis>
#include <QLocale>
#include <QSet>

#include <cmath>

namespace Quorvel {

void showCategoryLabels(QCategoryAxis *axis, const QList<ChartAxisLabel> &labels)
{
    for (const QString &label : axis->categoriesLabels())
        axis->remove(label);
    // Three labels reading "5" become "5", "5" with one zero-width space and "5" with two.
    QSet<QString> used;
    for (const ChartAxisLabel &label : labels) {
        QString text = label.LabelContent;
        while (used.contains(text))
            text += QChar(0x200B);
        used.insert(text);
        // Qt ignores a category that does not end above the previous one, hence the rising order
        // callers must keep.
        axis->append(text, label.Position);
    }
}

NumericalAxis::NumericalAxis(QObject *parent)
    : QObject(parent)
    , axis(new QCategoryAxis)
{
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setGridLineVisible(true);
    relabel();
}

NumericalAxis::~NumericalAxis()
{
    // A chart owns the axes it shows.
    if (axis && !attached)
        delete axis.data();
}

void NumericalAxis::setRange(double min, double max)
{
    if (min == minimum && max == maximum)
        return;
    minimum = min;
    maximum = max;
    relabel();
    if (attached)
        emit ActualRangeChanged(this);
}

void NumericalAxis::setInterval(double step)
{
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(step > 0) || step == interval)
        return;
    interval = step;
    relabel();
    if (attached)
        emit ActualRangeChanged(this);
}

void NumericalAxis::setTitle(const QString &text)
{
    axis->setTitleText(text);
}

std::optional<QList<ChartAxisLabel>> NumericalAxis::VisibleLabels() const
{
    if (hasOverride)
        return visibleOverride;
    if (!attached)
        return std::nullopt;
    QList<ChartAxisLabel> labels;
    // A bound on the count keeps a tiny interval from listing without end.
    for (int i = 0; i < 1000; ++i) {
        const double value = minimum + i * interval;
        // The slack saves the last label from rounding: from 0 to 0.3 by 0.1, the fourth value is
        // 0.30000000000000004, which a bare comparison would drop.
        if (value > maximum + interval * 1e-9)
            break;
        labels.append({value, QLocale().toString(value, 'g', 6)});
    }
    return labels;
}

void NumericalAxis::setVisibleLabelsOverride(std::optional<QList<ChartAxisLabel>> labels)
{
    // Nothing is redrawn here; the drawn labels take up the override at the next relabel().
    hasOverride = true;
    visibleOverride = std::move(labels);
}

void NumericalAxis::clearCustomLabels()
{
    custom.clear();
    relabel();
}

void NumericalAxis::appendCustomLabel(const ChartAxisLabel &label)
{
    custom.append(label);
    relabel();
}

void NumericalAxis::attachTo(SfChart *)
{
    // The range becomes actual when the chart lays the axis out.
    attached = true;
    relabel();
}

void NumericalAxis::relabel()
{
    if (!axis)
        return;
    axis->setStartValue(minimum);
    axis->setRange(minimum, maximum);
    QList<ChartAxisLabel> shown = custom;
    if (shown.isEmpty()) {
        // VisibleLabels() gives nothing while detached, so the flag is raised for this one call to
        // have labels ready before a chart takes the axis.
        const bool wasAttached = attached;
        attached = true;
        shown = VisibleLabels().value_or(QList<ChartAxisLabel>());
        attached = wasAttached;
    }
    showCategoryLabels(axis, shown);
}

} // namespace Quorvel
