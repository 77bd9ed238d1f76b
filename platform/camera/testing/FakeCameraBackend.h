#pragma once

#include "CameraBackend.h"

#include <QColor>
#include <QImage>
#include <QStringList>

#include <deque>
#include <memory>

namespace Quorvel {

// A camera layer for tests: a fixed list of devices that can be told to fail, operations that
// can be held pending until the test releases them, and counts that show what was opened,
// released and captured. Install with CameraBackend::setOverride().
class FakeCameraBackend : public CameraBackend
{
public:
    struct Device
    {
        QString Id;
        QString Name;
        bool failInitialize = false;
        bool failPreview = false;
        bool failCapture = false;
        int opens = 0;        // successful initialisations
        int closes = 0;       // releases
        bool previewing = false;
    };

    // Devices "fake-0" … "fake-<n-1>", named "Fake camera 0" …
    explicit FakeCameraBackend(int deviceCount = 1);
    ~FakeCameraBackend() override;

    Device &device(int index);
    const Device &device(int index) const;
    int deviceCount() const;
    // Devices opened and not yet released, over all devices.
    int openDevices() const;
    // The picture device `index` previews and captures: one flat colour per device.
    static QImage frame(int index);
    // The file of the latest successful capture, and its device's index (-1 before any).
    QString lastCapturedFile() const;
    int lastCapturedDevice() const;

    // While on, each operation begun waits until released: enumeration, open, preview start
    // and stop, capture. Turning it off does not release those already waiting.
    void setPending(bool on);
    // Waiting operations in the order they began, as "enumerate", "open fake-0",
    // "startPreview fake-0", "stopPreview fake-0", "capture fake-0".
    QStringList pendingOperations() const;
    void releaseNext();
    void releaseAll();

    QCoro::Task<QList<DeviceInformation>> findAllVideoCapture() override;
    QCoro::Task<std::shared_ptr<CameraDevice>> open(QString id) override;

    struct State;

private:
    std::shared_ptr<State> state;
};

} // namespace Quorvel
