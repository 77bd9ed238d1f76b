#pragma once

#include "DeviceInformation.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorvel {

class CameraDevice;

// Where devices come from. The system backend serves Qt Multimedia and the still-image camera;
// tests put their own in its place with setOverride().
class CameraBackend
{
public:
    virtual ~CameraBackend() = default;

    virtual QCoro::Task<QList<DeviceInformation>> findAllVideoCapture() = 0;
    // Throws CameraError for an unknown id or a device that refuses to start.
    virtual QCoro::Task<std::shared_ptr<CameraDevice>> open(QString id) = 0;

    static std::shared_ptr<CameraBackend> current();
    // Process-wide; nullptr returns to the system backend.
    static void setOverride(std::shared_ptr<CameraBackend> backend);
};

} // namespace Quorvel
