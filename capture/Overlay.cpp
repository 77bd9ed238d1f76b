// The overlay canvas, the stored frame's snapshots and the mood bar.
#include "MainPage.h"

#include "BitmapEncoder.h"
#include "Border.h"
#include "Canvas.h"
#include "Grid.h"
#include "Guarded.h"
#include "Image.h"
#include "TextBox.h"
#include "Turn.h"
#include "UnhandledError.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFontMetrics>
#include <QImageReader>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>

namespace Quorvel {

using namespace std::chrono_literals;

namespace {

constexpr double IconBoxFactor = 1.5;
constexpr double R = 10;

// By dominant-emotion index, in score order.
constexpr std::array<const char *, 8> iconUris = {
    ":/Images/happiness.gif", ":/Images/sadness.gif", ":/Images/surprise.gif", ":/Images/fear.gif",
    ":/Images/anger.gif",     ":/Images/contempt.gif", ":/Images/disgust.gif", ":/Images/neutral.gif",
};

// The icons decoded once at their own size and kept: Qt's GIF reader cannot decode at a
// smaller size, so a scaled read would decode the whole picture for every face anyway.
const QImage &emotionIcon(int index)
{
    if (index < 0 || index >= int(iconUris.size()))
        throw std::out_of_range("no icon for this emotion index");
    static std::array<QImage, iconUris.size()> decoded;
    QImage &icon = decoded[index];
    if (icon.isNull()) {
        QImageReader reader(QString::fromLatin1(iconUris[index]));
        if (reader.size().isEmpty())
            throw std::runtime_error("the emotion icon cannot be read");
        icon = reader.read();
        if (icon.isNull())
            throw std::runtime_error("the emotion icon cannot be decoded");
    }
    return icon;
}

struct FittedIcon
{
    QImage picture;
    QImage premultiplied; // as the icon's pixmap keeps it, so the UI thread converts nothing
};

// Runs on a worker: the icon at the fitted size, as a read scaled to that size gives it.
FittedIcon fittedIcon(const QImage &natural, double fit)
{
    const QSize size(std::max(1, int(natural.width() * fit)), std::max(1, int(natural.height() * fit)));
    FittedIcon icon{natural.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), {}};
    if (icon.picture.hasAlphaChannel())
        icon.premultiplied = icon.picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return icon;
}

// A face as far as the picture reaches: the canvas shows nothing beyond it, and a value near
// the integer limits would overflow once scaled and converted to pixels.
FaceRectangle withinPicture(const FaceRectangle &r, double width, double height)
{
    const auto clamp = [](int value, double limit) { return int(std::clamp<double>(value, 0, std::max(limit, 0.0))); };
    return {clamp(r.Left, width), clamp(r.Top, height), clamp(r.Width, width), clamp(r.Height, height)};
}

// The snapshots of one stored frame. They are encoded and written off the UI thread, one at a
// time and in render order, so the file passes only through complete renders and ends as the
// last one; a render superseded before its turn came is skipped.
struct SnapshotQueue
{
    quint64 renders = 0;
    QImage waiting;           // the newest render, until its turn comes
    QFuture<void> storing;    // the encode and write under way
};

std::shared_ptr<SnapshotQueue> snapshotsOf(const QString &path)
{
    // Keyed by file, not by page: a new run's frame can take the name of a previous run's.
    static std::map<QString, std::weak_ptr<SnapshotQueue>> queues;
    std::erase_if(queues, [](const auto &entry) { return entry.second.expired(); });
    std::weak_ptr<SnapshotQueue> &entry = queues[path];
    auto queue = entry.lock();
    if (!queue) {
        queue = std::make_shared<SnapshotQueue>();
        entry = queue;
    }
    return queue;
}

// Runs on a worker: written through a temporary file and renamed over the stored frame, so a
// reader sees the previous complete picture or the new one, never a part, and a failure leaves
// no trace.
void storeSnapshot(const QImage &pixels, const QString &path)
{
    try {
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            BitmapEncoder::encode(pixels, BitmapEncoder::EncoderId::Jpeg, file);
            file.commit();
        }
    } catch (const std::exception &) {
        // Dropped silently, as the system drops a failed snapshot.
    }
}

void place(Canvas *canvas, QWidget *element, const QMarginsF &margin)
{
    Canvas::setMargin(element, margin);
    canvas->addChild(element);
}

// Elements are made on their canvas, so each is styled once, under the canvas's style sheet,
// instead of again when it is moved there.
Image *makeIcon(Canvas *canvas, const FittedIcon &bitmap)
{
    auto *icon = new Image(canvas);
    icon->setSource(bitmap.picture, bitmap.premultiplied);
    return icon;
}

// Font size 18 is taken as 18 pixels: the nearest to 18 device-independent units at 96 dpi.
// The page's style sheet sets every widget's font and colours; its faceLabel rule gives the
// labels their own, shared by all of them rather than parsed again for each.
TextBox *makeLabel(Canvas *canvas, const QString &name)
{
    auto *label = new TextBox(canvas);
    label->setObjectName(QStringLiteral("faceLabel"));
    // Styled before the text goes in, so the text is laid out once, in its own font.
    label->ensurePolished();
    label->setText(name);
    label->setAlignment(Qt::AlignCenter);
    // No width of its own: as wide as its text, as the system's text box sizes itself.
    label->setFixedWidth(QFontMetrics(label->font()).horizontalAdvance(name) + 24);
    return label;
}

} // namespace

void MainPage::Clear()
{
    if (ImageGrid->childCount() > 0)
        ImageGrid->clearChildren();
}

