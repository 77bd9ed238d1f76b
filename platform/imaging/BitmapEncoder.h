#pragma once

#include <QByteArray>
#include <QImage>

class QIODevice;

namespace Quorvel {

// Encodes rendered pixels into a picture file's bytes. The pixels are taken as 8-bit BGRA
// (QImage::Format_ARGB32 on little-endian); the alpha byte is ignored and the picture stored
// opaque, 24-bit, at 96 dpi both ways. JPEG goes through libjpeg-turbo, JPEG XR through the
// reference library, the others through FreeImage. No state is shared between calls, so any
// thread may encode. A failure throws std::runtime_error.
class BitmapEncoder
{
public:
    enum class EncoderId { Bmp, Gif, Png, Jpeg, JpegXR, Tiff };

    static constexpr double Dpi = 96.0;

    static QByteArray encode(const QImage &bgraPixels, EncoderId id);
    // Writes the encoded picture to the stream at its current position.
    static void encode(const QImage &bgraPixels, EncoderId id, QIODevice &stream);
};

} // namespace Quorvel
