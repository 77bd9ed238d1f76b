// The local work of one 1280×720 frame with ten faces, as the page does it (decode on a worker,
// canvas, ten overlays, ten snapshots), against a fixed floor measured in the same run: one decode and ten
// encodes with libjpeg-turbo at quality 90, and ten atomic replacements of a file. Prints the
// UI thread's time per frame and the wall time until the last snapshot is stored, each over the
// floor, and exits with 1 when either is past its bound.
#include "MainPageProbe.h"

#include "Canvas.h"

#include "TempHome.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

// After <cstdio>, which it needs.
#include <jpeglib.h>

using namespace Quorvel;

namespace {

constexpr int faces = 10;
constexpr double uiBound = 0.5;
constexpr double wallBound = 1.5;

// Times the events the UI thread handles while a frame's work goes on elsewhere.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!timing || depth > 0)
            return QApplication::notify(receiver, event);
        ++depth;
        clock.start();
        const bool handled = QApplication::notify(receiver, event);
        busyNs += clock.nsecsElapsed();
        --depth;
        return handled;
    }

    bool timing = false;
    qint64 busyNs = 0;

private:
    int depth = 0;
    QElapsedTimer clock;
};

TimedApplication *application = nullptr;

// The floor's codec: libjpeg-turbo straight from the rows, quality 90, 96 dpi.
QImage jpegDecode(const QByteArray &bytes)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

