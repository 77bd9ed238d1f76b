/*
 * Declares a widget that holds one colour, grey until set, and paints itself with it; the colour
 * is also a Qt property.
 */
#pragma once

#include <QColor>
#include <QWidget>

namespace Quorvel {

// A filled rectangle.
class Rectangle : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor fill READ fill WRITE setFill)
public:
    using QWidget::QWidget;

    QColor fill() const { return fillColour; }
    void setFill(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor fillColour = Qt::gray;
};

} // namespace Quorvel
