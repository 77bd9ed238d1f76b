/*
 * Forwards enumeration to the current backend and holds it, so changing the override cannot
 * destroy it mid-wait.
 */
#include "DeviceInformation.h"

#include "CameraBackend.h"

namespace Quorvel {

QCoro::Task<QList<DeviceInformation>> DeviceInformation::FindAllVideoCaptureAsync()
{
    const auto backend = CameraBackend::current();
    co_return co_await backend->findAllVideoCapture();
}

} // namespace Quorvel
