#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class QVideoWidget;

namespace Quorvel {

class MediaCapture;

// Shows the live preview of a capture object: a camera's video, or a still from a camera that
// delivers stills.
class CaptureElement : public QWidget
{
    Q_OBJECT
public:
    explicit CaptureElement(QWidget *parent = nullptr);

    MediaCapture *Source() const;
    // A capture that loses the element stops feeding it.
    void setSource(MediaCapture *capture);

    // For cameras: the video output filling the element, made on first use.
    QVideoWidget *videoOutput();
    void showStill(const QImage &still);
    void clearPreview();
    // The still on show; null while none is.
    QImage still() const { return shown; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<MediaCapture> source;
    QVideoWidget *video = nullptr;
    QImage shown;
};

} // namespace Quorvel
