/*
 * Drives one Qt Multimedia camera as a CameraDevice. open() starts it, the preview methods set or
 * clear the session's video output, and capturePhoto() takes a still, encodes it and passes it to
 * storeStill(). Qt answers through signals, so a Settlement turns the first deciding signal, or a
 * timeout, into a future the coroutine can await.
 */
#include "QtCameraDevice.h"

#include "CameraError.h"
#include "CaptureElement.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPromise>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoWidget>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>

#include <chrono>

namespace Quorvel {

using namespace std::chrono_literals;

namespace {
// Applies to each wait, not to a whole operation: a capture that first waits for readiness can
// take about 20 s before it fails.
constexpr auto cameraTimeout = 10s;

// The first of several signals to arrive decides: an empty text for success, else the error.
// Connections made with context() end with the wait.
class Settlement
{
public:
    Settlement()
        : promise(std::make_shared<QPromise<QString>>())
    {
        promise->start();
        // With guard as its context, the timer is dropped when the Settlement goes, so a finished
        // wait leaves nothing behind.
        QTimer::singleShot(cameraTimeout, &guard, [promise = promise] {
            settleWith(promise, QStringLiteral("The camera did not answer in time."));
        });
    }

    QObject *context() { return &guard; }

    auto settle(const QString &error = {}) const
    {
        // The handler shares ownership of the promise and does not refer to this object.
        return [promise = promise, error] { settleWith(promise, error); };
    }
    auto settleWithText() const
    {
        return [promise = promise](const QString &error) { settleWith(promise, error); };
    }

    QFuture<QString> future() const { return promise->future(); }

private:
    static void settleWith(const std::shared_ptr<QPromise<QString>> &promise, const QString &error)
    {
        // Several signals and the timeout may all arrive; the first one has set the result, and
        // later ones must not add another.
        if (promise->future().isFinished())
            return;
        promise->addResult(error);
        promise->finish();
    }

    std::shared_ptr<QPromise<QString>> promise;
    // Declared last and so destroyed first: its connections end before the promise member is
    // released.
    QObject guard;
};
} // namespace

QCoro::Task<std::shared_ptr<CameraDevice>> QtCameraDevice::open(QCameraDevice info)
{
    auto device = std::make_shared<QtCameraDevice>(info);
    Settlement started;
    const auto fail = started.settleWithText();
    // Connected before start(), so a signal sent during that call is not missed. Going inactive
    // settles nothing; just activation counts as success.
    QObject::connect(&device->camera, &QCamera::activeChanged, started.context(), [done = started.settle()](bool active) {
        if (active)
            done();
    });
    QObject::connect(&device->camera, &QCamera::errorOccurred, started.context(),
                     [fail](QCamera::Error, const QString &text) { fail(text); });
    device->camera.start();
    const QString error = co_await started.future();
    // Throwing drops the last reference to the device, and its destructor stops the camera.
    if (!error.isEmpty())
        throw CameraError(QStringLiteral("The camera \"%1\" did not start: %2").arg(info.description(), error));
    co_return device;
}

QtCameraDevice::QtCameraDevice(const QCameraDevice &info)
    : camera(info)
{
    session.setCamera(&camera);
    session.setImageCapture(&imageCapture);
}

QtCameraDevice::~QtCameraDevice()
{
    // The output belongs to the CaptureElement, so the session lets go of it before the camera
    // stops.
    session.setVideoOutput(nullptr);
    camera.stop();
}

QCoro::Task<> QtCameraDevice::startPreview(CaptureElement *view)
{
    // The element can be destroyed during the wait, which a plain pointer would not show.
    QPointer<CaptureElement> target(view);
    co_await QCoro::sleepFor(0ms);
    if (!target)
        throw CameraError(QStringLiteral("The preview element is gone."));
    // The camera may have stopped in the time since open() succeeded.
    if (!camera.isActive())
        throw CameraError(QStringLiteral("The camera stopped: %1").arg(camera.errorString()));
    session.setVideoOutput(target->videoOutput());
}

QCoro::Task<> QtCameraDevice::stopPreview()
{
    co_await QCoro::sleepFor(0ms);
    detachPreview();
}

void QtCameraDevice::detachPreview()
{
    session.setVideoOutput(nullptr);
}

QCoro::Task<> QtCameraDevice::capturePhoto(QString filePath)
{
    // Qt refuses a capture while the camera is not ready, for instance during an earlier one, so
    // this waits for readiness first.
    if (!imageCapture.isReadyForCapture()) {
        Settlement ready;
        QObject::connect(&imageCapture, &QImageCapture::readyForCaptureChanged, ready.context(),
                         [done = ready.settle()](bool isReady) {
                             if (isReady)
                                 done();
                         });
        if (const QString error = co_await ready.future(); !error.isEmpty())
            throw CameraError(QStringLiteral("The camera is not ready to capture: %1").arg(error));
    }

    // Overlapping captures each wait for their own request's picture, never another's.
    Settlement captured;
    // The picture and the request id live in the coroutine frame, so the handlers can reach them
    // by reference while this method is suspended.
    QImage still;
    int request = -1;
    QObject::connect(&imageCapture, &QImageCapture::imageAvailable, captured.context(),
                     [&still, &request, done = captured.settle()](int id, const QVideoFrame &frame) {
                         // If this call waits for request 5, a picture with id 4 belongs to
                         // another call and is passed over.
                         if (id != request)
                             return;
                         still = frame.toImage();
                         done();
                     });
    QObject::connect(&imageCapture, &QImageCapture::errorOccurred, captured.context(),
                     [&request, fail = captured.settleWithText()](int id, QImageCapture::Error, const QString &text) {
                         if (id == request)
                             fail(text);
                     });
    request = imageCapture.capture();
    // An id of -1 means the capture was refused at once, so no picture would follow to end the
    // wait.
    if (request == -1)
        throw CameraError(QStringLiteral("The camera failed to capture: %1").arg(imageCapture.errorString()));
    if (const QString error = co_await captured.future(); !error.isEmpty())
        throw CameraError(QStringLiteral("The camera failed to capture: %1").arg(error));

    // Encoding in memory first means that a failed encoding never touches the target file.
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    QImageWriter writer(&jpeg, "jpeg");
    if (!writer.write(still))
        throw CameraError(QStringLiteral("The still cannot be encoded: %1").arg(writer.errorString()));
    storeStill(filePath, jpeg.data());
}

} // namespace Quorvel
