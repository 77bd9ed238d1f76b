// Camera preview and camera switching.
#include "MainPage.h"

#include "CameraError.h"
#include "CaptureElement.h"
#include "DeviceInformation.h"
#include "DropShadowPanel.h"
#include "FailureReport.h"
#include "Guarded.h"
#include "MediaCapture.h"
#include "TextBlock.h"
#include "Turn.h"
#include "UnhandledError.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QEvent>
#include <QPromise>
#include <QTimer>

namespace Quorvel {

namespace {
// Finished on the turn of the event loop after the first paint of the page or of anything on
// it, once the window shows it, or when the page is hidden unpainted; cancelled when the page
// goes first.
class FirstPaint final : public QObject
{
public:
    explicit FirstPaint(QWidget *watched)
        : QObject(watched), page(watched)
    {
        painted.start();
        QCoreApplication::instance()->installEventFilter(this);
    }
    QFuture<void> future() { return painted.future(); }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const bool paint = event->type() == QEvent::Paint && receiver->isWidgetType()
                           && (receiver == page || page->isAncestorOf(static_cast<QWidget *>(receiver)));
        if (paint || (event->type() == QEvent::Hide && receiver == page)) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { painted.finish(); });
        }
        return false;
    }

private:
    QWidget *page;
    QPromise<void> painted;
};
} // namespace

void MainPage::Page_Loaded()
{
    // Listing the cameras loads the media back-ends, which would hold up the window's first
    // paint: the camera is started once the page has been painted.
    firstPaint = (new FirstPaint(this))->future();
    Ping();
    CameraCheck();
}

void MainPage::CameraCheck()
{
    startDetached(InitializeCamera());
    newestFrame->picWidth = Shadow->width();
    newestFrame->picHeight = Shadow->height();
}

QCoro::Task<> MainPage::InitializeCamera()
{
    auto hold = holdOperation();
    const Turn turn(cameraLine);
    co_await guarded(this, turn.before());
    co_await startFirstCamera();
}

QCoro::Task<> MainPage::startFirstCamera()
{
    if (cameraReleased)
        co_return;
    // A local copy keeps the object alive across the waits whatever the field holds by then.
    const auto camera = std::make_shared<MediaCapture>();
    replaceCapture(camera);
    try {
        co_await guarded(this, firstPaint);
        const QList<DeviceInformation> devices = co_await guarded(this, DeviceInformation::FindAllVideoCaptureAsync());
        if (devices.isEmpty())
            throw CameraError(QStringLiteral("No video-capture device was found."));
        // Named, not a temporary in the co_await: GCC 12 destroys such temporaries twice.
        const MediaCaptureInitializationSettings settings{devices.at(0).Id};
        co_await guarded(this, camera->InitializeAsync(settings));
        previewcontrol->setSource(camera.get());
        co_await guarded(this, camera->StartPreviewAsync());
        isPreviewing = true;
        output->setText(QStringLiteral("Camera Live, Click Timer"));
    } catch (const std::exception &) {
        reportFailure("Camera Failed", std::current_exception());
        isPreviewing = false;
        output->setText(QStringLiteral("Camera Failed"));
    }
}

QCoro::Task<> MainPage::ToggleCamera()
{
    auto hold = holdOperation();
    // Two operations on one capture object at once would fight over it: a press waits for the
    // start or switch before it, and the presses run one after the other.
    const Turn turn(cameraLine);
    co_await guarded(this, turn.before());
    if (cameraReleased)
        co_return;
    bool startFirst = false;
    try {
        const auto previous = mediaCapture;
        if (!previous)
            throw CameraError(QStringLiteral("There is no camera to switch from."));
        co_await guarded(this, previous->StopPreviewAsync());
        previous->Close();
        if (mediaCapture == previous)
            mediaCapture.reset();

        const auto camera = std::make_shared<MediaCapture>();
        replaceCapture(camera);
        const QList<DeviceInformation> devices = co_await guarded(this, DeviceInformation::FindAllVideoCaptureAsync());
        if (devices.size() <= 1) {
            startFirst = true;
        } else {
            const int index = isUsingFrontCam ? 0 : 1;
            const MediaCaptureInitializationSettings settings{devices.at(index).Id};
            co_await guarded(this, camera->InitializeAsync(settings));
            isUsingFrontCam = index == 1;
            previewcontrol->setSource(camera.get());
            co_await guarded(this, camera->StartPreviewAsync());
        }
    } catch (const std::exception &) {
        // Nothing is shown: the first camera is started again instead.
        reportFailure("Switching the camera", std::current_exception());
        startFirst = true;
    }
    if (startFirst)
        co_await startFirstCamera();
}

void MainPage::ToggleCameraClick()
{
    if (cameraReleased)
        return;
    startDetached(ToggleCamera());
}

// A capture object that is given up is closed, so its device is free for the next one.
void MainPage::replaceCapture(std::shared_ptr<MediaCapture> next)
{
    if (mediaCapture && mediaCapture != next)
        mediaCapture->Close();
    mediaCapture = std::move(next);
    // A left page opens no camera: whatever it tries next on this object fails at once.
    if (cameraReleased)
        mediaCapture->Close();
    connect(this, &Page::Left, this, &MainPage::releaseCamera, Qt::UniqueConnection);
}

// A page that is left is never shown again: its camera is freed for the next capture page.
// The closed object stays in the field, so a capture still under way fails plainly.
void MainPage::releaseCamera()
{
    cameraReleased = true;
    if (mediaCapture)
        mediaCapture->Close();
}

} // namespace Quorvel
