#pragma once

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

namespace Quorvel {

// One video-capture device as enumeration lists it.
struct DeviceInformation
{
    QString Id;
    QString Name;

    // Qt Multimedia's video inputs ordered by id, then the still-image camera when configured.
    // Always resumes later on the UI thread, never within the call.
    static QCoro::Task<QList<DeviceInformation>> FindAllVideoCaptureAsync();

    friend bool operator==(const DeviceInformation &, const DeviceInformation &) = default;
};

} // namespace Quorvel
