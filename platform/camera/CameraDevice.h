#pragma once

#include <QByteArray>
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
    // Writes a JPEG still to filePath, replacing what the file held (through storeStill).
    virtual QCoro::Task<> capturePhoto(QString filePath) = 0;

protected:
    // Puts the encoded still in place of the file's content in one step, so the file holds the
    // old complete picture or the new one, never a part; throws CameraError.
    static void storeStill(const QString &filePath, const QByteArray &jpeg);
};

} // namespace Quorvel
