/*
 * Hands out the process-wide camera backend: the override while one is set, else a system backend
 * that is built on first use and then reused.
 */
#include "CameraBackend.h"

#include "SystemCameraBackend.h"

namespace Quorvel {

namespace {
std::shared_ptr<CameraBackend> &overridden()
{
    static std::shared_ptr<CameraBackend> backend;
    return backend;
}
} // namespace

std::shared_ptr<CameraBackend> CameraBackend::current()
{
    if (overridden())
        return overridden();
    static const auto system = std::make_shared<SystemCameraBackend>();
    return system;
}

void CameraBackend::setOverride(std::shared_ptr<CameraBackend> backend)
{
    overridden() = std::move(backend);
}

} // namespace Quorvel
