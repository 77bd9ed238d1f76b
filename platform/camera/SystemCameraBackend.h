#pragma once

#include "CameraBackend.h"

namespace Quorvel {

// The machine's cameras through Qt Multimedia, plus the still-image camera.
class SystemCameraBackend : public CameraBackend
{
public:
    QCoro::Task<QList<DeviceInformation>> findAllVideoCapture() override;
    QCoro::Task<std::shared_ptr<CameraDevice>> open(QString id) override;
};

} // namespace Quorvel
