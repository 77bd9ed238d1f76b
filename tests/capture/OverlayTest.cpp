#include "MainPageProbe.h"

#include "Border.h"
#include "Canvas.h"
#include "Grid.h"
#include "Image.h"
#include "TextBlock.h"
#include "TextBox.h"
#include "UnhandledError.h"

#include "StderrCapture.h"
#include "TempHome.h"

#include <QDir>
#include <QImageReader>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <limits>

#include <sys/inotify.h>
#include <unistd.h>

using namespace Quorvel;

Q_DECLARE_METATYPE(Quorvel::CornerRadius)

namespace {

const QColor bare(40, 90, 140);

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage decode(const QByteArray &bytes)
{
    return QImage::fromData(bytes, "JPEG");
}

int distance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Counts the times a file in the folder is put in place (created, or renamed over).
class FolderWatch
{
public:
    explicit FolderWatch(const QString &folder)
        : fd(inotify_init1(IN_NONBLOCK))
    {
        inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~FolderWatch() { close(fd); }

    int placements(const QString &name)
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                if (event->len > 0 && QFile::decodeName(event->name) == name)
                    ++count;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    int fd;
    int count = 0;
};

// The stored file's contents as a look before each event finds them, whenever it was put in
// place since the previous look. Snapshots are written off the UI thread, so two replacements
// between looks show as the later one.
class ReplacementLog : public QObject
{
public:
    ReplacementLog(const QString &folder, const QString &fileName)
        : watch(folder), path(QDir(folder).filePath(fileName)), name(fileName)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    QList<QByteArray> contents()
    {
        look();
        return seen;
    }

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        look();
        return false;
    }

private:
    void look()
    {
        const int placements = watch.placements(name);
        if (placements > counted) {
            counted = placements;
            seen << read(path);
        }
    }

    FolderWatch watch;
    QString path;
    QString name;
    int counted = 0;
    QList<QByteArray> seen;
};

// Mean of the channel differences, 0 to 765: small for a JPEG of the same picture.
double meanDistance(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 765;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += distance(a.pixel(x, y), b.pixel(x, y));
    return sum / (a.width() * a.height());
}

} // namespace

class OverlayTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempHome> home;
    QString folder;

    // A frame as the analysis leaves it for the overlays: its picture on the page's canvas and
    // on its own stage, the camera's JPEG stored as 2.jpg.
    std::shared_ptr<FrameContext> frameOn(MainPage &page, QSizeF frameSize)
    {
        auto frame = std::make_shared<FrameContext>();
        frame->IDcounter = 2;
        frame->photoname = QStringLiteral("2.jpg");
        frame->projectFolder = folder;
        frame->photo = QDir(folder).filePath(frame->photoname);
        frame->picture = QImage(64, 36, QImage::Format_RGB32);
        frame->picture.fill(bare);
        frame->picture.save(frame->photo, "JPEG");
        frame->picWidth = frameSize.width();
        frame->picHeight = frameSize.height();
        MainPageProbe::makeStage(page, *frame);
        page.ImageGrid->setBackground(frame->picture);
        return frame;
    }

    static void addFace(FrameContext &frame, int faceno, FaceRectangle r, const QString &name)
    {
        frame.faceRect[faceno] = r;
        if (frame.nameArray.size() <= faceno)
            frame.nameArray.resize(faceno + 1);
        frame.nameArray[faceno] = name;
    }

    static void smallCanvas(MainPage &page)
    {
        page.ImageGrid->setDeclaredWidth(640);
        page.ImageGrid->setDeclaredHeight(360);
    }

