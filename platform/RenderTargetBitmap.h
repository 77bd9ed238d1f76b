#pragma once

#include <QCoro/QCoroTask>
#include <QImage>

class QWidget;

namespace Quorvel {

// Renders a widget into pixels: QImage::Format_ARGB32 (the bytes blue, green, red, alpha on
// little-endian), in physical pixels as the screen shows it.
class RenderTargetBitmap
{
public:
    // Renders the element alone, at its own size. The rendering is done within this call, so
    // the pixels show the element as it is when the call is made.
    QCoro::Task<> RenderAsync(QWidget *element);
    QCoro::Task<QImage> GetPixelsAsync() const;

    int PixelWidth() const { return pixels.width(); }
    int PixelHeight() const { return pixels.height(); }

private:
    QImage pixels;
};

} // namespace Quorvel
