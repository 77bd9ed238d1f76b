// The system camera layer: enumeration, the still-image camera, capture objects.
#include "CaptureElement.h"
#include "DeviceInformation.h"
#include "MediaCapture.h"
#include "TaskOutcome.h"

#include <QCameraDevice>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace Quorvel;
using namespace Qt::StringLiterals;

// Drives the camera layer with a folder of JPEG stills in place of a real camera. init makes a
// fresh temporary home for each test or data row and points QUORVEL_CAMERA_DIR at its Frames
// folder, writeStill fills that folder, and stillCameraId finds the resulting device. Tests then
// initialise a MediaCapture, attach it to a CaptureElement and start the preview, in that order,
// because the layer refuses steps taken too early. The asynchronous calls are waited for through
// TaskOutcome or errorOf, where an empty string means success.
class StillCameraTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enumeration_data();
    void enumeration();
    void previewAndCaptureUseTheStillsInOrder();
    void initializeRefuses_data();
    void initializeRefuses();
    void operationsNeedAnInitialisedCapture();
    void closeReleasesAndIsSafeTwice();

private:
    QString writeStill(const QString &name, Qt::GlobalColor colour);
    QString stillCameraId();
    QList<DeviceInformation> machineCameras();

    std::unique_ptr<QTemporaryDir> home;
};

void StillCameraTest::init()
{
    home = std::make_unique<QTemporaryDir>();
    QDir(home->path()).mkdir(QStringLiteral("Frames"));
    qputenv("QUORVEL_CAMERA_DIR", QDir(home->path()).filePath(QStringLiteral("Frames")).toUtf8());
}

void StillCameraTest::cleanup()
{
    qunsetenv("QUORVEL_CAMERA_DIR");
}

// A small JPEG of one colour in the stills folder; returns its path.
QString StillCameraTest::writeStill(const QString &name, Qt::GlobalColor colour)
{
    QImage still(32, 24, QImage::Format_RGB32);
    still.fill(colour);
    const QString path = QDir(home->path()).filePath(QStringLiteral("Frames/") + name);
    // The format is given explicitly, so the file holds JPEG data whatever its name. The a.png and
    // notes.txt of the "no stills" row therefore show that the extension decides what counts as a
    // still.
    still.save(path, "JPEG");
    return path;
}

QString StillCameraTest::stillCameraId()
{
    TaskOutcome devices(DeviceInformation::FindAllVideoCaptureAsync());
    devices.wait();
    // The still camera is listed after the machine's own cameras, hence last(). A still must be
    // written first: without one, last() would be a real camera, or the id empty on a machine that
    // has none.
    return devices.value()->isEmpty() ? QString() : devices.value()->last().Id;
}

QList<DeviceInformation> StillCameraTest::machineCameras()
{
    auto cameras = QMediaDevices::videoInputs();
    // The listing is expected in order of id, not in the order Qt reports the devices.
    std::ranges::sort(cameras, {}, &QCameraDevice::id);
    QList<DeviceInformation> devices;
    for (const auto &camera : cameras)
        devices << DeviceInformation{QString::fromUtf8(camera.id()), camera.description()};
    return devices;
}

void StillCameraTest::enumeration_data()
{
    QTest::addColumn<QString>("cameraDir");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("stillCameraListed");

    QTest::newRow("variable unset") << QString() << QStringList{u"a.jpg"_s} << false;
    // The still is written to Frames all the same, while the variable names a folder that does not
    // exist.
    QTest::newRow("missing folder") << u"Nowhere"_s << QStringList{u"a.jpg"_s} << false;
    QTest::newRow("no stills") << u"Frames"_s << QStringList{u"a.png"_s, u"notes.txt"_s} << false;
    QTest::newRow("one still") << u"Frames"_s << QStringList{u"a.jpg"_s} << true;
    QTest::newRow("upper-case jpeg") << u"Frames"_s << QStringList{u"B.JPEG"_s} << true;
}

void StillCameraTest::enumeration()
{
    QFETCH(QString, cameraDir);
    QFETCH(QStringList, files);
    QFETCH(bool, stillCameraListed);
    for (const QString &file : files)
        writeStill(file, Qt::red);
    if (cameraDir.isEmpty())
        qunsetenv("QUORVEL_CAMERA_DIR");
    else
        qputenv("QUORVEL_CAMERA_DIR", QDir(home->path()).filePath(cameraDir).toUtf8());

    TaskOutcome devices(DeviceInformation::FindAllVideoCaptureAsync());
    // TaskOutcome records this in its constructor, before the event loop turns. The enumeration
    // has to suspend at least once instead of finishing inside the call.
    QVERIFY(!devices.endedWithinTheCall());
    QVERIFY(devices.wait());

    auto expected = machineCameras();
    // Temporary paths can run through symbolic links, and the id is expected to hold the resolved
    // path, "still:" followed by the real home and "/Frames".
    if (stillCameraListed)
        expected << DeviceInformation{u"still:"_s + QDir(home->path()).canonicalPath() + u"/Frames"_s,
                                      u"Still camera (Frames)"_s};
    QCOMPARE(*devices.value(), expected);
}

