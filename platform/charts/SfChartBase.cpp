/*
 * Gives the charts their common look and keeps the list of series wrappers in step with the Qt
 * chart that draws them. Adding or clearing series ends in seriesChanged(), which subclasses can
 * use to refit themselves.
 */
#include "SfChartBase.h"

#include "ChartSeries.h"
#include "ChartTheme.h"

#include <QAbstractSeries>
#include <QAccessible>
#include <QChart>

namespace Quorvel {

SfChartBase::SfChartBase(QWidget *parent)
    : QChartView(parent)
{
    QChart *c = chart();
    c->setTheme(QChart::ChartThemeDark);
    c->setBackgroundBrush(ChartTheme::background);
    c->setBackgroundRoundness(10);
    c->setPlotAreaBackgroundVisible(false);
    c->setAnimationOptions(QChart::NoAnimation);
    c->setTitleBrush(ChartTheme::text);
    QFont title = c->titleFont();
    title.setPointSizeF(12);
    title.setBold(true);
    c->setTitleFont(title);
    c->legend()->setLabelColor(ChartTheme::text);
    c->legend()->setAlignment(Qt::AlignBottom);
    c->setMargins(QMargins(8, 8, 8, 8));
    setRenderHint(QPainter::Antialiasing);
    setBackgroundBrush(ChartTheme::background);
    setFrameShape(QFrame::NoFrame);
    setMinimumSize(160, 140);
}

SfChartBase::~SfChartBase()
{
    // The Qt chart deletes the drawn series itself; ours only wrap them.
    series.clear();
}

void SfChartBase::setSummary(const QString &text)
{
    // Setting the same text again must not make a screen reader repeat it.
    if (accessibleDescription() == text)
        return;
    setAccessibleDescription(text);
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

// The signal comes last, so its receivers find the series both listed and in the Qt chart.
// attached() likewise runs once the Qt series has its chart.
void SfChartBase::addSeries(ChartSeries *item)
{
    item->setParent(this);
    series.append(item);
    chart()->addSeries(item->qtSeries());
    item->attached(this);
    emit seriesChanged();
}

void SfChartBase::clearSeries()
{
    // The list is emptied first, so it never holds a deleted series. removeSeries() hands the Qt
    // series back, leaving its wrapper to dispose of it.
    const QList<ChartSeries *> old = std::exchange(series, {});
    for (ChartSeries *item : old) {
        chart()->removeSeries(item->qtSeries());
        delete item;
    }
    emit seriesChanged();
}

QString SfChartBase::header() const
{
    return chart()->title();
}

void SfChartBase::setHeader(const QString &value)
{
    chart()->setTitle(value);
}

} // namespace Quorvel
