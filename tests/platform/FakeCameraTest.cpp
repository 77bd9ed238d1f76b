// The test camera layer that page tests drive.
#include "CaptureElement.h"
#include "DeviceInformation.h"
#include "FakeCameraBackend.h"
#include "MediaCapture.h"
#include "TaskOutcome.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace Quorvel;
using namespace Qt::StringLiterals;

// Runs MediaCapture, CaptureElement and DeviceInformation against a FakeCameraBackend instead of
// real hardware. A test installs a backend as the global CameraBackend override, starts operations
// through those classes, then compares what they report with the backend's own record of opens,
// closes, previews and queued operations. Operations finish asynchronously, so results are awaited
// through TaskOutcome or errorOf(), where an empty string means success. The override outlives the
// test function that set it, so it has to be removed after each one.
class FakeCameraTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void enumeration_data();
    void enumeration();
    void previewAndCaptureShowTheDevicesFrame();
    void failures_data();
    void failures();
    void pendingOperationsWaitForRelease();
    void givenUpCapturesReleaseTheirDevice();
    void closeDuringPendingOpenReleases();
    void anotherSourceTakesThePreviewElement();

private:
    // The returned pointer is the same backend that the override serves, so a test can steer and
    // inspect it while captures use it. Device numbers start at 0: install(2) gives fake-0 and
    // fake-1.
    std::shared_ptr<FakeCameraBackend> install(int devices)
    {
        auto camera = std::make_shared<FakeCameraBackend>(devices);
        CameraBackend::setOverride(camera);
        return camera;
    }
};

void FakeCameraTest::cleanup()
{
    // Qt Test calls this after every data row, even one whose QCOMPARE returned early, so no
    // backend leaks into the next row.
    CameraBackend::setOverride(nullptr);
}

void FakeCameraTest::enumeration_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("none") << 0 << QStringList{};
    QTest::newRow("one") << 1 << QStringList{u"fake-0"_s};
    QTest::newRow("three") << 3 << QStringList{u"fake-0"_s, u"fake-1"_s, u"fake-2"_s};
}

void FakeCameraTest::enumeration()
{
    QFETCH(int, count);
    QFETCH(QStringList, ids);
    install(count);
    TaskOutcome devices(DeviceInformation::FindAllVideoCaptureAsync());
    // The result must arrive after the call has returned, even when there are no devices to list.
    QVERIFY(!devices.endedWithinTheCall());
    QVERIFY(devices.wait());
    QStringList listed;
    for (const auto &device : *devices.value())
        listed << device.Id;
    QCOMPARE(listed, ids);
}

void FakeCameraTest::previewAndCaptureShowTheDevicesFrame()
{
    const auto camera = install(2);
    QTemporaryDir dir;
    const QString frame = dir.filePath(u"2.jpg"_s);
    MediaCapture capture;
    CaptureElement element;
    element.setSource(&capture);
    // Opening the second of two devices exposes a mix-up: a layer that ignored the id and opened
    // the first would fail the device(1) and lastCapturedDevice() checks below.
    QCOMPARE(errorOf(capture.InitializeAsync({u"fake-1"_s})), QString());
    QCOMPARE(errorOf(capture.StartPreviewAsync()), QString());
    QCOMPARE(element.still(), FakeCameraBackend::frame(1));
    QVERIFY(camera->device(1).previewing);

    QCOMPARE(errorOf(capture.CapturePhotoToStorageFileAsync(ImageEncodingProperties::CreateJpeg(), frame)), QString());
    QCOMPARE(camera->lastCapturedFile(), frame);
    QCOMPARE(camera->lastCapturedDevice(), 1);
    // Only the size is compared, because JPEG compression is lossy and may change pixel values.
    QCOMPARE(QImage(frame).size(), FakeCameraBackend::frame(1).size());

    QCOMPARE(errorOf(capture.StopPreviewAsync()), QString());
    QVERIFY(!camera->device(1).previewing);
    QVERIFY(element.still().isNull());
}

void FakeCameraTest::failures_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("initializeError");
    QTest::addColumn<QString>("previewError");
    QTest::addColumn<QString>("captureError");
    // A refused start carries over: preview and capture then both fail as not initialised.
    QTest::newRow("initialise") << u"initialise"_s << u"Fake camera 0 refused to start."_s
                                << u"The camera is not initialised."_s << u"The camera is not initialised."_s;
    // A failed preview leaves the device open, so the capture that follows must still succeed.
    QTest::newRow("preview") << u"preview"_s << QString() << u"The preview of Fake camera 0 did not start."_s << QString();
    QTest::newRow("capture") << u"capture"_s << QString() << QString() << u"Fake camera 0 failed to capture."_s;
}

