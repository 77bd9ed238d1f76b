#pragma once

#include "DeviceInformation.h"

#include <QStringList>

#include <optional>

namespace Quorvel {

// The folder of JPEG stills named by QUORVEL_CAMERA_DIR, standing in for a camera.
class StillCameraFolder
{
public:
    // None when the variable is unset or its folder holds no .jpg/.jpeg file.
    static std::optional<StillCameraFolder> configured();

    DeviceInformation device() const;
    // Absolute paths in name order; never empty.
    QStringList stills() const { return files; }

private:
    StillCameraFolder(const QString &path, const QStringList &files);

    QString path;
    QStringList files;
};

} // namespace Quorvel
