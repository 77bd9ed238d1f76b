// The committed icons as the app sees them: through the :/Images/ resources of quorvel_images,
// with nothing called to register them.
#include <QImageReader>
#include <QTest>

namespace {

// A default QSize is invalid, so without `scaled` the image keeps its own size. A failed read
// gives a null image, which the size checks in the tests catch.
QImage readResource(const QString &path, QSize scaled = {})
{
    QImageReader reader(path);
    if (scaled.isValid())
        reader.setScaledSize(scaled);
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// Paired by index with the tints in emotionIcon_data, so a new name needs a tint at the same
// position.
const QStringList iconNames {
    "happiness", "sadness", "surprise", "fear", "anger", "contempt", "disgust", "neutral"};

// Goes through the test table as an int, so the enum needs no meta-type declaration.
enum Tint { Yellow, Red, Green, Blue };

} // namespace

class TestImages : public QObject {
    Q_OBJECT

private slots:
    void emotionIcon_data();
    void emotionIcon();
    void iconsDifferAtOverlaySize();
    void appIcon();
};

// Qt Test finds this by its _data suffix and then runs emotionIcon once for each row, so a failure
// names the icon.
void TestImages::emotionIcon_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("foreheadTint");
    const QList<Tint> tints {Yellow, Yellow, Yellow, Blue, Red, Yellow, Green, Yellow};
    for (int i = 0; i < iconNames.size(); ++i)
        QTest::newRow(qPrintable(iconNames[i])) << iconNames[i] << int(tints[i]);
}

void TestImages::emotionIcon()
{
    QFETCH(QString, name);
    QFETCH(int, foreheadTint);
    const QString path = QStringLiteral(":/Images/%1.gif").arg(name);
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("gif"));
    QCOMPARE(reader.size(), QSize(256, 256));

    const QImage icon = readResource(path);
    QCOMPARE(icon.size(), QSize(256, 256));
    // Transparent round the face, opaque inside it.
    for (QPoint corner : {QPoint(0, 0), QPoint(255, 0), QPoint(0, 255), QPoint(255, 255)})
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    QCOMPARE(qAlpha(icon.pixel(128, 128)), 255);
    QCOMPARE(qAlpha(icon.pixel(128, 30)), 255);

    // Yellow needs green above 150 and red needs it below 130, so no colour passes as both. Green
    // and blue are judged relative to the red channel, which leaves the exact shade free.
    const QColor forehead = icon.pixelColor(128, 30);
    switch (Tint(foreheadTint)) {
    case Yellow:
        QVERIFY2(forehead.red() > 200 && forehead.green() > 150 && forehead.blue() < 120,
            qPrintable(forehead.name()));
        break;
    case Red:
        QVERIFY2(forehead.red() > 200 && forehead.green() < 130, qPrintable(forehead.name()));
        break;
    case Green:
        QVERIFY2(forehead.green() > forehead.red() + 20, qPrintable(forehead.name()));
        break;
    case Blue:
        QVERIFY2(forehead.blue() > forehead.red() + 40, qPrintable(forehead.name()));
        break;
    }
}

// The overlay decodes an icon at about 1.5 face widths; even at 48 px no two icons look alike.
void TestImages::iconsDifferAtOverlaySize()
{
    QList<QImage> small;
    for (const QString &name : iconNames)
        small << readResource(QStringLiteral(":/Images/%1.gif").arg(name), QSize(48, 48));
    // Starting b at a + 1 visits each pair once: 8 icons give 28 pairs.
    for (int a = 0; a < small.size(); ++a) {
        QCOMPARE(small[a].size(), QSize(48, 48));
        for (int b = a + 1; b < small.size(); ++b) {
            qint64 difference = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x) {
                    const QRgb p = small[a].pixel(x, y), q = small[b].pixel(x, y);
                    difference += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q))
                        + qAbs(qBlue(p) - qBlue(q));
                }
            // Mean over all 2304 pixels of the summed red, green and blue differences, so it
            // ranges from 0 to 765. Passing takes a total above 18432; alpha is not counted.
            const double perPixel = double(difference) / (48 * 48);
            QVERIFY2(perPixel > 8,
                qPrintable(QStringLiteral("%1 and %2 differ by %3 per pixel")
                               .arg(iconNames[a], iconNames[b])
                               .arg(perPixel)));
        }
    }
}

void TestImages::appIcon()
{
    const QImage icon = readResource(QStringLiteral(":/Images/quorvel.png"));
    QCOMPARE(icon.size(), QSize(256, 256));
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0); // rounded tile
    const QColor tile = icon.pixelColor(128, 20);
    QCOMPARE(tile.alpha(), 255);
    // Lightness is the mean of the largest and smallest channel, so a tile of 20, 30, 50 gives 35
    // and passes.
    QVERIFY2(tile.lightness() < 60, qPrintable(tile.name()));
    // The accent: the viewfinder corner and the face ring share one colour.
    const QColor corner = icon.pixelColor(46, 60);
    const QColor ring = icon.pixelColor(128, 78);
    QVERIFY2(corner.green() > 150 && corner.red() < 100, qPrintable(corner.name()));
    // Comparing hue lets the two differ in brightness. The check above also ensures the corner is
    // not grey, for which Qt reports hue -1.
    QVERIFY2(qAbs(corner.hue() - ring.hue()) < 8, qPrintable(ring.name()));
}

QTEST_MAIN(TestImages)
#include "tst_images.moc"