private slots:
    void init()
    {
        home = std::make_unique<TempHome>();
        folder = home->pictures() + "/Quorvel";
        QDir().mkpath(folder);
    }
    void cleanup() { home.reset(); }

    void overlayGeometry_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QSizeF>("frameSize");
        QTest::addColumn<QRect>("face");
        QTest::addColumn<QSize>("decoded");
        QTest::addColumn<QPointF>("iconMargin");
        QTest::addColumn<QPointF>("labelMargin");

        QTest::newRow("half scale") << 0 << "happiness" << QSizeF(1280, 720) << QRect(400, 200, 120, 100)
                                    << QSize(150, 150) << QPointF(80, 0) << QPointF(230, 150);
        QTest::newRow("width 121") << 4 << "anger" << QSizeF(1280, 720) << QRect(400, 200, 121, 100)
                                   << QSize(150, 150) << QPointF(79, 0) << QPointF(230, 150);
        QTest::newRow("near the left edge") << 7 << "neutral" << QSizeF(640, 360) << QRect(50, 60, 120, 100)
                                            << QSize(150, 150) << QPointF(-70, -40) << QPointF(80, 160);
        QTest::newRow("narrow face") << 1 << "sadness" << QSizeF(640, 360) << QRect(300, 100, 40, 200)
                                     << QSize(60, 60) << QPointF(260, -100) << QPointF(310, 300);
    }

    void overlayGeometry()
    {
        QFETCH(int, index);
        QFETCH(QString, icon);
        QFETCH(QSizeF, frameSize);
        QFETCH(QRect, face);
        QFETCH(QSize, decoded);
        QFETCH(QPointF, iconMargin);
        QFETCH(QPointF, labelMargin);

        MainPage page;
        smallCanvas(page);
        auto frame = frameOn(page, frameSize);
        addFace(*frame, 5, {face.x(), face.y(), face.width(), face.height()}, QStringLiteral("Maren Holt"));
        page.shownFrame = frame;
        MainPageProbe::makeOverlay(page, index, 5, frame);
        QCOMPARE(page.ImageGrid->childCount(), 0);
        QTRY_COMPARE(page.ImageGrid->childCount(), 2);

        QImageReader reader(":/Images/" + icon + ".gif");
        reader.setScaledSize(decoded);
        const QImage reference = reader.read();
        for (Canvas *canvas : {page.ImageGrid, frame->stage.get()}) {
            QCOMPARE(canvas->childCount(), 2);
            auto *image = qobject_cast<Image *>(canvas->childAt(0));
            QVERIFY(image);
            QCOMPARE(image->Source().size(), decoded);
            QCOMPARE(image->Source(), reference);
            // Shown as the picture itself would be.
            QCOMPARE(image->pixmap().toImage(), QPixmap::fromImage(reference).toImage());
            QCOMPARE(image->pos(), iconMargin.toPoint());

            auto *label = qobject_cast<TextBox *>(canvas->childAt(1));
            QVERIFY(label);
            QCOMPARE(label->text(), QStringLiteral("Maren Holt"));
            QCOMPARE(label->alignment(), Qt::AlignCenter);
            QCOMPARE(label->font().pixelSize(), 18);
            QCOMPARE(Canvas::margin(label), QMarginsF(labelMargin.x(), labelMargin.y(), 0, 0));
            QCOMPARE(label->pos(), labelMargin.toPoint());
        }
        QCOMPARE(page.ImageCollection[5].data(), page.ImageGrid->childAt(0));
        QCOMPARE(static_cast<QWidget *>(page.namebox[5].data()), page.ImageGrid->childAt(1));
    }

    // A frame the page's canvas no longer shows draws only on its own stage.
    void olderFrameDrawsOnlyOnItsStage()
    {
        MainPage page;
        smallCanvas(page);
        auto older = frameOn(page, QSizeF(1280, 720));
        addFace(*older, 0, {400, 200, 120, 100}, QStringLiteral("Unknown"));
        page.shownFrame = std::make_shared<FrameContext>();
        MainPageProbe::makeOverlay(page, 0, 0, older);
        QTRY_COMPARE(older->stage->childCount(), 2);
        QCOMPARE(page.ImageGrid->childCount(), 0);
    }

    void clearRemovesEveryOverlayAndKeepsThePicture_data()
    {
        QTest::addColumn<int>("children");
        QTest::newRow("empty canvas") << 0;
        QTest::newRow("two pairs") << 4;
    }

    void clearRemovesEveryOverlayAndKeepsThePicture()
    {
        QFETCH(int, children);
        MainPage page;
        auto frame = frameOn(page, QSizeF(64, 36));
        for (int i = 0; i < children; ++i)
            page.ImageGrid->addChild(new TextBox(QStringLiteral("earlier")));
        MainPageProbe::clear(page);
        QCOMPARE(page.ImageGrid->childCount(), 0);
        QCOMPARE(page.ImageGrid->Background(), frame->picture);
    }

    // The analysis starts the overlays and clears the canvas in one call: the clear must
    // remove only the earlier frame's elements.
    void clearComesBeforeTheNewOverlay()
    {
        MainPage page;
        smallCanvas(page);
        page.ImageGrid->addChild(new TextBox(QStringLiteral("earlier frame")));
        auto frame = frameOn(page, QSizeF(1280, 720));
        addFace(*frame, 0, {400, 200, 120, 100}, QStringLiteral("Ines"));
        MainPageProbe::makeOverlay(page, 0, 0, frame);
        MainPageProbe::clear(page);
        page.shownFrame = frame;
        QTRY_COMPARE(page.ImageGrid->childCount(), 2);
        QVERIFY(qobject_cast<Image *>(page.ImageGrid->childAt(0)));
        QCOMPARE(qobject_cast<TextBox *>(page.ImageGrid->childAt(1))->text(), QStringLiteral("Ines"));
    }

    // Each face's snapshot is the whole canvas as it then stands. The stored frame passes only
    // through complete snapshots, in the order the faces came, and ends with every face.
    void threeFacesLeaveCompleteSnapshotsInOrder()
    {
        MainPage page;
        smallCanvas(page);
        QTRY_COMPARE(page.pendingOperations(), 0);
        auto frame = frameOn(page, QSizeF(1280, 720));
        addFace(*frame, 0, {300, 250, 120, 120}, QStringLiteral("Maren Holt"));
        addFace(*frame, 1, {700, 250, 120, 120}, QStringLiteral("Unknown"));
        addFace(*frame, 2, {1100, 300, 100, 100}, QStringLiteral("Ines"));
        ReplacementLog log(folder, frame->photoname);

        MainPageProbe::makeOverlay(page, 0, 0, frame);
        MainPageProbe::makeOverlay(page, 7, 1, frame);
        MainPageProbe::makeOverlay(page, 1, 2, frame);
        MainPageProbe::clear(page);
        page.shownFrame = frame;
        QTRY_COMPARE(page.pendingOperations(), 0);
        QCOMPARE(page.ImageGrid->childCount(), 6);

        // Per face, its icon's centre and a spot inside its label.
        const QList<std::pair<QPoint, QPoint>> pairs{
            {QPoint(120, 95), QPoint(184, 189)}, {QPoint(320, 95), QPoint(384, 189)}, {QPoint(525, 125), QPoint(579, 204)}};
        const QList<QByteArray> snapshots = log.contents();
        QVERIFY(!snapshots.isEmpty());
        int shownBefore = 0;
        for (int n = 0; n < snapshots.size(); ++n) {
            const QByteArray &bytes = snapshots[n];
            QVERIFY2(bytes.startsWith("\xFF\xD8") && bytes.endsWith("\xFF\xD9"), qPrintable(QString::number(n)));
            const QImage image = decode(bytes);
            QCOMPARE(image.size(), QSize(640, 360));
            QVERIFY(distance(image.pixel(630, 350), bare) < 24);
            // The faces drawn are the first ones, each with its icon and label, and more than before.
            int shown = 0;
            while (shown < 3 && distance(image.pixel(pairs[shown].first), bare) > 60)
                ++shown;
            QVERIFY2(shown > shownBefore, qPrintable(QStringLiteral("snapshot %1 shows %2 faces").arg(n).arg(shown)));
            for (int face = 0; face < 3; ++face) {
                for (const QPoint spot : {pairs[face].first, pairs[face].second})
                    QVERIFY2((distance(image.pixel(spot), bare) > 60) == (face < shown),
                             qPrintable(QStringLiteral("snapshot %1, face %2").arg(n).arg(face)));
            }
            shownBefore = shown;
        }
        QCOMPARE(shownBefore, 3);
        QCOMPARE(read(frame->photo), snapshots.last());
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{frame->photoname});
    }

    void overlappingSnapshotsLeaveTheLastRender_data()
    {
        QTest::addColumn<bool>("turnBetween");
        QTest::newRow("back to back") << false;
        // Each snapshot's encode may then be under way while the next render comes.
        QTest::newRow("a turn of the event loop apart") << true;
    }

    // Snapshots started one after the other while the canvas changes: each stored state is a
    // whole file put in place (a rename, never a rewrite of the stored file), the states come in
    // render order, and the file ends as the last render.
    void overlappingSnapshotsLeaveTheLastRender()
    {
        QFETCH(bool, turnBetween);
        MainPage page;
        smallCanvas(page);
        auto frame = frameOn(page, QSizeF(640, 360));
        ReplacementLog log(folder, frame->photoname);
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
        QList<QImage> renders;
        for (const QColor &colour : colours) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(colour);
            frame->stage->setBackground(picture);
            frame->stage->addChild(new TextBox(colour.name()));
            renders << frame->stage->render();
            startDetached(MainPageProbe::save(page, frame->stage.get(), frame));
            if (turnBetween)
                QCoreApplication::processEvents();
        }
        QTRY_COMPARE(page.pendingOperations(), 0);
        const QList<QByteArray> states = log.contents();
        QVERIFY(!states.isEmpty());
        int before = -1;
        for (const QByteArray &bytes : states) {
            const QImage image = decode(bytes);
            QCOMPARE(image.size(), QSize(640, 360));
            qsizetype match = 0;
            while (match < renders.size() && meanDistance(image, renders[match]) >= 8)
                ++match;
            QVERIFY2(match < renders.size(), "a stored state that is no render");
            QVERIFY2(match > before, qPrintable(QStringLiteral("render %1 stored after render %2").arg(match).arg(before)));
            before = int(match);
        }
        QCOMPARE(before, int(renders.size()) - 1);
        QCOMPARE(read(frame->photo), states.last());
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{frame->photoname});
    }

    void snapshotIsWhatAWholePaintGives_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("faces added") << "";
        QTest::newRow("an icon moved") << "move";
        QTest::newRow("a label hidden") << "hide";
        QTest::newRow("an icon raised") << "raise";
        QTest::newRow("a face removed") << "remove";
        QTest::newRow("a picture with alpha") << "background";
        QTest::newRow("no picture") << "placeholder";
        QTest::newRow("cleared") << "clear";
    }

    // However a snapshot is painted, it holds what painting the whole canvas at once gives,
    // after each face and after the canvas changes.
    void snapshotIsWhatAWholePaintGives()
    {
        QFETCH(QString, change);
        MainPage page;
        smallCanvas(page);
        auto frame = frameOn(page, QSizeF(1280, 720));
        const QList<QRect> faces{{300, 250, 160, 160}, {420, 300, 200, 180}, {700, 250, 120, 120}};
        for (int i = 0; i < faces.size(); ++i)
            addFace(*frame, i, {faces[i].x(), faces[i].y(), faces[i].width(), faces[i].height()}, QStringLiteral("Zoë Ångström"));
        Canvas *stage = frame->stage.get();
        const auto wholePaint = [&] {
            QImage image(stage->size() * stage->devicePixelRatioF(), QImage::Format_ARGB32);
            image.setDevicePixelRatio(stage->devicePixelRatioF());
            image.fill(Qt::black);
            static_cast<QWidget *>(stage)->render(&image);
            return image;
        };
        for (int i = 0; i < faces.size(); ++i) {
            MainPageProbe::makeOverlay(page, i, i, frame);
            QTRY_COMPARE(stage->childCount(), 2 * (i + 1));
            QCOMPARE(stage->render().convertToFormat(QImage::Format_ARGB32), wholePaint());
        }
        if (change == "move")
            Canvas::setMargin(stage->childAt(0), QMarginsF(20, 30, 0, 0));
        else if (change == "hide")
            stage->childAt(3)->hide();
        else if (change == "raise")
            stage->childAt(0)->raise();
        else if (change == "remove")
            delete stage->childAt(2);
        else if (change == "background")
            stage->setBackground(QImage(QStringLiteral(":/Images/quorvel.png")));
        else if (change == "placeholder")
            stage->setBackground(QImage());
        else if (change == "clear") {
            stage->clearChildren();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const QImage snapshot = stage->render();
        QVERIFY(!snapshot.hasAlphaChannel());
        QCOMPARE(snapshot.convertToFormat(QImage::Format_ARGB32), wholePaint());
        QTRY_COMPARE(page.pendingOperations(), 0);
    }

    void prepaintedPictureRendersTheSame_data()
    {
        QTest::addColumn<QSize>("prepaintedSize");
        QTest::newRow("canvas size") << QSize(640, 360);
        QTest::newRow("another size") << QSize(320, 180);
    }

    // A picture painted beforehand, at the canvas's size or not, gives the very pixels the
    // canvas paints from the picture itself, under later faces and when painted whole again.
    void prepaintedPictureRendersTheSame()
    {
        QFETCH(QSize, prepaintedSize);
        // Noise: any other scaling of it shows.
        QImage picture(1280, 720, QImage::Format_RGB32);
        QRandomGenerator noise(7);
        for (int y = 0; y < picture.height(); ++y)
            noise.fillRange(reinterpret_cast<quint32 *>(picture.scanLine(y)), picture.width());

        QList<QImage> renders;
        for (const bool prepainted : {false, true}) {
            Canvas canvas;
            canvas.setStyleSheet(QStringLiteral("Quorvel--Canvas > Quorvel--TextBox { background-color: rgba(0, 0, 0, 200); }"));
            canvas.setDeclaredWidth(640);
            canvas.setDeclaredHeight(360);
            canvas.setBackground(picture, prepainted ? Canvas::paintedOver(picture, prepaintedSize) : QImage());
            renders << canvas.render();
            auto *label = new TextBox(QStringLiteral("Zoë Ångström"), &canvas);
            Canvas::setMargin(label, QMarginsF(100, 120, 0, 0));
            canvas.addChild(label);
            renders << canvas.render();
            // Painted whole again.
            Canvas::setMargin(label, QMarginsF(300, 200, 0, 0));
            renders << canvas.render();
        }
        QCOMPARE(renders[3], renders[0]);
        QCOMPARE(renders[4], renders[1]);
        QCOMPARE(renders[5], renders[2]);
        QVERIFY(renders[1] != renders[0]);
        QVERIFY(renders[2] != renders[1]);
    }

    void faceNearTheIntegerLimits_data()
    {
        // Left, top, width, height: QRect cannot hold these, its right edge would overflow.
        QTest::addColumn<QList<int>>("face");
        constexpr int most = std::numeric_limits<int>::max();
        constexpr int least = std::numeric_limits<int>::min();
        QTest::newRow("far right and down") << QList<int>{most, most, 120, 100};
        QTest::newRow("far left and up") << QList<int>{least, least, 120, 100};
        QTest::newRow("largest size") << QList<int>{400, 200, most, most};
        QTest::newRow("everything largest") << QList<int>{most, most, most, most};
        QTest::newRow("negative size") << QList<int>{400, 200, least, least};
        QTest::newRow("mixed") << QList<int>{most, least, least, most};
    }

    // An answer that is odd but not malformed: the face is drawn within what the canvas can
    // hold, nothing fails, and its snapshot is stored.
    void faceNearTheIntegerLimits()
    {
        QFETCH(QList<int>, face);
        MainPage page;
        smallCanvas(page);
        const QSizeF frameSize(1280, 720);
        auto frame = frameOn(page, frameSize);
        addFace(*frame, 0, {face[0], face[1], face[2], face[3]}, QStringLiteral("Ines"));
        const QByteArray before = read(frame->photo);
        page.shownFrame = frame;
        StderrCapture errors;
        MainPageProbe::makeOverlay(page, 2, 0, frame);
        QTRY_COMPARE(page.pendingOperations(), 0);
        QCOMPARE(errors.text(), QByteArray());

        for (Canvas *canvas : {page.ImageGrid, frame->stage.get()}) {
            QCOMPARE(canvas->childCount(), 2);
            auto *icon = qobject_cast<Image *>(canvas->childAt(0));
            QVERIFY(icon);
            // No larger than for a face as large as the picture, and where such a face puts it.
            QVERIFY(!icon->Source().isNull());
            QVERIFY(icon->Source().width() <= 1.5 * frameSize.width() && icon->Source().height() <= 1.5 * frameSize.height());
            QVERIFY(icon->x() >= -frameSize.width() && icon->x() <= canvas->width());
            QVERIFY(icon->y() >= -frameSize.height() && icon->y() <= canvas->height());
            QWidget *label = canvas->childAt(1);
            QVERIFY(label->x() >= 0 && label->x() <= canvas->width() + frameSize.width() / 4);
            QVERIFY(label->y() >= 0 && label->y() <= 2 * canvas->height());
        }
        const QByteArray after = read(frame->photo);
        QVERIFY(after != before);
        QCOMPARE(decode(after).size(), QSize(640, 360));
    }

    void canvasHoldsFarPlacesAtItsLimits_data()
    {
        QTest::addColumn<double>("place");
        QTest::addColumn<int>("held");
        QTest::newRow("far beyond") << 1e300 << QWIDGETSIZE_MAX;
        QTest::newRow("far before") << -1e300 << -QWIDGETSIZE_MAX;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QWIDGETSIZE_MAX;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::newRow("near") << -12.5 << -13;
    }

    // A place or size no widget can take is held at the nearest one it can, and the canvas still
    // renders.
    void canvasHoldsFarPlacesAtItsLimits()
    {
        QFETCH(double, place);
        QFETCH(int, held);
        Canvas canvas;
        canvas.setDeclaredWidth(place);
        canvas.setDeclaredHeight(360);
        QCOMPARE(canvas.width(), std::clamp(held, 0, QWIDGETSIZE_MAX));
        canvas.setDeclaredWidth(640);
        auto *child = new TextBox(QStringLiteral("far"));
        Canvas::setMargin(child, QMarginsF(place, place, 0, 0));
        canvas.addChild(child);
        QCOMPARE(child->pos(), QPoint(held, held));
        QCOMPARE(canvas.render().size(), QSize(640, 360));
    }

    void failedSnapshotIsDroppedSilently_data()
    {
        QTest::addColumn<bool>("emptyCanvas");
        QTest::addColumn<bool>("folderGone");
        QTest::newRow("nothing rendered") << true << false;
        QTest::newRow("folder gone") << false << true;
    }

    void failedSnapshotIsDroppedSilently()
    {
        QFETCH(bool, emptyCanvas);
        QFETCH(bool, folderGone);
        MainPage page;
        smallCanvas(page);
        auto frame = frameOn(page, QSizeF(640, 360));
        const QByteArray before = read(frame->photo);
        const QString status = page.output->text();
        Canvas nothing;
        nothing.setDeclaredWidth(0);
        if (folderGone)
            frame->projectFolder = frame->photo + "/Quorvel";
        QTRY_COMPARE(page.pendingOperations(), 0);

        QTest::failOnWarning(QRegularExpression(".*"));
        StderrCapture errors;
        startDetached(MainPageProbe::save(page, emptyCanvas ? &nothing : frame->stage.get(), frame));
        QTRY_COMPARE(page.pendingOperations(), 0);
        QCOMPARE(errors.text(), QByteArray());
        QCOMPARE(read(frame->photo), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{frame->photoname});
        QCOMPARE(page.output->text(), status);
    }

    void loadChart_data()
    {
        QTest::addColumn<QList<double>>("percentages");
        QTest::addColumn<QList<CornerRadius>>("radii");
        QTest::addColumn<QList<double>>("widths");

        const CornerRadius kept{3, 3, 3, 3}, all{10, 10, 10, 10}, left{10, 0, 0, 10}, right{0, 10, 10, 0}, none{};
        QTest::newRow("one Happy") << QList<double>{100, 0, 0} << QList{all, kept, kept} << QList<double>{800, 0, 0};
        QTest::newRow("negative only") << QList<double>{0, 0, 100} << QList{kept, kept, all} << QList<double>{0, 0, 800};
        QTest::newRow("three classes") << QList<double>{33.33, 33.33, 33.33} << QList{left, none, right}
                                       << QList<double>{266.64, 266.64, 266.64};
        QTest::newRow("Neutral and Angry") << QList<double>{0, 50, 50} << QList{kept, left, right} << QList<double>{0, 400, 400};
        QTest::newRow("positive and negative") << QList<double>{25, 0, 75} << QList{left, kept, right}
                                               << QList<double>{200, 0, 600};
        QTest::newRow("all zero") << QList<double>{0, 0, 0} << QList{kept, kept, kept} << QList<double>{0, 0, 0};
    }

    void loadChart()
    {
        QFETCH(QList<double>, percentages);
        QFETCH(QList<CornerRadius>, radii);
        QFETCH(QList<double>, widths);

        MainPage page;
        page.CanvasGrid->setFixedWidth(800);
        const QList<Border *> blocks{page.PosBlock, page.NeuBlock, page.NegBlock};
        for (Border *block : blocks)
            block->setCornerRadius({3, 3, 3, 3});
        FrameContext frame;
        frame.PosPerc = percentages[0];
        frame.NeuPerc = percentages[1];
        frame.NegPerc = percentages[2];
        MainPageProbe::loadChart(page, frame);
        QCOMPARE(page.CanvasGrid->width(), 800);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(blocks[i]->cornerRadius(), radii[i]);
            QCOMPARE(blocks[i]->Width(), widths[i]);
        }
    }
};

QTEST_MAIN(OverlayTest)
#include "OverlayTest.moc"
