#pragma once

#include <QByteArray>
#include <QImage>

namespace Quorvel {

// Baseline JPEG through libjpeg-turbo, read straight from the image rows (the library skips the
// fourth byte of a 32-bit pixel, so no 24-bit copy is made); 4:2:0 sampling, JFIF density in
// dots per inch. The pixels must not be null; a failure throws std::runtime_error.
QByteArray writeJpeg(const QImage &pixels, int quality, double dpi);

} // namespace Quorvel
