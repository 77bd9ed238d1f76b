// The overlay canvas, the stored frame's snapshots and the mood bar.
#include "MainPage.h"

#include "BitmapEncoder.h"
#include "Border.h"
#include "Canvas.h"
#include "Grid.h"
#include "Image.h"
#include "Storage.h"
#include "TextBox.h"
#include "UnhandledError.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImageReader>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Quorvel {

namespace {

constexpr double IconBoxFactor = 1.5;
constexpr double R = 10;

// By dominant-emotion index, in score order.
constexpr std::array<const char *, 8> iconUris = {
    ":/Images/happiness.gif", ":/Images/sadness.gif", ":/Images/surprise.gif", ":/Images/fear.gif",
    ":/Images/anger.gif",     ":/Images/contempt.gif", ":/Images/disgust.gif", ":/Images/neutral.gif",
};

void place(Canvas *canvas, QWidget *element, const QMarginsF &margin)
{
    Canvas::setMargin(element, margin);
    canvas->addChild(element);
}

Image *makeIcon(const QImage &bitmap)
{
    auto *icon = new Image;
    icon->setSource(bitmap);
    return icon;
}

// Font size 18 is taken as 18 pixels: the nearest to 18 device-independent units at 96 dpi.
// The page's style sheet sets every widget's font and colours, so the label carries its own.
TextBox *makeLabel(const QString &name)
{
    auto *label = new TextBox;
    label->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 200); color: white; font-size: 18px;"
                                        " border: none; padding: 2px 8px;"));
    label->setText(name);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(18);
    label->setFont(font);
    // No width of its own: as wide as its text, as the system's text box sizes itself.
    label->setFixedWidth(QFontMetrics(font).horizontalAdvance(name) + 24);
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
    // The icon stream arrives on a later turn of the event loop, so the frame's Clear, which
    // follows the overlays' start within the same call, always comes first.
    co_await Storage::yield();
    if (!hold)
        co_return;
    if (Index < 0 || Index >= int(iconUris.size()))
        throw std::out_of_range("no icon for this emotion index");
    box = std::make_unique<QFile>(QString::fromLatin1(iconUris[Index]));
    if (!box->open(QIODevice::ReadOnly))
        throw std::runtime_error("the emotion icon cannot be opened");

    QImageReader bitmap(box.get());
    const QSize natural = bitmap.size();
    if (natural.isEmpty())
        throw std::runtime_error("the emotion icon cannot be read");
    const FaceRectangle r = frame->faceRect.at(faceno).value();
    const double fit = std::min(r.Width * IconBoxFactor / natural.width(), r.Height * IconBoxFactor / natural.height());
    bitmap.setScaledSize(QSize(int(natural.width() * fit), int(natural.height() * fit)));
    const QImage picture = bitmap.read();
    box.reset();
    if (picture.isNull())
        throw std::runtime_error("the emotion icon cannot be decoded");

    const double horizontalScale = ImageGrid->Width() / frame->picWidth;
    const double verticalScale = ImageGrid->Height() / frame->picHeight;
    const QMarginsF iconMargin(horizontalScale * r.Left - r.Width, verticalScale * r.Top - r.Height, 0, 0);
    const QMarginsF labelMargin(horizontalScale * r.Left + r.Width / 4,
                                verticalScale * r.Top + verticalScale * r.Height, 0, 0);
    const QString name = frame->nameArray.value(faceno);

    // The frame's own canvas always gets the pair; the page's canvas only while it shows this frame.
    if (frame->stage) {
        place(frame->stage.get(), makeIcon(picture), iconMargin);
        place(frame->stage.get(), makeLabel(name), labelMargin);
    }
    if (shownFrame == frame) {
        icon->setSource(picture);
        place(ImageGrid, icon.release(), iconMargin);
        namebox[faceno] = makeLabel(name);
        place(ImageGrid, namebox[faceno], labelMargin);
    }
    startDetached(Save(frame->stage.get(), frame));
}

QCoro::Task<> MainPage::Save(QWidget *element, std::shared_ptr<FrameContext> frame)
{
    auto hold = holdOperation();
    QImage pixels;
    // An element with no area has nothing to render; its snapshot fails below, quietly.
    if (element && !element->size().isEmpty()) {
        auto *canvas = qobject_cast<Canvas *>(element);
        pixels = canvas ? canvas->render() : element->grab().toImage();
    }
    const QString path = QDir(frame->projectFolder).filePath(frame->photoname);

    co_await Storage::yield();
    if (!hold)
        co_return;
    // Written through a temporary file and renamed over the stored frame: a reader sees the
    // previous complete picture or the new one, never a part, and a failure leaves no trace.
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

void MainPage::makeStage(FrameContext &frame)
{
    frame.stage = std::make_unique<Canvas>();
    frame.stage->setAttribute(Qt::WA_DontShowOnScreen);
    // Same name and style sheet as the page's canvas, so its labels look the same.
    frame.stage->setObjectName(ImageGrid->objectName());
    frame.stage->setStyleSheet(styleSheet());
    frame.stage->setDeclaredWidth(ImageGrid->Width());
    frame.stage->setDeclaredHeight(ImageGrid->Height());
    frame.stage->setBackground(frame.picture);
}

void MainPage::LoadChart()
{
    // The leftmost shown block rounds its left corners, the rightmost its right ones; blocks
    // at zero keep their radii.
    const std::array<std::pair<Border *, double>, 3> blocks = {{{PosBlock, PosPerc}, {NeuBlock, NeuPerc}, {NegBlock, NegPerc}}};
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
