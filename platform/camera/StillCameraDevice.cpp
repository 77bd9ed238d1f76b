/*
 * Serves previews and captures from a list of files through one shared index, which moves on only
 * after a still has been stored, so a failed read leaves the same still next in line.
 */
#include "StillCameraDevice.h"

#include "CameraError.h"
#include "CaptureElement.h"

#include <QFile>
#include <QImage>

#include <QCoro/QCoroTimer>

#include <chrono>

namespace Quorvel {

using namespace std::chrono_literals;

StillCameraDevice::StillCameraDevice(const QStringList &stills)
    : stills(stills)
{
}

StillCameraDevice::~StillCameraDevice()
{
    detachPreview();
}

QCoro::Task<> StillCameraDevice::startPreview(CaptureElement *element)
{
    // The element can be destroyed while the coroutine is suspended, so a QPointer carries it
    // across and is tested afterwards.
    QPointer<CaptureElement> target(element);
    co_await QCoro::sleepFor(0ms);
    if (!target)
        throw CameraError(QStringLiteral("The preview element is gone."));
    view = target;
    showCurrent();
}

QCoro::Task<> StillCameraDevice::stopPreview()
{
    co_await QCoro::sleepFor(0ms);
    detachPreview();
}

void StillCameraDevice::detachPreview()
{
    view = nullptr;
}

QCoro::Task<> StillCameraDevice::capturePhoto(QString filePath)
{
    co_await QCoro::sleepFor(0ms);
    QFile still(stills.at(current));
    if (!still.open(QIODevice::ReadOnly))
        throw CameraError(QStringLiteral("The still camera cannot read %1.").arg(still.fileName()));
    const QByteArray jpeg = still.readAll();
    storeStill(filePath, jpeg);
    // Three stills give 0, 1, 2, 0; the list must hold at least one entry.
    current = (current + 1) % stills.size();
    showCurrent();
}

void StillCameraDevice::showCurrent()
{
    if (view)
        view->showStill(QImage(stills.at(current)));
}

} // namespace Quorvel
