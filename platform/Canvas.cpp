#include "Canvas.h"

#include <QPainter>
#include <QVariant>

#include <cmath>

namespace Quorvel {

Canvas::Canvas(QWidget *parent)
    : QWidget(parent)
{
}

void Canvas::setDeclaredWidth(double width)
{
    declaredWidth = width;
    applyDeclaredSize();
}

void Canvas::setDeclaredHeight(double height)
{
    declaredHeight = height;
    applyDeclaredSize();
}

void Canvas::applyDeclaredSize()
{
    setFixedSize(int(std::lround(declaredWidth)), int(std::lround(declaredHeight)));
}

void Canvas::setBackground(const QImage &image)
{
    background = image;
    update();
}

QMarginsF Canvas::margin(const QWidget *element)
{
    return element->property("canvasMargin").value<QMarginsF>();
}

void Canvas::setMargin(QWidget *element, const QMarginsF &margin)
{
    element->setProperty("canvasMargin", QVariant::fromValue(margin));
    element->move(int(std::floor(margin.left())), int(std::floor(margin.top())));
}

void Canvas::addChild(QWidget *child)
{
    child->setParent(this);
    setMargin(child, margin(child));
    child->adjustSize();
    child->show();
    child->raise();
    elements.append(child);
}

int Canvas::childCount() const
{
    int n = 0;
    for (const auto &e : elements)
        n += e ? 1 : 0;
    return n;
}

QWidget *Canvas::childAt(int index) const
{
    int n = 0;
    for (const auto &e : elements) {
        if (e && n++ == index)
            return e;
    }
    return nullptr;
}

void Canvas::clearChildren()
{
    const auto old = std::exchange(elements, {});
    for (const auto &e : old) {
        if (e) {
            e->hide();
            e->deleteLater();
        }
    }
}

QImage Canvas::render()
{
    // In physical pixels, as the screen shows it.
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QWidget::render(&image);
    return image;
}

void Canvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (background.isNull()) {
        painter.fillRect(rect(), palette().window());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, placeholder);
    } else
        painter.drawImage(rect(), background);
}

} // namespace Quorvel
