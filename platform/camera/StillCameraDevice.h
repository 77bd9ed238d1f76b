#pragma once

#include "CameraDevice.h"

#include <QPointer>
#include <QStringList>

namespace Quorvel {

// Plays a folder of stills as a camera: the preview shows the current still, a capture writes
// its JPEG bytes unchanged and moves on to the next still (in name order, wrapping round).
class StillCameraDevice : public CameraDevice
{
public:
    explicit StillCameraDevice(const QStringList &stills);
    ~StillCameraDevice() override;

    QCoro::Task<> startPreview(CaptureElement *view) override;
    QCoro::Task<> stopPreview() override;
    void detachPreview() override;
    QCoro::Task<> capturePhoto(QString filePath) override;

private:
    void showCurrent();

    QStringList stills;
    qsizetype current = 0;
    QPointer<CaptureElement> view;
};

} // namespace Quorvel
