/*
 * Draws a dial from stored values and offers the same reading to assistive tools. The setters
 * store and schedule a repaint; those for the value and the title also send an accessibility
 * event. The first gauge built installs the factory that makes the accessible object, which reads
 * the gauge on each query instead of keeping a copy. valueText supplies both the text in the dial
 * and the spoken value, so the two agree.
 */
#include "RadialGauge.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Quorvel {

namespace {

// Screen readers read the gauge as its title and the value it shows.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit GaugeAccessible(RadialGauge *gauge)
        : QAccessibleWidget(gauge, QAccessible::Indicator)
    {
    }
    RadialGauge *gauge() const { return static_cast<RadialGauge *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return gauge()->title().isEmpty() ? gauge()->valueText() : gauge()->title() + QStringLiteral(": ") + gauge()->valueText();
        if (t == QAccessible::Value)
            return gauge()->valueText();
        return QAccessibleWidget::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast adjusts the pointer to the value interface's base subobject; the void pointer
        // returned here must point at exactly that.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    // An invalid QVariant tells a gauge that was never set from one set to 0.
    QVariant currentValue() const override { return gauge()->hasValue() ? QVariant(gauge()->Value()) : QVariant(); }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return gauge()->Maximum(); }
    QVariant minimumValue() const override { return gauge()->Minimum(); }
    QVariant minimumStepSize() const override { return 0; }
};

QAccessibleInterface *gaugeFactory(const QString &className, QObject *object)
{
    // The name must include the namespace, as the meta object reports it. Null leaves objects of
    // other classes to other factories.
    if (className == QLatin1String("Quorvel::RadialGauge") && object && object->isWidgetType())
        return new GaugeAccessible(static_cast<RadialGauge *>(object));
    return nullptr;
}

} // namespace

RadialGauge::RadialGauge(QWidget *parent)
    : QWidget(parent)
{
    // The initialiser of a local static runs once, so later gauges do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(gaugeFactory);
        return true;
    }();
    (void)installed;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RadialGauge::setValue(double v)
{
    value = v;
    valueSet = true;
    update();
    announce();
}

void RadialGauge::setMinimum(double v)
{
    minimum = v;
    update();
}

void RadialGauge::setMaximum(double v)
{
    maximum = v;
    update();
}

void RadialGauge::setTitle(const QString &text)
{
    caption = text;
    update();
    announce();
}

void RadialGauge::setUnit(const QString &text)
{
    unitText = text;
    update();
}

void RadialGauge::setTrailColour(const QColor &colour)
{
    trail = colour;
    update();
}

QString RadialGauge::valueText() const
{
    if (!valueSet)
        return QStringLiteral("–");
    return QLocale().toString(value, 'f', 1) + unitText;
}

void RadialGauge::announce()
{
    QAccessibleValueChangeEvent event(this, valueSet ? QVariant(value) : QVariant());
    QAccessible::updateAccessibility(&event);
}

void RadialGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const int titleHeight = caption.isEmpty() ? 0 : fontMetrics().height() + 8;
    // The title's height comes off first, then 8 pixels for a margin of 4 on either side. A 220 by
    // 220 gauge without a title gets a 212-pixel dial at (4, 4).
    const qreal side = std::max(0, std::min(width(), height() - titleHeight)) - 8.0;
    if (side <= 0)
        return;
    const QRectF dial((width() - side) / 2.0, 4, side, side);
    const qreal thickness = std::max(6.0, side / 11.0);
    // The pen is centred on its path, so half its thickness is taken off each side to keep the
    // stroke inside the dial.
    const QRectF arc = dial.adjusted(thickness / 2, thickness / 2, -thickness / 2, -thickness / 2);

    // A 270-degree dial opening at the bottom.
    constexpr double start = 225.0;
    // Qt measures angles anticlockwise from three o'clock, so 225 is the lower left and the
    // negative sweep runs clockwise to the lower right. drawArc takes sixteenths of a degree,
    // hence the factor of 16.
    constexpr double sweep = -270.0;
    QPen track(QColor(0x2f, 0x37, 0x47), thickness, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(track);
    painter.drawArc(arc, int(start * 16), int(sweep * 16));

    // An empty range would divide by zero, and a value that is not finite has no place on the
    // dial; in such cases only the track is drawn.
    if (valueSet && maximum > minimum && std::isfinite(value)) {
        const double share = std::clamp((value - minimum) / (maximum - minimum), 0.0, 1.0);
        QPen fill(trail, thickness, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(fill);
        // Value 25 in a range of 0 to 100 gives a share of 0.25 and a sweep of -67.5 degrees,
        // passed as -1080.
        painter.drawArc(arc, int(start * 16), int(sweep * share * 16));
    }

    QFont big = font();
    big.setPointSizeF(std::max(9.0, side / 9.0));
    big.setBold(true);
    painter.setFont(big);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(dial, Qt::AlignCenter, valueText());

    if (!caption.isEmpty()) {
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(QRectF(0, dial.bottom() + 4, width(), titleHeight), Qt::AlignHCenter | Qt::AlignTop, caption);
    }
}

} // namespace Quorvel
