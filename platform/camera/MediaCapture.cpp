/*
 * Takes one capture object from Created through Initializing and Ready to Closed, and forwards
 * previews and stills to the device it opened. Other code can run during each wait and may close
 * or destroy this object or change its element. The preview operations therefore hold the device
 * in a local shared_ptr and check the members again afterwards. CaptureElement::setSource() keeps
 * `element` up to date through previewElementSet() and previewElementLost().
 */
#include "MediaCapture.h"

#include "CameraBackend.h"
#include "CameraDevice.h"
#include "CameraError.h"
#include "CaptureElement.h"

#include <QCoro/QCoroTimer>

#include <chrono>

namespace Quorvel {

using namespace std::chrono_literals;

MediaCapture::MediaCapture(QObject *parent)
    : QObject(parent)
{
}

MediaCapture::~MediaCapture()
{
    // QPointers to this object are cleared later, in ~QObject, so endPreview() can still recognise
    // its element here and blank it.
    Close();
}

QCoro::Task<> MediaCapture::InitializeAsync(const MediaCaptureInitializationSettings &settings)
{
    // Copied before the wait, since the caller's settings may be gone when the coroutine resumes.
    const QString id = settings.VideoDeviceId;
    if (state == State::Closed)
        throw CameraError(QStringLiteral("This capture object has been closed."));
    if (state != State::Created)
        throw CameraError(QStringLiteral("This capture object is already initialised."));
    if (id.isEmpty())
        throw CameraError(QStringLiteral("No video-capture device was chosen."));

    // Set before the wait, so a second call in the meantime is refused.
    state = State::Initializing;
    const QPointer<MediaCapture> self(this);
    std::shared_ptr<CameraDevice> opened;
    try {
        opened = co_await CameraBackend::current()->open(id);
    } catch (...) {
        // A failed open allows another try, but a capture closed during the wait stays Closed.
        if (self && self->state == State::Initializing)
            self->state = State::Created;
        throw;
    }
    // Closed or destroyed meanwhile: `opened` releases the device on the way out.
    if (!self || state != State::Initializing)
        throw CameraError(QStringLiteral("The capture object was closed while it was initialising."));
    device = std::move(opened);
    deviceId = id;
    state = State::Ready;
}

QCoro::Task<> MediaCapture::StartPreviewAsync()
{
    const auto held = requireDevice();
    const QPointer<CaptureElement> view = element;
    if (!view || view->Source() != this)
        throw CameraError(QStringLiteral("No preview element shows this capture object."));
    if (previewing) {
        // The preview already runs; this wait just keeps the promise that operations resume later.
        co_await QCoro::sleepFor(0ms);
        co_return;
    }

    const QPointer<MediaCapture> self(this);
    co_await held->startPreview(view);
    // self has to be tested first, because the members must not be read once the object is gone.
    if (!self || device != held || element != view) {
        held->detachPreview();
        // A view that has moved on to another capture keeps that one's picture.
        if (view && (!view->Source() || view->Source() == self.data()))
            view->clearPreview();
        throw CameraError(QStringLiteral("The preview was given up while it was starting."));
    }
    previewing = true;
}

QCoro::Task<> MediaCapture::StopPreviewAsync()
{
    if (!previewing) {
        co_await QCoro::sleepFor(0ms);
        co_return;
    }
    const auto held = device;
    const QPointer<MediaCapture> self(this);
    co_await held->stopPreview();
    // Close() or a lost element may have ended the preview during the wait; endPreview() needs a
    // device that is still set.
    if (self && device == held && previewing)
        endPreview();
}

QCoro::Task<> MediaCapture::CapturePhotoToStorageFileAsync(const ImageEncodingProperties &type,
                                                           const QString &filePath)
{
    const QString path = filePath;
    if (type.Subtype.compare(QLatin1String("JPEG"), Qt::CaseInsensitive) != 0)
        throw CameraError(QStringLiteral("Only JPEG stills can be captured, not \"%1\".").arg(type.Subtype));
    // This reference keeps the camera open until the still is finished, even if Close() runs
    // meanwhile.
    const auto held = requireDevice();
    co_await held->capturePhoto(path);
}

void MediaCapture::Close()
{
    if (state == State::Closed)
        return;
    // Has to come before device.reset(), because endPreview() calls the device.
    if (previewing)
        endPreview();
    device.reset();
    state = State::Closed;
}

void MediaCapture::previewElementSet(CaptureElement *view)
{
    // A capture feeds one element at a time. Moving to another ends the preview, which must then
    // be started again.
    if (previewing && element != view)
        endPreview();
    element = view;
}

void MediaCapture::previewElementLost(CaptureElement *view)
{
    if (element != view)
        return;
    if (previewing) {
        device->detachPreview();
        previewing = false;
    }
    element = nullptr;
}

std::shared_ptr<CameraDevice> MediaCapture::requireDevice() const
{
    if (state == State::Closed)
        throw CameraError(QStringLiteral("This capture object has been closed."));
    if (state != State::Ready)
        throw CameraError(QStringLiteral("The camera is not initialised."));
    return device;
}

// Stops feeding the element and blanks it while it still shows this capture.
void MediaCapture::endPreview()
{
    device->detachPreview();
    previewing = false;
    if (element && element->Source() == this)
        element->clearPreview();
}

} // namespace Quorvel
