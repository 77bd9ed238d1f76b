/*
 * Encodes a QImage into the bytes of a picture file, either returned or written to a device. JPEG
 * and JPEG XR go to their own writers; the other formats are copied into a 24-bit FreeImage
 * bitmap, reduced to a palette for GIF, and saved to memory. Failures found here are thrown as
 * std::runtime_error, with FreeImage's last message for the thread added when there is one.
 */
#include "BitmapEncoder.h"

#include "JpegWriter.h"
#include "JxrWriter.h"

#include <FreeImage.h>

#include <QIODevice>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace Quorvel {

namespace {

// FreeImage reports its errors through one callback; keep the last one for the exception.
thread_local std::string lastFreeImageMessage;

void ensureInitialised()
{
    // A static local is initialised once even when several threads arrive together, so FreeImage
    // is set up a single time.
    static const bool initialised = [] {
        FreeImage_Initialise(FALSE);
        FreeImage_SetOutputMessage([](FREE_IMAGE_FORMAT, const char *message) {
            lastFreeImageMessage = message ? message : "";
        });
        return true;
    }();
    (void)initialised;
}

[[noreturn]] void fail(const char *what)
{
    std::string message = std::string("Could not encode the picture: ") + what;
    if (!lastFreeImageMessage.empty())
        message += " (" + lastFreeImageMessage + ")";
    throw std::runtime_error(message);
}

struct BitmapDeleter
{
    void operator()(FIBITMAP *dib) const { FreeImage_Unload(dib); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

struct MemoryDeleter
{
    void operator()(FIMEMORY *memory) const { FreeImage_CloseMemory(memory); }
};

FREE_IMAGE_FORMAT formatOf(BitmapEncoder::EncoderId id)
{
    switch (id) {
    case BitmapEncoder::EncoderId::Bmp: return FIF_BMP;
    case BitmapEncoder::EncoderId::Gif: return FIF_GIF;
    case BitmapEncoder::EncoderId::Png: return FIF_PNG;
    case BitmapEncoder::EncoderId::Tiff: return FIF_TIFF;
    // encode() sends these two elsewhere before asking for a format; reaching here with them
    // throws.
    case BitmapEncoder::EncoderId::Jpeg:
    case BitmapEncoder::EncoderId::JpegXR:
        break;
    }
    fail("not a FreeImage format");
}

// The colour bytes as they are, alpha dropped (not blended): FreeImage rows run bottom-up.
Bitmap opaqueBitmap(const QImage &pixels)
{
    // Format_ARGB32 is not premultiplied, so dropping alpha leaves the full colour: a
    // half-transparent pure red comes out as pure red.
    const QImage bgra = pixels.format() == QImage::Format_ARGB32 ? pixels : pixels.convertToFormat(QImage::Format_ARGB32);
    Bitmap dib(FreeImage_Allocate(bgra.width(), bgra.height(), 24));
    if (!dib)
        fail("no memory for the bitmap");
    const int width = bgra.width();
    const int height = bgra.height();
    for (int y = 0; y < height; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(bgra.constScanLine(y));
        BYTE *out = FreeImage_GetScanLine(dib.get(), height - 1 - y);
        for (int x = 0; x < width; ++x, out += 3) {
            // FreeImage's channel order depends on the platform, so its index constants are used
            // rather than fixed offsets.
            out[FI_RGBA_RED] = BYTE(qRed(in[x]));
            out[FI_RGBA_GREEN] = BYTE(qGreen(in[x]));
            out[FI_RGBA_BLUE] = BYTE(qBlue(in[x]));
        }
    }
    // An inch is 0.0254 m; 96 dots per inch, for example, would be 3779.5 per metre, rounded to
    // 3780.
    const unsigned dotsPerMetre = unsigned(std::lround(BitmapEncoder::Dpi / 0.0254));
    FreeImage_SetDotsPerMeterX(dib.get(), dotsPerMetre);
    FreeImage_SetDotsPerMeterY(dib.get(), dotsPerMetre);
    return dib;
}

} // namespace

QByteArray BitmapEncoder::encode(const QImage &bgraPixels, EncoderId id)
{
    if (bgraPixels.isNull())
        fail("there are no pixels");
    // The platform's JPEG encoder defaults to quality 0.9.
    if (id == EncoderId::Jpeg)
        return writeJpeg(bgraPixels, 90, Dpi);
    // Debian 12's FreeImage JPEG XR plugin corrupts memory: never call it.
    if (id == EncoderId::JpegXR)
        return writeJpegXR(bgraPixels, Dpi);
    ensureInitialised();
    // Otherwise an error left from an earlier picture on this thread could be quoted in this one's
    // exception.
    lastFreeImageMessage.clear();

    Bitmap dib = opaqueBitmap(bgraPixels);
    if (id == EncoderId::Gif) {
        // GIF holds at most 256 colours.
        Bitmap palette(FreeImage_ColorQuantize(dib.get(), FIQ_WUQUANT));
        if (!palette)
            fail("colour quantisation failed");
        // The quantised bitmap is a separate one, so it gets the same resolution before it takes
        // the place of dib, whose 24-bit bitmap is unloaded by the move.
        FreeImage_SetDotsPerMeterX(palette.get(), FreeImage_GetDotsPerMeterX(dib.get()));
        FreeImage_SetDotsPerMeterY(palette.get(), FreeImage_GetDotsPerMeterY(dib.get()));
        dib = std::move(palette);
    }

    std::unique_ptr<FIMEMORY, MemoryDeleter> memory(FreeImage_OpenMemory());
    if (!memory || !FreeImage_SaveToMemory(formatOf(id), dib.get(), memory.get(), 0))
        fail("the encoder refused the bitmap");
    BYTE *data = nullptr;
    DWORD size = 0;
    if (!FreeImage_AcquireMemory(memory.get(), &data, &size))
        fail("the encoded bytes are unreadable");
    // The acquired pointer belongs to the memory stream, which closes on return, so the bytes are
    // copied out here.
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

void BitmapEncoder::encode(const QImage &bgraPixels, EncoderId id, QIODevice &stream)
{
    // Encoding finishes before the first write, so a picture that fails to encode leaves the
    // stream untouched. A short write counts as a failure too, though some bytes may already be
    // out.
    const QByteArray bytes = encode(bgraPixels, id);
    if (stream.write(bytes) != bytes.size())
        throw std::runtime_error("Could not write the picture: " + stream.errorString().toStdString());
}

} // namespace Quorvel
