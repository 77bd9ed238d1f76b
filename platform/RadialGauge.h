#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace Quorvel {

// A round gauge: an arc from Minimum to Maximum filled up to Value, the value written in its
// middle and its title below. A gauge whose value was never set shows a dash.
class RadialGauge : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(double Minimum READ Minimum WRITE setMinimum)
    Q_PROPERTY(double Maximum READ Maximum WRITE setMaximum)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString unit READ unit WRITE setUnit)
    Q_PROPERTY(QColor trailColour READ trailColour WRITE setTrailColour)
public:
    explicit RadialGauge(QWidget *parent = nullptr);

    double Value() const { return value; }
    void setValue(double v);
    bool hasValue() const { return valueSet; }
    double Minimum() const { return minimum; }
    void setMinimum(double v);
    double Maximum() const { return maximum; }
    void setMaximum(double v);
    QString title() const { return caption; }
    void setTitle(const QString &text);
    QString unit() const { return unitText; }
    void setUnit(const QString &text);
    QColor trailColour() const { return trail; }
    void setTrailColour(const QColor &colour);

    // What the gauge shows in its middle, also what a screen reader reads.
    QString valueText() const;

    QSize sizeHint() const override { return {220, 220}; }
    QSize minimumSizeHint() const override { return {140, 140}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void announce();

    double value = 0;
    bool valueSet = false;
    double minimum = 0;
    double maximum = 100;
    QString caption;
    QString unitText;
    QColor trail{0x2e, 0xc4, 0xb6};
};

} // namespace Quorvel
