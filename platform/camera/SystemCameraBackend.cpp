/*
 * Lists and opens cameras by id. Both operations query Qt and the still folder afresh and cache
 * nothing between them, so an id from an earlier listing can fail to open once its camera has
 * gone. Ids are compared as the same UTF-8 text that the listing hands out.
 */
#include "SystemCameraBackend.h"

#include "CameraError.h"
#include "QtCameraDevice.h"
#include "StillCameraDevice.h"
#include "StillCameraFolder.h"

#include <QCameraDevice>
#include <QMediaDevices>

#include <QCoro/QCoroTimer>

#include <algorithm>
#include <chrono>

namespace Quorvel {

using namespace std::chrono_literals;

namespace {
// Sorting by id gives a listing order that does not depend on the order in which Qt reports the
// cameras.
QList<QCameraDevice> camerasById()
{
    auto cameras = QMediaDevices::videoInputs();
    std::ranges::sort(cameras, {}, &QCameraDevice::id);
    return cameras;
}
} // namespace

QCoro::Task<QList<DeviceInformation>> SystemCameraBackend::findAllVideoCapture()
{
    co_await QCoro::sleepFor(0ms);
    QList<DeviceInformation> devices;
    for (const QCameraDevice &camera : camerasById())
        devices << DeviceInformation{QString::fromUtf8(camera.id()), camera.description()};
    if (const auto stills = StillCameraFolder::configured())
        devices << stills->device();
    co_return devices;
}

QCoro::Task<std::shared_ptr<CameraDevice>> SystemCameraBackend::open(QString id)
{
    co_await QCoro::sleepFor(0ms);
    // Only the folder configured now can be opened, whatever an id claims.
    if (const auto stills = StillCameraFolder::configured(); stills && stills->device().Id == id)
        co_return std::make_shared<StillCameraDevice>(stills->stills());
    for (const QCameraDevice &camera : camerasById()) {
        if (QString::fromUtf8(camera.id()) == id)
            co_return co_await QtCameraDevice::open(camera);
    }
    throw CameraError(QStringLiteral("No video-capture device has the id \"%1\".").arg(id));
}

} // namespace Quorvel
