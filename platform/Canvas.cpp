#include "Canvas.h"

#include <QChildEvent>
#include <QPainter>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quorvel {

namespace {
// Widget coordinates are ints and Qt keeps sizes within QWIDGETSIZE_MAX: nothing further out
// can be shown, and converting it would overflow.
double widgetRange(double value, double lowest)
{
    return std::isnan(value) ? 0 : std::clamp(value, lowest, double(QWIDGETSIZE_MAX));
}
} // namespace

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
    setFixedSize(int(std::lround(widgetRange(declaredWidth, 0))), int(std::lround(widgetRange(declaredHeight, 0))));
}

void Canvas::setBackground(const QImage &image, const QImage &prepainted)
{
    background = image;
    paintedBackground = prepainted;
    stale = true;
    update();
}

QImage Canvas::paintedOver(const QImage &picture, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.drawImage(image.rect(), picture);
    return image;
}

void Canvas::setPlaceholderText(const QString &text)
{
    placeholder = text;
    stale = true;
    update();
}

QMarginsF Canvas::margin(const QWidget *element)
{
    return element->property("canvasMargin").value<QMarginsF>();
}

void Canvas::setMargin(QWidget *element, const QMarginsF &margin)
{
    element->setProperty("canvasMargin", QVariant::fromValue(margin));
    const double limit = -double(QWIDGETSIZE_MAX);
    element->move(int(std::floor(widgetRange(margin.left(), limit))), int(std::floor(widgetRange(margin.top(), limit))));
}

void Canvas::addChild(QWidget *child)
{
    child->setParent(this);
    setMargin(child, margin(child));
    child->adjustSize();
    child->show();
    child->raise();
    child->installEventFilter(this);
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
    stale = true;
}

QImage Canvas::render()
{
    // Polishing can change the palette and font: before anything is painted.
    ensurePolished();
    // Children in stacking order, the bottom one first, as a render of the whole canvas paints them.
    QList<QWidget *> stack;
    for (QObject *child : children()) {
        if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isWindow())
            stack << widget;
    }
    // In physical pixels, as the screen shows it.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (stale || composed.size() != pixels || composed.devicePixelRatio() != ratio || !stillAsPainted(stack)) {
        stale = false;
        // An opaque picture at one pixel per unit is painted on in an opaque format, which
        // blends without alpha. Anything else is blended as a render into 32-bit ARGB does it,
        // over black: at other ratios the opaque format gives a few pixels another value.
        const bool opaque = ratio == 1 && !background.isNull() && !background.hasAlphaChannel();
        if (opaque && paintedBackground.size() == pixels) {
            // Taken, not copied: only the first full render uses it, a later one paints anew.
            composed = std::exchange(paintedBackground, {});
        } else {
            composed = QImage(pixels, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
            composed.setDevicePixelRatio(ratio);
            if (!opaque)
                composed.fill(Qt::black);
            QPainter painter(&composed);
            // As a render of the whole canvas draws it: the window colour, then the picture. An
            // opaque picture stretched over the whole canvas leaves nothing of the colour to see.
            if (!opaque) {
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.fillRect(rect(), palette().brush(QPalette::Window));
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            }
            paintBackground(painter);
        }
        painted.clear();
    }
    for (qsizetype i = painted.size(); i < stack.size(); ++i) {
        QWidget *child = stack[i];
        if (!child->isHidden())
            child->render(&composed, child->pos(), QRegion(), QWidget::DrawChildren);
        painted.append({child, child->geometry(), child->isHidden()});
    }
    return composed.format() == QImage::Format_RGB32 ? composed : composed.convertToFormat(QImage::Format_RGB32);
}

// The last render holds every painted child unchanged in place, below any child added since.
bool Canvas::stillAsPainted(const QList<QWidget *> &stack) const
{
    if (stack.size() < painted.size())
        return false;
    for (qsizetype i = 0; i < painted.size(); ++i) {
        const Painted &p = painted[i];
        if (p.element != stack[i] || p.geometry != stack[i]->geometry() || p.hidden != stack[i]->isHidden())
            return false;
    }
    return true;
}

void Canvas::changeEvent(QEvent *event)
{
    // The window colour and the placeholder's look come from these.
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        stale = true;
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void Canvas::childEvent(QChildEvent *event)
{
    if (event->removed())
        stale = true;
    QWidget::childEvent(event);
}

bool Canvas::eventFilter(QObject *watched, QEvent *event)
{
    // A painted child raised or lowered changes what lies over what.
    if (event->type() == QEvent::ZOrderChange) {
        const bool wasPainted = std::any_of(painted.cbegin(), painted.cend(), [&](const Painted &p) { return p.element == watched; });
        if (wasPainted)
            stale = true;
    }
    return QWidget::eventFilter(watched, event);
}

void Canvas::paintBackground(QPainter &painter)
{
    if (background.isNull()) {
        painter.fillRect(rect(), palette().window());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, placeholder);
    } else
        painter.drawImage(rect(), background);
}

void Canvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
}

} // namespace Quorvel