QByteArray jpegEncode(const QImage &bgrx)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(bgrx.width());
    info.image_height = JDIMENSION(bgrx.height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    info.density_unit = 1;
    info.X_density = 96;
    info.Y_density = 96;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uchar *>(bgrx.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(size));
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

struct Fixture
{
    TempHome home;
    QString folder;
    QByteArray cameraJpeg;
    std::unique_ptr<MainPage> page;

    Fixture()
    {
        folder = home.pictures() + "/Quorvel";
        QDir().mkpath(folder);
        QImage still(1280, 720, QImage::Format_RGB32);
        QPainter painter(&still);
        QLinearGradient gradient(0, 0, 1280, 720);
        gradient.setColorAt(0, QColor(52, 60, 78));
        gradient.setColorAt(1, QColor(160, 130, 110));
        painter.fillRect(still.rect(), gradient);
        painter.setBrush(QColor(224, 182, 150));
        for (int i = 0; i < faces; ++i)
            painter.drawEllipse(faceRect(i));
        painter.end();
        QBuffer buffer(&cameraJpeg);
        buffer.open(QIODevice::WriteOnly);
        still.save(&buffer, "JPEG", 90);
        page = std::make_unique<MainPage>();
    }

    static QRect faceRect(int i) { return QRect(40 + (i % 5) * 250, 120 + (i / 5) * 320, 110 + i * 4, 130); }

    // As the page reads the stored still.
    QImage decode() const
    {
        QBuffer buffer;
        buffer.setData(cameraJpeg);
        buffer.open(QIODevice::ReadOnly);
        return QImageReader(&buffer, "JPEG").read();
    }

    // What the analysis leaves for the overlays, as FetchEmotion makes it.
    std::shared_ptr<FrameContext> frameOf(std::pair<QImage, QImage> &&still) const
    {
        const QImage picture = std::move(still.first);
        auto frame = std::make_shared<FrameContext>();
        frame->photoname = QStringLiteral("2.jpg");
        frame->projectFolder = folder;
        frame->picture = picture;
        frame->paintedPicture = std::move(still.second);
        frame->picWidth = picture.width();
        frame->picHeight = picture.height();
        MainPageProbe::makeStage(*page, *frame);
        page->ImageGrid->setBackground(picture);
        for (int i = 0; i < faces; ++i) {
            const QRect r = faceRect(i);
            frame->faceRect[i] = FaceRectangle{r.x(), r.y(), r.width(), r.height()};
            frame->nameArray << (i % 3 ? QStringLiteral("Unknown") : QStringLiteral("Maren Holt"));
        }
        return frame;
    }

    // Waits in the event loop until the still is decoded and painted at the canvas's size on a
    // worker, as the page does it; gives both and adds the time the UI thread spent handling
    // events meanwhile.
    std::pair<QImage, QImage> decodeAside(qint64 &busyNs) const
    {
        application->busyNs = 0;
        application->timing = true;
        const QSize canvas = page->ImageGrid->size();
        const auto decoding = QtConcurrent::run([this, canvas] {
            const QImage still = decode();
            return std::pair(still, Canvas::paintedOver(still, canvas));
        });
        QFutureWatcher<std::pair<QImage, QImage>> watcher;
        watcher.setFuture(decoding);
        while (!watcher.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        application->timing = false;
        busyNs += application->busyNs;
        return decoding.result();
    }

    // Waits in the event loop until every snapshot is stored and the cleared overlays are gone;
    // gives the time the UI thread spent handling events meanwhile.
    qint64 settle() const
    {
        application->busyNs = 0;
        application->timing = true;
        while (page->pendingOperations() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Outside exec() deleteLater never runs by itself: the cleared overlays would pile up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        application->timing = false;
        return application->busyNs;
    }
};

Fixture *fixture = nullptr;

// Real time: until the last snapshot is stored. "ui_ms": the UI thread's share of it.
void oneFrame(benchmark::State &state)
{
    fixture->settle();
    double uiMs = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        qint64 busy = 0;
        auto still = fixture->decodeAside(busy);
        clock.start();
        auto frame = fixture->frameOf(std::move(still));
        for (int i = 0; i < faces; ++i)
            MainPageProbe::makeOverlay(*fixture->page, i % 8, i, frame);
        MainPageProbe::clear(*fixture->page);
        fixture->page->shownFrame = frame;
        busy += clock.nsecsElapsed();
        uiMs += double(busy + fixture->settle()) / 1e6;
    }
    state.counters["ui_ms"] = benchmark::Counter(uiMs, benchmark::Counter::kAvgIterations);
}

void floorOfOneFrame(benchmark::State &state)
{
    // Ten encodes of a canvas-sized picture of the frame.
    const QImage canvas = jpegDecode(fixture->cameraJpeg)
                              .scaled(int(fixture->page->ImageGrid->Width()), int(fixture->page->ImageGrid->Height()));
    const QString path = QDir(fixture->folder).filePath(QStringLiteral("floor.jpg"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(jpegDecode(fixture->cameraJpeg));
        for (int i = 0; i < faces; ++i) {
            const QByteArray jpeg = jpegEncode(canvas);
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.commit())
                state.SkipWithError("the floor's file cannot be replaced");
        }
    }
}

// Keeps each benchmark's time per iteration and UI share for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Figures
    {
        double realMs = 0;
        double uiMs = 0;
        int runs = 0;
        bool mean = false;
    };
    std::map<std::string, Figures> figures;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // Under --benchmark_repetitions the mean row stands for the repetitions; the other
            // aggregates (median, stddev, cv) are no times per iteration.
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (run.run_type == Run::RT_Aggregate && !mean)
                continue;
            Figures &f = figures[run.run_name.function_name];
            if (f.mean)
                continue;
            if (mean)
                f = {};
            const auto ui = run.counters.find("ui_ms");
            f.realMs += run.GetAdjustedRealTime();
            f.uiMs += ui == run.counters.end() ? 0 : ui->second.value;
            f.runs += 1;
            f.mean = mean;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Without a mean row, the repetitions' average.
    Figures of(const std::string &name)
    {
        Figures f = figures[name];
        if (f.runs > 1)
            f = {f.realMs / f.runs, f.uiMs / f.runs, 1, f.mean};
        return f;
    }
};

} // namespace

BENCHMARK(oneFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(floorOfOneFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    application = &app;
    benchmark::Initialize(&argc, argv);
    Fixture local;
    fixture = &local;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto frame = reporter.of("oneFrame");
    const double floor = reporter.of("floorOfOneFrame").realMs;
    int status = 0;
    if (frame.runs > 0 && floor > 0) {
        const double ui = frame.uiMs / floor;
        const double wall = frame.realMs / floor;
        std::printf("UI thread per frame over floor = %.2f\n", ui);
        std::printf("wall time to last snapshot over floor = %.2f\n", wall);
        if (ui > uiBound || wall > wallBound) {
            std::fprintf(stderr, "over the bounds: UI thread at most %.1f, wall time at most %.1f\n", uiBound, wallBound);
            status = 1;
        }
    }
    benchmark::Shutdown();
    fixture = nullptr;
    application = nullptr;
    return status;
}
