#pragma once

#include <QColor>
#include <QWidget>

namespace Quorvel {

struct CornerRadius
{
    double TopLeft = 0;
    double TopRight = 0;
    double BottomRight = 0;
    double BottomLeft = 0;

    friend bool operator==(const CornerRadius &, const CornerRadius &) = default;
};

// A filled box with its own radius for each corner and an exact (fractional) width.
class Border : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor background READ background WRITE setBackground)
    Q_PROPERTY(double uniformRadius READ uniformRadius WRITE setUniformRadius)
public:
    using QWidget::QWidget;

    QColor background() const { return backgroundColour; }
    void setBackground(const QColor &colour);

    CornerRadius cornerRadius() const { return radius; }
    void setCornerRadius(const CornerRadius &value);

    double uniformRadius() const { return radius.TopLeft; }
    void setUniformRadius(double r) { setCornerRadius({r, r, r, r}); }

    // The width as set; the laid-out width is that rounded to whole pixels.
    double Width() const { return declaredWidth; }
    void setWidth(double width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor backgroundColour = Qt::transparent;
    CornerRadius radius;
    double declaredWidth = -1;
};

} // namespace Quorvel
