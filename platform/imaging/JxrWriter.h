#pragma once

#include <QByteArray>
#include <QImage>

namespace Quorvel {

// JPEG XR through the reference library: 24-bit BGR, alpha dropped, with the library's own
// defaults (lossless, 4:4:4, one level of overlap). The pixels must not be null; a failure
// throws std::runtime_error.
QByteArray writeJpegXR(const QImage &pixels, double dpi);

} // namespace Quorvel
