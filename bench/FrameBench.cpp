// The local work of one 1280×720 frame with ten faces (decode, canvas, ten overlays with their
// icons decoded at the fitted size, ten snapshots) against its floor: one decode and ten JPEG
// encodes of the canvas.
#include "MainPageProbe.h"

#include "BitmapEncoder.h"
#include "Canvas.h"

#include "TempHome.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QPainter>

#include <cstdio>
#include <map>

using namespace Quorvel;

namespace {

constexpr int faces = 10;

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

    QImage decode() const
    {
        QBuffer buffer;
        buffer.setData(cameraJpeg);
        buffer.open(QIODevice::ReadOnly);
        return QImageReader(&buffer, "JPEG").read();
    }

    // What the analysis leaves for the overlays, as FetchEmotion makes it.
    std::shared_ptr<FrameContext> frameOf(const QImage &picture) const
    {
        auto frame = std::make_shared<FrameContext>();
        frame->photoname = QStringLiteral("2.jpg");
        frame->projectFolder = folder;
        frame->picture = picture;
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

    void settle() const
    {
        while (page->pendingOperations() > 0)
            QCoreApplication::processEvents();
        // Outside exec() deleteLater never runs by itself: the cleared overlays would pile up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

Fixture *fixture = nullptr;

void oneFrame(benchmark::State &state)
{
    fixture->settle();
    for (auto _ : state) {
        auto frame = fixture->frameOf(fixture->decode());
        for (int i = 0; i < faces; ++i)
            MainPageProbe::makeOverlay(*fixture->page, i % 8, i, frame);
        MainPageProbe::clear(*fixture->page);
        fixture->page->shownFrame = frame;
        fixture->settle();
    }
}

void floorOfOneFrame(benchmark::State &state)
{
    auto frame = fixture->frameOf(fixture->decode());
    const QImage canvas = frame->stage->render();
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture->decode());
        for (int i = 0; i < faces; ++i)
            benchmark::DoNotOptimize(BitmapEncoder::encode(canvas, BitmapEncoder::EncoderId::Jpeg));
    }
}

// Keeps each run's time per iteration for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> perIteration;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            perIteration[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(oneFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(floorOfOneFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture local;
    fixture = &local;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double frame = reporter.perIteration["oneFrame"];
    const double floor = reporter.perIteration["floorOfOneFrame"];
    if (frame > 0 && floor > 0)
        std::printf("one frame / floor = %.2f\n", frame / floor);
    benchmark::Shutdown();
    fixture = nullptr;
    return 0;
}
