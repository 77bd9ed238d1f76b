/*
 * Turns an image with alpha into a palette GIF with one-bit transparency. Pixels with alpha of 128
 * or more are blended over the edge colour into a 24-bit bitmap, which is then reduced to at most
 * 255 colours. The remaining pixels are pointed at the spare last entry, which is marked
 * transparent before saving. A failing step sets the error text and returns false.
 */
#include "GifWriter.h"

#include <FreeImage.h>
#include <QFile>
#include <QImage>
#include <memory>

namespace Quorvel {

namespace {

struct Unload {
    void operator()(FIBITMAP *bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, Unload>;

constexpr int transparentIndex = 255;

// Adding 127 rounds to nearest: channel 200 at alpha 200 over 0 gives 40127 / 255 = 157, where
// plain division gives 156.
BYTE blend(int channel, int alpha, int under)
{
    return BYTE((channel * alpha + under * (255 - alpha) + 127) / 255);
}

} // namespace

// `error` must not be null; it is written only on failure.
bool GifWriter::write(const QImage &image, const QColor &edge, const QString &path, QString *error)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    const auto opaque = [&](int x, int y) { return qAlpha(argb.pixel(x, y)) >= 128; };

    Bitmap rgb(FreeImage_Allocate(w, h, 24));
    if (!rgb) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    for (int y = 0; y < h; ++y) {
        // FreeImage rows run bottom-up.
        BYTE *line = FreeImage_GetScanLine(rgb.get(), h - 1 - y);
        for (int x = 0; x < w; ++x, line += 3) {
            const QRgb c = argb.pixel(x, y);
            const int a = opaque(x, y) ? qAlpha(c) : 0;
            line[FI_RGBA_RED] = blend(qRed(c), a, edge.red());
            line[FI_RGBA_GREEN] = blend(qGreen(c), a, edge.green());
            line[FI_RGBA_BLUE] = blend(qBlue(c), a, edge.blue());
        }
    }

    // 255 colours for the picture, the last entry for the background.
    Bitmap indexed(FreeImage_ColorQuantizeEx(rgb.get(), FIQ_WUQUANT, transparentIndex, 0, nullptr));
    if (!indexed) {
        *error = QStringLiteral("colour quantisation failed");
        return false;
    }
    // Must follow quantisation, which assigns the indices. It used only 0 to 254, so no opaque
    // pixel shares index 255.
    for (int y = 0; y < h; ++y) {
        BYTE *line = FreeImage_GetScanLine(indexed.get(), h - 1 - y);
        for (int x = 0; x < w; ++x)
            if (!opaque(x, y))
                line[x] = transparentIndex;
    }
    RGBQUAD *palette = FreeImage_GetPalette(indexed.get());
    palette[transparentIndex] = {BYTE(edge.blue()), BYTE(edge.green()), BYTE(edge.red()), 0};
    FreeImage_SetTransparentIndex(indexed.get(), transparentIndex);

    if (!FreeImage_Save(FIF_GIF, indexed.get(), QFile::encodeName(path).constData())) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace Quorvel
