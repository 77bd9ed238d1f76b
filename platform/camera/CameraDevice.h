#pragma once

#include <QString>

#include <QCoro/QCoroTask>

namespace Quorvel {

class CaptureElement;

// An opened camera. Destroying it releases the device.
class CameraDevice
{
public:
    virtual ~CameraDevice() = default;

    virtual QCoro::Task<> startPreview(CaptureElement *view) = 0;
    virtual QCoro::Task<> stopPreview() = 0;
    // Stops feeding the view at once, for a view that now shows another capture.
    virtual void detachPreview() = 0;
    // Writes a JPEG still to filePath, replacing what the file held.
    virtual QCoro::Task<> capturePhoto(QString filePath) = 0;
};

} // namespace Quorvel
