#include "BitmapEncoder.h"

#include <FreeImage.h>

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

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

struct Decoded
{
    std::unique_ptr<FIBITMAP, decltype(&FreeImage_Unload)> dib{nullptr, &FreeImage_Unload};
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;

    QColor pixel(int x, int y) const
    {
        // Palette pictures have no pixel colours of their own; FreeImage counts rows from the bottom.
        std::unique_ptr<FIBITMAP, decltype(&FreeImage_Unload)> rgb(FreeImage_ConvertTo24Bits(dib.get()), &FreeImage_Unload);
        RGBQUAD c{};
        FreeImage_GetPixelColor(rgb.get(), unsigned(x), FreeImage_GetHeight(rgb.get()) - 1 - unsigned(y), &c);
        return QColor(c.rgbRed, c.rgbGreen, c.rgbBlue);
    }
};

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

Decoded decodeWithFreeImage(QByteArray bytes)
{
    Decoded d;
    FIMEMORY *memory = FreeImage_OpenMemory(reinterpret_cast<BYTE *>(bytes.data()), DWORD(bytes.size()));
    d.format = FreeImage_GetFileTypeFromMemory(memory);
    d.dib.reset(FreeImage_LoadFromMemory(d.format, memory));
    FreeImage_CloseMemory(memory);
    return d;
}

// Whether FreeImage itself can write JPEG XR at all, apart from our encoder.
bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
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
    void roundTrip_data()
    {
        QTest::addColumn<EncoderId>("id");
        QTest::addColumn<int>("format");        // FreeImage's name for what it finds in the bytes
        QTest::addColumn<QByteArray>("qtFormat"); // empty where Qt has no reader
        QTest::addColumn<int>("bitsPerPixel");
        QTest::addColumn<bool>("storesDpi");
        QTest::addColumn<int>("tolerance");

        QTest::newRow("BMP") << EncoderId::Bmp << int(FIF_BMP) << QByteArray("bmp") << 24 << true << 0;
        QTest::newRow("GIF") << EncoderId::Gif << int(FIF_GIF) << QByteArray("gif") << 8 << false << 8;
        QTest::newRow("PNG") << EncoderId::Png << int(FIF_PNG) << QByteArray("png") << 24 << true << 0;
        QTest::newRow("JPEG") << EncoderId::Jpeg << int(FIF_JPEG) << QByteArray("jpeg") << 24 << true << 24;
        QTest::newRow("TIFF") << EncoderId::Tiff << int(FIF_TIFF) << QByteArray() << 24 << true << 0;
    }

    void jpegXrIsRefusedPlainly()
    {
        try {
            BitmapEncoder::encode(squares(), EncoderId::JpegXR);
            QFAIL("JPEG XR cannot be written with this FreeImage");
        } catch (const std::runtime_error &e) {
            QVERIFY2(QByteArray(e.what()).contains("JPEG XR"), e.what());
        }
    }

    // Each format reads back at its size, opaque, with the colour bytes as given and 96 dpi.
    void roundTrip()
    {
        QFETCH(EncoderId, id);
        QFETCH(int, format);
        QFETCH(QByteArray, qtFormat);
        QFETCH(int, bitsPerPixel);
        QFETCH(bool, storesDpi);
        QFETCH(int, tolerance);

        const QByteArray bytes = BitmapEncoder::encode(squares(), id);
        const Decoded back = decodeWithFreeImage(bytes);
        QCOMPARE(int(back.format), format);
        QVERIFY(back.dib);
        QCOMPARE(FreeImage_GetWidth(back.dib.get()), 48u);
        QCOMPARE(FreeImage_GetHeight(back.dib.get()), 16u);
        QCOMPARE(int(FreeImage_GetBPP(back.dib.get())), bitsPerPixel);
        QVERIFY(!FreeImage_IsTransparent(back.dib.get()));
        if (storesDpi) {
            QCOMPARE(FreeImage_GetDotsPerMeterX(back.dib.get()), 3780u);
            QCOMPARE(FreeImage_GetDotsPerMeterY(back.dib.get()), 3780u);
        }
        for (const auto &[x, colour] : {std::pair{8, QColor(255, 0, 0)}, {24, QColor(0, 255, 0)}, {40, QColor(0, 0, 255)}})
            QVERIFY2(near(back.pixel(x, 8), colour, tolerance),
                     qPrintable(QStringLiteral("x %1: %2").arg(x).arg(back.pixel(x, 8).name())));

        if (!qtFormat.isEmpty()) {
            const QImage image = QImage::fromData(bytes, qtFormat.constData());
            QCOMPARE(image.size(), QSize(48, 16));
            QVERIFY(!image.hasAlphaChannel());
            QVERIFY(near(QColor(image.pixel(8, 8)), QColor(255, 0, 0), tolerance));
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

    void writesToTheStreamAtItsPosition()
    {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        buffer.write("head");
        BitmapEncoder::encode(squares(), EncoderId::Png, buffer);
        QCOMPARE(buffer.data().left(4), QByteArray("head"));
        QCOMPARE(QImage::fromData(buffer.data().mid(4), "png").size(), QSize(48, 16));
    }

    void noPixelsFails()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, BitmapEncoder::encode(QImage(), EncoderId::Jpeg));
    }
};

QTEST_GUILESS_MAIN(ImagingTest)
#include "ImagingTest.moc"
