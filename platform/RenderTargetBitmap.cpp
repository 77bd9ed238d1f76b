#include "RenderTargetBitmap.h"

#include <QWidget>

#include <stdexcept>

namespace Quorvel {

QCoro::Task<> RenderTargetBitmap::RenderAsync(QWidget *element)
{
    if (!element)
        throw std::invalid_argument("There is no element to render");
    // grab() paints at the widget's device pixel ratio, so the picture has the screen's pixels.
    pixels = element->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (pixels.isNull())
        throw std::runtime_error("The element has no area to render");
    co_return;
}

QCoro::Task<QImage> RenderTargetBitmap::GetPixelsAsync() const
{
    co_return pixels;
}

} // namespace Quorvel
