/*
 * Shows either video in a child QVideoWidget or a still drawn by paintEvent(); turning to one
 * hides or drops the other. setSource() links the element with its MediaCapture, and the camera
 * device then supplies the picture.
 */
#include "CaptureElement.h"

#include "MediaCapture.h"

#include <QPainter>
#include <QVideoWidget>

namespace Quorvel {

CaptureElement::CaptureElement(QWidget *parent)
    : QWidget(parent)
{
}

MediaCapture *CaptureElement::Source() const
{
    return source;
}

void CaptureElement::setSource(MediaCapture *capture)
{
    if (source == capture)
        return;
    const QPointer<MediaCapture> previous = source;
    // Changed before either capture is told, so both already find the new Source().
    source = capture;
    if (previous)
        previous->previewElementLost(this);
    if (capture)
        capture->previewElementSet(this);
}

QVideoWidget *CaptureElement::videoOutput()
{
    if (!video) {
        video = new QVideoWidget(this);
        // No layout manages this child; resizeEvent() keeps it filling the element.
        video->setGeometry(rect());
    }
    shown = QImage();
    video->show();
    update();
    return video;
}

void CaptureElement::showStill(const QImage &still)
{
    if (video)
        video->hide();
    shown = still;
    update();
}

void CaptureElement::clearPreview()
{
    if (video)
        video->hide();
    shown = QImage();
    update();
}

void CaptureElement::paintEvent(QPaintEvent *)
{
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 1600x1200 still in an 800x800 element is fitted to 800x600 and drawn at (0, 100).
    const QSize fitted = shown.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, shown);
}

void CaptureElement::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (video)
        video->setGeometry(rect());
}

} // namespace Quorvel
