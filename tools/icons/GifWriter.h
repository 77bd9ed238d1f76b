#pragma once

#include <QColor>
#include <QString>

class QImage;

namespace Quorvel {

// Writes a picture with alpha as an 8-bit GIF: one palette entry is reserved as the transparent
// background; half-covered edge pixels are blended into `edge` so no light halo shows on dark
// frames.
class GifWriter {
public:
    static bool write(const QImage &image, const QColor &edge, const QString &path, QString *error);
};

} // namespace Quorvel
