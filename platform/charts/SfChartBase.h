#pragma once

#include <QChartView>
#include <QList>

namespace Quorvel {

class ChartSeries;

// A chart view holding series; the 2D and 3D charts share it. The chart owns its series.
class SfChartBase : public QChartView
{
    Q_OBJECT
    Q_PROPERTY(QString header READ header WRITE setHeader)
public:
    explicit SfChartBase(QWidget *parent = nullptr);
    ~SfChartBase() override;

    // The chart's series in order.
    const QList<ChartSeries *> &Series() const { return series; }
    void addSeries(ChartSeries *item);
    // Removes and deletes every series.
    void clearSeries();

    QString header() const;
    void setHeader(const QString &text);

    // What the chart shows, in words, for screen readers: its accessible description, with
    // each change announced.
    void setSummary(const QString &text);

signals:
    void seriesChanged();

protected:
    QList<ChartSeries *> series;
};

} // namespace Quorvel
