#include "BitmapEncoder.h"

#include <FreeImage.h>

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

using namespace Quorvel;
using EncoderId = BitmapEncoder::EncoderId;

Q_DECLARE_METATYPE(Quorvel::BitmapEncoder::EncoderId)

namespace {

// Three 16×16 squares: red fully transparent, green half transparent, blue opaque.
QImage squares()
{
    QImage image(48, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < 48; ++x)
            row[x] = x < 16 ? qRgba(255, 0, 0, 0) : x < 32 ? qRgba(0, 255, 0, 128) : qRgba(0, 0, 255, 255);
    }
    return image;
}

// A frame-like picture: gradients, noise and mixed alpha, at a size that leaves partial blocks.
QImage noisyPicture()
{
    QImage image(333, 197, QImage::Format_ARGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 255 / image.width(), y * 255 / image.height(), int(random.bounded(256)),
                                       int(random.bounded(256))));
    return image;
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

struct ToolRun
{
    bool started = false;
    int exitCode = -1;
    QString output;
};

ToolRun runTool(const QString &program, const QStringList &arguments)
{
    ToolRun run;
    QProcess process;
    process.start(program, arguments);
    run.started = process.waitForStarted();
    if (run.started && process.waitForFinished(60000)) {
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
    }
    return run;
}