void StillCameraTest::previewAndCaptureUseTheStillsInOrder()
{
    const QString first = writeStill(u"1.jpg"_s, Qt::red);
    const QString second = writeStill(u"2.jpg"_s, Qt::blue);
    MediaCapture capture;
    CaptureElement element;
    QCOMPARE(errorOf(capture.InitializeAsync({stillCameraId()})), QString());
    element.setSource(&capture);
    QCOMPARE(errorOf(capture.StartPreviewAsync()), QString());
    // JPEG is lossy, so the preview is compared with the decoded file and not with a plain red
    // image.
    QCOMPARE(element.still(), QImage(first));

    // The frame file exists already, longer than any still: its old content must go entirely.
    const QString frame = QDir(home->path()).filePath(u"2.jpg"_s);
    QFile old(frame);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();

    // Three captures from two stills show that the sequence starts again: 1.jpg, 2.jpg, 1.jpg. The
    // comparison is by bytes, so a still has to arrive unchanged and not encoded anew.
    for (const QString &expected : {first, second, first}) {
        QCOMPARE(errorOf(capture.CapturePhotoToStorageFileAsync(ImageEncodingProperties::CreateJpeg(), frame)), QString());
        QFile written(frame), still(expected);
        QVERIFY(written.open(QIODevice::ReadOnly) && still.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), still.readAll());
    }
    // The third capture took the first still, so the preview has already moved on to the second.
    QCOMPARE(element.still(), QImage(second));
}

void StillCameraTest::initializeRefuses_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown id") << u"no-such-camera"_s << u"No video-capture device has the id \"no-such-camera\"."_s;
    QTest::newRow("no id") << QString() << u"No video-capture device was chosen."_s;
    // A folder of stills that is not the configured one is no camera.
    QTest::newRow("other folder") << u"still:OTHER"_s << u"No video-capture device has the id \"still:OTHER\"."_s;
}

void StillCameraTest::initializeRefuses()
{
    QFETCH(QString, id);
    QFETCH(QString, error);
    writeStill(u"1.jpg"_s, Qt::red);
    QTemporaryDir other;
    // The other folder holds a valid still, so it is refused for not being the configured folder
    // and not for being empty.
    QImage(8, 8, QImage::Format_RGB32).save(QDir(other.path()).filePath(u"1.jpg"_s), "JPEG");
    // The rows are built before this directory exists, so OTHER is replaced by its path here. Rows
    // without that word stay as they are.
    id.replace(u"OTHER"_s, other.path());
    error.replace(u"OTHER"_s, other.path());

    MediaCapture capture;
    QCOMPARE(errorOf(capture.InitializeAsync({id})), error);
    QVERIFY(!capture.isInitialized());
}

void StillCameraTest::operationsNeedAnInitialisedCapture()
{
    writeStill(u"1.jpg"_s, Qt::red);
    const QString frame = QDir(home->path()).filePath(u"2.jpg"_s);
    MediaCapture capture;
    CaptureElement element;
    element.setSource(&capture);
    QCOMPARE(errorOf(capture.StartPreviewAsync()), u"The camera is not initialised."_s);
    QCOMPARE(errorOf(capture.CapturePhotoToStorageFileAsync(ImageEncodingProperties::CreateJpeg(), frame)),
             u"The camera is not initialised."_s);
    // Stopping a preview that was not started is no error, unlike starting one or capturing.
    QCOMPARE(errorOf(capture.StopPreviewAsync()), QString());
    QVERIFY(!QFile::exists(frame));

    QCOMPARE(errorOf(capture.InitializeAsync({stillCameraId()})), QString());
    // With the capture initialised, detaching the element leaves the missing preview element as
    // the reason for the next refusal.
    element.setSource(nullptr);
    QCOMPARE(errorOf(capture.StartPreviewAsync()), u"No preview element shows this capture object."_s);
    QCOMPARE(errorOf(capture.CapturePhotoToStorageFileAsync({u"PNG"_s}, frame)),
             u"Only JPEG stills can be captured, not \"PNG\"."_s);
    QCOMPARE(errorOf(capture.InitializeAsync({stillCameraId()})), u"This capture object is already initialised."_s);
}

void StillCameraTest::closeReleasesAndIsSafeTwice()
{
    writeStill(u"1.jpg"_s, Qt::red);
    auto capture = std::make_unique<MediaCapture>();
    CaptureElement element;
    QCOMPARE(errorOf(capture->InitializeAsync({stillCameraId()})), QString());
    element.setSource(capture.get());
    QCOMPARE(errorOf(capture->StartPreviewAsync()), QString());
    QVERIFY(!element.still().isNull());

    capture->Close();
    // The element is still attached; Close itself has to clear the picture it shows.
    QVERIFY(element.still().isNull());
    capture->Close();
    QCOMPARE(errorOf(capture->CapturePhotoToStorageFileAsync(ImageEncodingProperties::CreateJpeg(),
                                                             QDir(home->path()).filePath(u"2.jpg"_s))),
             u"This capture object has been closed."_s);
    // The element outlives the capture object here, so its source must become null on destruction
    // or it would point at freed memory.
    capture.reset();
    QCOMPARE(element.Source(), nullptr);
}

QTEST_MAIN(StillCameraTest)
#include "StillCameraTest.moc"