void MainPage::MakeOverlay(int Index, int faceno, std::shared_ptr<FrameContext> frame)
{
    auto icon = std::make_unique<Image>();
    ImageCollection[faceno] = icon.get();
    startDetached(overlayFace(Index, faceno, std::move(icon), std::move(frame)));
}

QCoro::Task<> MainPage::overlayFace(int Index, int faceno, std::unique_ptr<Image> icon,
                                    std::shared_ptr<FrameContext> frame)
{
    auto hold = holdOperation();
    const Turn placing(frame->overlaysPlaced);

    const QImage &natural = emotionIcon(Index);
    const FaceRectangle r = withinPicture(frame->faceRect.at(faceno).value(), frame->picWidth, frame->picHeight);
    const double fit = std::min(r.Width * IconBoxFactor / natural.width(), r.Height * IconBoxFactor / natural.height());
    // Scaled on a worker meanwhile.
    const QFuture<FittedIcon> scaling = QtConcurrent::run(fittedIcon, natural, fit);
    // The icon is placed on a later turn of the event loop, so the frame's Clear, which follows
    // the overlays' start within the same call, always comes first; and after the faces before.
    co_await guarded(this, QCoro::sleepFor(0ms));
    const FittedIcon picture = co_await guarded(this, scaling);
    co_await guarded(this, placing.before());
    if (picture.picture.isNull())
        throw std::runtime_error("the emotion icon cannot be scaled");

    const double horizontalScale = ImageGrid->Width() / frame->picWidth;
    const double verticalScale = ImageGrid->Height() / frame->picHeight;
    const QMarginsF iconMargin(horizontalScale * r.Left - r.Width, verticalScale * r.Top - r.Height, 0, 0);
    const QMarginsF labelMargin(horizontalScale * r.Left + r.Width / 4,
                                verticalScale * r.Top + verticalScale * r.Height, 0, 0);
    const QString name = frame->nameArray.value(faceno);

    // The frame's own canvas always gets the pair; the page's canvas only while it shows this frame.
    if (frame->stage) {
        place(frame->stage.get(), makeIcon(frame->stage.get(), picture), iconMargin);
        place(frame->stage.get(), makeLabel(frame->stage.get(), name), labelMargin);
    }
    if (shownFrame == frame) {
        icon->setParent(ImageGrid);
        icon->setSource(picture.picture, picture.premultiplied);
        place(ImageGrid, icon.release(), iconMargin);
        namebox[faceno] = makeLabel(ImageGrid, name);
        place(ImageGrid, namebox[faceno], labelMargin);
    }
    startDetached(Save(frame->stage.get(), frame));
}

QCoro::Task<> MainPage::Save(QWidget *element, std::shared_ptr<FrameContext> frame)
{
    auto hold = holdOperation();
    const QString path = QDir(frame->projectFolder).filePath(frame->photoname);
    const auto queue = snapshotsOf(path);
    // This render supersedes one still waiting: let it go first, so the canvas can paint on
    // in place instead of copying a picture that will never be stored.
    queue->waiting = {};
    // An element with no area has nothing to render; its snapshot fails below, quietly.
    if (element && !element->size().isEmpty()) {
        auto *canvas = qobject_cast<Canvas *>(element);
        queue->waiting = canvas ? canvas->render() : element->grab().toImage();
    }
    const quint64 render = ++queue->renders;

    co_await guarded(this, QCoro::sleepFor(0ms));
    // The frame's faces still being placed would supersede this render at once: wait for them.
    co_await guarded(this, frame->overlaysPlaced);
    // One file's snapshots are stored one after the other, in render order.
    while (!queue->storing.isFinished())
        co_await guarded(this, queue->storing);
    // A newer render of this file is on its way: storing this one would only be overwritten.
    if (queue->renders != render)
        co_return;
    const QFuture<void> storing = QtConcurrent::run(storeSnapshot, std::exchange(queue->waiting, {}), path);
    queue->storing = storing;
    co_await storing;
}

void MainPage::makeStage(FrameContext &frame)
{
    frame.stage = std::make_unique<Canvas>();
    frame.stage->setAttribute(Qt::WA_DontShowOnScreen);
    // Same name and style sheet as the page's canvas, so its labels look the same.
    frame.stage->setObjectName(ImageGrid->objectName());
    frame.stage->setStyleSheet(styleSheet());
    frame.stage->setDeclaredWidth(ImageGrid->Width());
    frame.stage->setDeclaredHeight(ImageGrid->Height());
    // Handed over, not shared: the stage's first render then paints on it in place.
    frame.stage->setBackground(frame.picture, std::exchange(frame.paintedPicture, {}));
}

void MainPage::LoadChart(const FrameContext &frame)
{
    // The leftmost shown block rounds its left corners, the rightmost its right ones; blocks
    // at zero keep their radii.
    const std::array<std::pair<Border *, double>, 3> blocks = {{{PosBlock, frame.PosPerc}, {NeuBlock, frame.NeuPerc}, {NegBlock, frame.NegPerc}}};
    const auto shown = [](const auto &block) { return block.second != 0; };
    const auto first = std::find_if(blocks.begin(), blocks.end(), shown);
    const auto last = std::find_if(blocks.rbegin(), blocks.rend(), shown);
    for (auto it = first; it != blocks.end(); ++it) {
        if (!shown(*it))
            continue;
        const double left = it == first ? R : 0;
        const double right = &*it == &*last ? R : 0;
        it->first->setCornerRadius({left, right, right, left});
    }

    const double unit = CanvasGrid->width() / 100.0;
    for (const auto &[block, perc] : blocks)
        block->setWidth(unit * perc);
}

} // namespace Quorvel