// What the encoder wrote before it moved to libjpeg-turbo: FreeImage's JPEG at quality 90 from
// a 24-bit bitmap of 3780 dots per metre.
QByteArray freeImageJpeg(const QImage &picture)
{
    FreeImage_Initialise(FALSE);
    QImage bgr = picture.convertToFormat(QImage::Format_BGR888);
    std::unique_ptr<FIBITMAP, decltype(&FreeImage_Unload)> dib(
        FreeImage_ConvertFromRawBits(bgr.bits(), bgr.width(), bgr.height(), int(bgr.bytesPerLine()), 24,
                                     FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, TRUE),
        &FreeImage_Unload);
    FreeImage_SetDotsPerMeterX(dib.get(), 3780);
    FreeImage_SetDotsPerMeterY(dib.get(), 3780);
    std::unique_ptr<FIMEMORY, decltype(&FreeImage_CloseMemory)> memory(FreeImage_OpenMemory(), &FreeImage_CloseMemory);
    BYTE *data = nullptr;
    DWORD size = 0;
    if (!FreeImage_SaveToMemory(FIF_JPEG, dib.get(), memory.get(), 90) || !FreeImage_AcquireMemory(memory.get(), &data, &size))
        return {};
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace

class ImagingTest : public QObject
{
    Q_OBJECT

private slots:
    void decodedIndependently_data()
    {
        QTest::addColumn<EncoderId>("id");
        QTest::addColumn<bool>("jpegXR");        // read by JxrDecApp into a TIFF that identify reads
        QTest::addColumn<QString>("format");     // as identify names it
        QTest::addColumn<QString>("pixelClass"); // DirectClass: 24-bit colour; PseudoClass: a palette
        QTest::addColumn<bool>("keepsResolution");
        QTest::addColumn<int>("tolerance");

        QTest::newRow("BMP") << EncoderId::Bmp << false << "BMP3" << "DirectClass" << true << 0;
        QTest::newRow("GIF") << EncoderId::Gif << false << "GIF" << "PseudoClass" << false << 8;
        QTest::newRow("PNG") << EncoderId::Png << false << "PNG" << "DirectClass" << true << 0;
        QTest::newRow("JPEG") << EncoderId::Jpeg << false << "JPEG" << "DirectClass" << true << 24;
        QTest::newRow("JPEG XR") << EncoderId::JpegXR << true << "TIFF" << "DirectClass" << true << 0;
        QTest::newRow("TIFF") << EncoderId::Tiff << false << "TIFF" << "DirectClass" << true << 0;
    }

    // Each format, read by a decoder of its own, is the right kind of file at the pixel size,
    // opaque (no alpha channel, the colour of transparent pixels kept), and 96 dpi where the
    // format keeps a resolution.
    void decodedIndependently()
    {
        QFETCH(EncoderId, id);
        QFETCH(bool, jpegXR);
        QFETCH(QString, format);
        QFETCH(QString, pixelClass);
        QFETCH(bool, keepsResolution);
        QFETCH(int, tolerance);

        const QString identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
        QVERIFY2(!identify.isEmpty(), "identify is missing: install imagemagick (tools/debian-packages.txt)");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray bytes = BitmapEncoder::encode(squares(), id);
        // No suffix for identify, which then goes by the bytes alone; JxrDecApp wants its own.
        QString picture = dir.filePath(jpegXR ? QStringLiteral("picture.jxr") : QStringLiteral("picture"));
        {
            QFile file(picture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        if (jpegXR) {
            QVERIFY2(bytes.startsWith(QByteArray("II\xBC\x01", 4)), "no JPEG XR signature");
            const QString decoder = QStandardPaths::findExecutable(QStringLiteral("JxrDecApp"));
            QVERIFY2(!decoder.isEmpty(), "JxrDecApp is missing: install libjxr-tools (tools/debian-packages.txt)");
            const QString decoded = dir.filePath(QStringLiteral("decoded.tif"));
            const ToolRun run = runTool(decoder, {QStringLiteral("-i"), picture, QStringLiteral("-o"), decoded});
            QVERIFY2(run.exitCode == 0 && QFile::exists(decoded), qPrintable(run.output));
            picture = decoded;
        }

        const ToolRun run = runTool(identify, {QStringLiteral("-format"),
                                               QStringLiteral("%m|%w|%h|%[channels]|%r|%x|%y|%U|%[hex:p{8,8}]|%[hex:p{24,8}]|%[hex:p{40,8}]|%z"),
                                               picture});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        const QStringList fields = run.output.split(QLatin1Char('|'));
        QCOMPARE(fields.size(), 12);
        QCOMPARE(fields[0], format);
        QCOMPARE(fields[1], QStringLiteral("48"));
        QCOMPARE(fields[2], QStringLiteral("16"));
        QCOMPARE(fields[3], QStringLiteral("srgb")); // "srgba" with an alpha channel
        QCOMPARE(fields[4].section(QLatin1Char(' '), 0, 0), pixelClass);
        QCOMPARE(fields[11], QStringLiteral("8")); // bits per channel
        if (keepsResolution) {
            // 96 dpi is 3780 dots per metre in the formats that count in metres.
            const QString units = fields[7];
            QVERIFY2(units == QLatin1String("PixelsPerInch") || units == QLatin1String("PixelsPerCentimeter"), qPrintable(units));
            const double toMetre = units == QLatin1String("PixelsPerCentimeter") ? 100.0 : 1.0 / 0.0254;
            for (const QString &resolution : {fields[5], fields[6]})
                QVERIFY2(std::lround(resolution.toDouble() * toMetre) == 3780, qPrintable(resolution + ' ' + units));
        }
        const QColor expected[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
        for (int i = 0; i < 3; ++i) {
            const QColor colour(QLatin1Char('#') + fields[8 + i]);
            QVERIFY2(colour.isValid() && near(colour, expected[i], tolerance), qPrintable(QStringLiteral("square %1: %2").arg(i).arg(fields[8 + i])));
        }
    }

    // Stored snapshots keep their bytes: the JPEG is the one FreeImage wrote before (quality 90,
    // 4:2:0, 96 dpi), from BGRA with its alpha ignored and from every other row layout too.
    void jpegBytesAsBefore_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
        QTest::newRow("RGB32") << int(QImage::Format_RGB32);
        QTest::newRow("RGBA8888") << int(QImage::Format_RGBA8888);
        QTest::newRow("RGB888") << int(QImage::Format_RGB888);
        QTest::newRow("BGR888") << int(QImage::Format_BGR888);
        QTest::newRow("ARGB32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
    }

    void jpegBytesAsBefore()
    {
        QFETCH(int, format);
        const QImage picture = noisyPicture();
        const QByteArray before = freeImageJpeg(picture);
        QVERIFY(!before.isEmpty());
        // The other layouts get the same colours, opaque, so that premultiplying loses nothing.
        const QImage source = format == QImage::Format_ARGB32
                ? picture
                : picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format(format));
        QCOMPARE(BitmapEncoder::encode(source, EncoderId::Jpeg), before);
    }

    // Worker threads encoding at the same time get exactly what one thread gets.
    void workerThreads_data() { decodedIndependently_data(); }

    void workerThreads()
    {
        QFETCH(EncoderId, id);
        const QImage picture = noisyPicture();
        const QByteArray alone = BitmapEncoder::encode(picture, id);
        constexpr int threads = 6;
        std::vector<QByteArray> results(threads * 3);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                for (int i = 0; i < 3; ++i)
                    results[size_t(t * 3 + i)] = BitmapEncoder::encode(picture, id);
            });
        for (auto &worker : workers)
            worker.join();
        for (const QByteArray &result : results)
            QVERIFY(result == alone);
    }

    void writesToTheStreamAtItsPosition()
    {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        buffer.write("head");
        BitmapEncoder::encode(squares(), EncoderId::Png, buffer);
        QCOMPARE(buffer.data().left(4), QByteArray("head"));
        QCOMPARE(QImage::fromData(buffer.data().mid(4), "png").size(), QSize(48, 16));
    }

    void noPixelsFails_data() { decodedIndependently_data(); }

    void noPixelsFails()
    {
        QFETCH(EncoderId, id);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, BitmapEncoder::encode(QImage(), id));
    }
};

QTEST_GUILESS_MAIN(ImagingTest)
#include "ImagingTest.moc"
