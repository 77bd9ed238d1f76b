#pragma once

#include "CameraDevice.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QPointer>

#include <memory>

namespace Quorvel {

// A camera of Qt Multimedia: QCamera and QImageCapture in one capture session, previewing into
// the element's video output.
class QtCameraDevice : public CameraDevice
{
public:
    // Resumes once the camera runs; throws CameraError when it refuses or is in use.
    static QCoro::Task<std::shared_ptr<CameraDevice>> open(QCameraDevice camera);

    explicit QtCameraDevice(const QCameraDevice &camera);
    ~QtCameraDevice() override;

    QCoro::Task<> startPreview(CaptureElement *view) override;
    QCoro::Task<> stopPreview() override;
    void detachPreview() override;
    QCoro::Task<> capturePhoto(QString filePath) override;

private:
    QCamera camera;
    QImageCapture imageCapture;
    QMediaCaptureSession session;
};

} // namespace Quorvel
