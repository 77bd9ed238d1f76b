/*
 * Stores a still through Storage::replaceFile() and rethrows its failure as the CameraError that
 * camera callers expect.
 */
#include "CameraDevice.h"

#include "CameraError.h"
#include "Storage.h"

namespace Quorvel {

void CameraDevice::storeStill(const QString &filePath, const QByteArray &jpeg)
{
    try {
        Storage::replaceFile(filePath, jpeg);
    } catch (const std::exception &e) {
        throw CameraError(QStringLiteral("The still cannot be written: %1").arg(QString::fromUtf8(e.what())));
    }
}

} // namespace Quorvel