void FakeCameraTest::failures()
{
    QFETCH(QString, failing);
    QFETCH(QString, initializeError);
    QFETCH(QString, previewError);
    QFETCH(QString, captureError);
    const auto camera = install(1);
    camera->device(0).failInitialize = failing == u"initialise"_s;
    camera->device(0).failPreview = failing == u"preview"_s;
    camera->device(0).failCapture = failing == u"capture"_s;
    QTemporaryDir dir;
    const QString frame = dir.filePath(u"2.jpg"_s);
    {
        // The inner scope destroys the element and the capture before the final counts; that
        // destruction alone must bring openDevices() back to 0.
        MediaCapture capture;
        CaptureElement element;
        element.setSource(&capture);
        QCOMPARE(errorOf(capture.InitializeAsync({u"fake-0"_s})), initializeError);
        QCOMPARE(errorOf(capture.StartPreviewAsync()), previewError);
        QCOMPARE(element.still().isNull(), !previewError.isEmpty());
        QCOMPARE(errorOf(capture.CapturePhotoToStorageFileAsync(ImageEncodingProperties::CreateJpeg(), frame)),
                 captureError);
        // A failed capture must not leave a file behind.
        QCOMPARE(QFile::exists(frame), captureError.isEmpty());
    }
    // A refused start does not count as an open, so the "initialise" row expects 0 and the other
    // two expect 1.
    QCOMPARE(camera->device(0).opens, initializeError.isEmpty() ? 1 : 0);
    QCOMPARE(camera->openDevices(), 0);
}

void FakeCameraTest::pendingOperationsWaitForRelease()
{
    const auto camera = install(2);
    camera->setPending(true);
    MediaCapture first, second;
    TaskOutcome<> opening(first.InitializeAsync({u"fake-0"_s}));
    TaskOutcome<> alsoOpening(second.InitializeAsync({u"fake-1"_s}));
    // Runs the event loop briefly so that both opens can reach the backend's queue.
    QTest::qWait(20);
    QCOMPARE(camera->pendingOperations(), (QStringList{u"open fake-0"_s, u"open fake-1"_s}));
    QVERIFY(!opening.ended());

    camera->releaseNext();
    QVERIFY(opening.wait());
    QCOMPARE(opening.failure(), QString());
    QVERIFY(!alsoOpening.ended());
    QCOMPARE(camera->pendingOperations(), QStringList{u"open fake-1"_s});

    // Switching pending off affects only later operations: the enumeration completes, while the
    // queued open of fake-1 still waits for releaseAll().
    camera->setPending(false);
    QCOMPARE(errorOf(DeviceInformation::FindAllVideoCaptureAsync()), QString());
    QVERIFY(!alsoOpening.ended());
    camera->releaseAll();
    QVERIFY(alsoOpening.wait());
    QCOMPARE(camera->openDevices(), 2);
}

void FakeCameraTest::givenUpCapturesReleaseTheirDevice()
{
    const auto camera = install(1);
    CaptureElement element;
    for (int round = 0; round < 2; ++round) {
        auto capture = std::make_shared<MediaCapture>();
        element.setSource(capture.get());
        QCOMPARE(errorOf(capture->InitializeAsync({u"fake-0"_s})), QString());
        QCOMPARE(errorOf(capture->StartPreviewAsync()), QString());
        // In the second round a count of 1 also shows that the first capture gave up its device on
        // destruction, without Close() or StopPreviewAsync().
        QCOMPARE(camera->openDevices(), 1);
    }
    QCOMPARE(camera->device(0).opens, 2);
    QCOMPARE(camera->device(0).closes, 2);
    QVERIFY(element.still().isNull());
}

void FakeCameraTest::closeDuringPendingOpenReleases()
{
    const auto camera = install(1);
    camera->setPending(true);
    auto capture = std::make_unique<MediaCapture>();
    TaskOutcome<> opening(capture->InitializeAsync({u"fake-0"_s}));
    // Lets the open get under way first, so that Close() lands in the middle of it.
    QTest::qWait(20);
    capture->Close();
    camera->releaseAll();
    QVERIFY(opening.wait());
    QCOMPARE(opening.failure(), u"The capture object was closed while it was initialising."_s);

    // Destroyed rather than closed while waiting: the same.
    capture = std::make_unique<MediaCapture>();
    TaskOutcome<> again(capture->InitializeAsync({u"fake-0"_s}));
    QTest::qWait(20);
    capture.reset();
    camera->releaseAll();
    QVERIFY(again.wait());
    QVERIFY(!again.failure().isEmpty());
    // Both abandoned opens still went through once released, so each device had to be closed again
    // afterwards for openDevices() to reach 0.
    QCOMPARE(camera->device(0).opens, 2);
    QCOMPARE(camera->openDevices(), 0);
}

void FakeCameraTest::anotherSourceTakesThePreviewElement()
{
    const auto camera = install(2);
    MediaCapture front, back;
    CaptureElement element;
    QCOMPARE(errorOf(front.InitializeAsync({u"fake-0"_s})), QString());
    QCOMPARE(errorOf(back.InitializeAsync({u"fake-1"_s})), QString());
    element.setSource(&front);
    QCOMPARE(errorOf(front.StartPreviewAsync()), QString());
    // Reassigning the element is enough to end the front preview; nothing here stops it
    // explicitly.
    element.setSource(&back);
    QCOMPARE(errorOf(back.StartPreviewAsync()), QString());
    QVERIFY(!camera->device(0).previewing);
    QCOMPARE(element.still(), FakeCameraBackend::frame(1));
    // The capture that lost the element neither stops nor blanks the new one's preview.
    front.Close();
    QCOMPARE(element.still(), FakeCameraBackend::frame(1));
}

QTEST_MAIN(FakeCameraTest)
#include "FakeCameraTest.moc"
