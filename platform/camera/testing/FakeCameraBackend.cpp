/*
 * Simulates cameras whose asynchronous operations first pass through State::turn, where a test can
 * hold them. The backend and the devices it opens share one State, so a device can still count its
 * close after the backend is gone. A held operation leaves a gate in the waiting queue;
 * releaseNext() finishes the oldest gate, and the operation goes on from the event loop. Failure
 * flags are read after that turn, so a test can set them while the operation is held.
 */
#include "FakeCameraBackend.h"

#include "CameraDevice.h"
#include "CameraError.h"
#include "CaptureElement.h"

#include <QBuffer>
#include <QPointer>
#include <QPromise>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>

#include <chrono>

namespace Quorvel {

using namespace std::chrono_literals;

// The device list is filled once, by the backend's constructor, so a position in it stays valid as
// a device's index.
struct FakeCameraBackend::State
{
    struct Waiting
    {
        QString operation;
        std::shared_ptr<QPromise<void>> gate;
    };

    std::deque<Device> devices;
    bool pending = false;
    std::deque<Waiting> waiting;
    QString lastCapturedFile;
    int lastCapturedDevice = -1;

    // Every operation resumes from the event loop; while pending is on, only after a release.
    QCoro::Task<> turn(QString operation)
    {
        // The flag is read once, on entry: switching it on later does not hold an operation that
        // has already passed.
        if (pending) {
            auto gate = std::make_shared<QPromise<void>>();
            gate->start();
            const QFuture<void> released = gate->future();
            waiting.push_back({operation, gate});
            co_await released;
            if (released.isCanceled())
                throw CameraError(QStringLiteral("The test camera was removed."));
        }
        co_await QCoro::sleepFor(0ms);
    }
};

namespace {
class FakeCameraDevice : public CameraDevice
{
public:
    FakeCameraDevice(std::shared_ptr<FakeCameraBackend::State> shared, int position)
        : state(std::move(shared))
        , index(position)
    {
    }

    // Matches the opens count taken in FakeCameraBackend::open(), so dropping the last pointer to
    // a device is what releases it.
    ~FakeCameraDevice() override
    {
        detachPreview();
        ++self().closes;
    }

    QCoro::Task<> startPreview(CaptureElement *target) override
    {
        QPointer<CaptureElement> element(target);
        co_await state->turn(QStringLiteral("startPreview ") + self().Id);
        // A refusal leaves an existing view and the previewing flag as they were, since both
        // change only further down.
        if (self().failPreview)
            throw CameraError(QStringLiteral("The preview of %1 did not start.").arg(self().Name));
        if (!element)
            throw CameraError(QStringLiteral("The preview element is gone."));
        view = element;
        view->showStill(FakeCameraBackend::frame(index));
        self().previewing = true;
    }

    QCoro::Task<> stopPreview() override
    {
        co_await state->turn(QStringLiteral("stopPreview ") + self().Id);
        detachPreview();
    }

    void detachPreview() override
    {
        view = nullptr;
        self().previewing = false;
    }

    QCoro::Task<> capturePhoto(QString filePath) override
    {
        co_await state->turn(QStringLiteral("capture ") + self().Id);
        if (self().failCapture)
            throw CameraError(QStringLiteral("%1 failed to capture.").arg(self().Name));
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        if (!FakeCameraBackend::frame(index).save(&jpeg, "JPEG"))
            throw CameraError(QStringLiteral("%1 could not encode its still.").arg(self().Name));
        storeStill(filePath, jpeg.data());
        // Recorded last, so a capture that throws above keeps the earlier file and index.
        state->lastCapturedFile = filePath;
        state->lastCapturedDevice = index;
    }

private:
    FakeCameraBackend::Device &self() { return state->devices.at(index); }

    std::shared_ptr<FakeCameraBackend::State> state;
    int index;
    QPointer<CaptureElement> view;
};
} // namespace

FakeCameraBackend::FakeCameraBackend(int deviceCount)
    : state(std::make_shared<State>())
{
    for (int i = 0; i < deviceCount; ++i)
        state->devices.push_back({QStringLiteral("fake-%1").arg(i), QStringLiteral("Fake camera %1").arg(i)});
}

FakeCameraBackend::~FakeCameraBackend()
{
    // Operations still held fail rather than wait for ever.
    for (auto &waiting : state->waiting)
        waiting.gate->future().cancel();
}

FakeCameraBackend::Device &FakeCameraBackend::device(int index)
{
    return state->devices.at(index);
}

const FakeCameraBackend::Device &FakeCameraBackend::device(int index) const
{
    return state->devices.at(index);
}

int FakeCameraBackend::deviceCount() const
{
    return int(state->devices.size());
}

// Two opens and one close of fake-0 plus one open of fake-1 give 1 + 1 = 2.
int FakeCameraBackend::openDevices() const
{
    int open = 0;
    for (const Device &device : state->devices)
        open += device.opens - device.closes;
    return open;
}

// The hue steps by 97 degrees: devices 0, 1 and 4 get 0, 97 and 388 % 360 = 28. As 97 and 360
// share no factor, a hue returns only after 360 devices.
QImage FakeCameraBackend::frame(int index)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv((index * 97) % 360, 200, 220));
    return picture;
}

QString FakeCameraBackend::lastCapturedFile() const
{
    return state->lastCapturedFile;
}

int FakeCameraBackend::lastCapturedDevice() const
{
    return state->lastCapturedDevice;
}

void FakeCameraBackend::setPending(bool on)
{
    state->pending = on;
}

QStringList FakeCameraBackend::pendingOperations() const
{
    QStringList operations;
    for (const auto &waiting : state->waiting)
        operations << waiting.operation;
    return operations;
}

void FakeCameraBackend::releaseNext()
{
    if (state->waiting.empty())
        return;
    // The copy keeps the gate at hand after the pop, and popping first means the operation is no
    // longer listed as pending when its gate finishes.
    const auto gate = state->waiting.front().gate;
    state->waiting.pop_front();
    gate->finish();
}

// Pending mode stays as it is, so operations begun afterwards wait again if it is on.
void FakeCameraBackend::releaseAll()
{
    while (!state->waiting.empty())
        releaseNext();
}

QCoro::Task<QList<DeviceInformation>> FakeCameraBackend::findAllVideoCapture()
{
    // A local copy keeps the State alive if the backend is destroyed while this coroutine is
    // suspended.
    const auto shared = state;
    co_await shared->turn(QStringLiteral("enumerate"));
    QList<DeviceInformation> devices;
    for (const Device &device : shared->devices)
        devices << DeviceInformation{device.Id, device.Name};
    co_return devices;
}

QCoro::Task<std::shared_ptr<CameraDevice>> FakeCameraBackend::open(QString id)
{
    const auto shared = state;
    co_await shared->turn(QStringLiteral("open ") + id);
    for (int index = 0; index < int(shared->devices.size()); ++index) {
        Device &device = shared->devices.at(index);
        if (device.Id != id)
            continue;
        // A refusal is thrown before opens is counted, so openDevices() stays balanced without a
        // matching close.
        if (device.failInitialize)
            throw CameraError(QStringLiteral("%1 refused to start.").arg(device.Name));
        ++device.opens;
        co_return std::make_shared<FakeCameraDevice>(shared, index);
    }
    throw CameraError(QStringLiteral("No video-capture device has the id \"%1\".").arg(id));
}

} // namespace Quorvel
