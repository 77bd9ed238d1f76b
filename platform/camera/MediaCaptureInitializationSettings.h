#pragma once

#include <QString>

namespace Quorvel {

// Only the device is chosen; everything else is the camera's default.
struct MediaCaptureInitializationSettings
{
    QString VideoDeviceId;
};

} // namespace Quorvel
