#include "FramePainter.h"

#include "PersonPainter.h"
#include "RoomPainter.h"

#include <QPainter>
#include <algorithm>

namespace Quorvel {

QImage FramePainter::render(const DemoScript::Frame &frame)
{
    QImage image(DemoScript::frameWidth, DemoScript::frameHeight, QImage::Format_RGB32);
    // 96 dpi, as a camera still; left to itself QImage takes the screen's, which differs with and
    // without a GUI and would change the JPEG header.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    RoomPainter room(painter, frame.room);
    room.paintBackdrop();

    // Smaller faces sit further back, so they are painted first.
    std::vector<const DemoScript::Face *> order;
    for (const auto &face : frame.faces)
        order.push_back(&face);
    std::stable_sort(order.begin(), order.end(),
        [](auto *a, auto *b) { return a->rect.width() < b->rect.width(); });
    for (const DemoScript::Face *face : order)
        PersonPainter(painter, DemoScript::persona(face->persona), QRectF(face->rect))
            .paint(face->expression);

    room.paintForeground();
    return image;
}

} // namespace Quorvel
