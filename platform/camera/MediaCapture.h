#pragma once

#include "ImageEncodingProperties.h"
#include "MediaCaptureInitializationSettings.h"

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorvel {

class CameraDevice;
class CaptureElement;

// One use of a camera: initialise for a device, preview in the CaptureElement whose Source it
// is, capture JPEG stills, close. Failures throw CameraError. Every operation resumes later on
// the UI thread. Destroying the object closes it.
class MediaCapture : public QObject
{
    Q_OBJECT
public:
    explicit MediaCapture(QObject *parent = nullptr);
    ~MediaCapture() override;

    QCoro::Task<> InitializeAsync(const MediaCaptureInitializationSettings &settings);
    QCoro::Task<> StartPreviewAsync();
    // Stopping a preview that does not run does nothing.
    QCoro::Task<> StopPreviewAsync();
    QCoro::Task<> CapturePhotoToStorageFileAsync(const ImageEncodingProperties &type, const QString &filePath);
    // Releases the device; later calls do nothing.
    void Close();

    bool isInitialized() const { return device != nullptr; }
    bool isPreviewing() const { return previewing; }
    QString videoDeviceId() const { return deviceId; }

private:
    friend class CaptureElement;
    void previewElementSet(CaptureElement *view);
    void previewElementLost(CaptureElement *view);

    std::shared_ptr<CameraDevice> requireDevice() const;
    void endPreview();

    enum class State { Created, Initializing, Ready, Closed };
    State state = State::Created;
    std::shared_ptr<CameraDevice> device;
    QString deviceId;
    QPointer<CaptureElement> element;
    bool previewing = false;
};

} // namespace Quorvel
