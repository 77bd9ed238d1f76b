/*
 * Shows a picture either as the label's own pixmap at full size or, when stretched, painted by
 * hand into a centred rectangle that fits the widget.
 */
#include "Image.h"

#include <QPainter>
#include <QPixmap>

namespace Quorvel {

void Image::setSource(const QImage &image, const QImage &premultiplied)
{
    source = image;
    if (uniform) {
        // Painted scaled; the label keeps its text for when there is no picture.
        update();
        return;
    }
    // The caller's conversion is used only when its format and size fit the picture; the default
    // null image fails this test.
    const bool converted = premultiplied.format() == QImage::Format_ARGB32_Premultiplied && premultiplied.size() == image.size();
    setPixmap(QPixmap::fromImage(converted ? premultiplied : image));
    adjustSize();
}

void Image::setStretchUniform(bool value)
{
    uniform = value;
    update();
}

void Image::paintEvent(QPaintEvent *event)
{
    if (!uniform || source.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 400 by 200 picture in a 100 by 100 area becomes 100 by 50.
    const QSize fitted = source.size().scaled(contentsRect().size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), fitted);
    target.moveCenter(contentsRect().center());
    painter.drawImage(target, source);
}

} // namespace Quorvel
