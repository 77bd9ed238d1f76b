/*
 * Paints a room in two passes, wall and decor first and then the furniture and a darkened rim, so
 * the people have to be drawn between the two calls. Both passes pick their helpers by the same
 * room value and restore the painter when done. The helpers start with the pen off, and those that
 * need a stroke switch it off again afterwards. Varied shapes such as buildings, books and lit
 * windows come from remainders of loop counters, not from random numbers, so a room looks the same
 * on each run.
 */
#include "RoomPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace Quorvel {

namespace {
// Walls, furniture and the vignette follow the frame size, but the decor sits at fixed pixels laid
// out for 1280 by 720. A change of size means placing windows, lamps and shelves anew.
constexpr int W = DemoScript::frameWidth;
constexpr int H = DemoScript::frameHeight;
using Room = DemoScript::Room;
} // namespace

// Holds the painter by reference, so it must outlive this object; the room is copied.
RoomPainter::RoomPainter(QPainter &painter, Room room) : m_painter(painter), m_room(room) { }

void RoomPainter::paintBackdrop()
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setPen(Qt::NoPen);
    // There is no default, so a room without a case gets nothing from this pass. The same holds in
    // paintForeground().
    switch (m_room) {
    case Room::Meeting:
        meetingBackdrop();
        break;
    case Room::Lecture:
        lectureBackdrop();
        break;
    case Room::Lounge:
        loungeBackdrop();
        break;
    case Room::Studio:
        studioBackdrop();
        break;
    }
    m_painter.restore();
}

void RoomPainter::paintForeground()
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setPen(Qt::NoPen);
    switch (m_room) {
    case Room::Meeting:
        // The number handed to each furniture helper is the pixel row where the piece begins;
        // larger values show less of it.
        table(QColor(0x8a, 0x5d, 0x3b), 600);
        break;
    case Room::Lecture:
        seatRow(612);
        break;
    case Room::Lounge:
        sofa(618);
        break;
    case Room::Studio:
        table(QColor(0xc9, 0x9a, 0x66), 610);
        break;
    }
    // Comes last so that it darkens the furniture and the people along with the wall.
    vignette();
    m_painter.restore();
}

// Covers the whole frame with opaque paint when given opaque colours, so a backdrop has to call it
// before anything else.
void RoomPainter::wall(const QColor &top, const QColor &bottom)
{
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    m_painter.fillRect(QRect(0, 0, W, H), g);
}

void RoomPainter::meetingBackdrop()
{
    wall(QColor(0xd3, 0xde, 0xe6), QColor(0xa9, 0xbb, 0xc8));
    // A window onto a bright city, right.
    const QRectF window(760, 40, 480, 330);
    m_painter.setBrush(QColor(0xf4, 0xf6, 0xf8));
    // The frame is a larger rectangle under the window: the sky is filled over it and leaves a 12
    // pixel border.
    m_painter.drawRoundedRect(window.adjusted(-12, -12, 12, 12), 6, 6);
    QLinearGradient sky(0, window.top(), 0, window.bottom());
    sky.setColorAt(0, QColor(0x8c, 0xc8, 0xf0));
    sky.setColorAt(1, QColor(0xe2, 0xf2, 0xfb));
    m_painter.fillRect(window, sky);
    m_painter.setBrush(QColor(0xb5, 0xcd, 0xe0));
    // The remainders vary the blocks without a random source: the first is 40 wide and 80 high,
    // the second 63 by 127, the third 56 by 174. The step is 55, so some blocks overlap the next
    // and others leave a gap.
    for (int i = 0; i < 9; ++i) {
        const qreal w = 40 + (i * 23) % 30;
        const qreal h = 80 + (i * 47) % 130;
        m_painter.drawRect(QRectF(window.left() + i * 55, window.bottom() - h, w, h));
    }
    m_painter.setBrush(QColor(0xf4, 0xf6, 0xf8));
    // The glazing bars go in after the buildings so that they cross in front of them. The two
    // uprights split the 480 pixel window into thirds.
    for (qreal x : {window.left() + 160, window.left() + 320})
        m_painter.drawRect(QRectF(x - 5, window.top(), 10, window.height()));
    m_painter.drawRect(QRectF(window.left(), window.top() + 150, window.width(), 8));

    // A whiteboard with a hand-drawn chart, left.
    const QRectF board(70, 60, 400, 250);
    m_painter.setBrush(QColor(0x8d, 0x99, 0xa6));
    m_painter.drawRoundedRect(board.adjusted(-8, -8, 8, 8), 6, 6);
    m_painter.setBrush(QColor(0xfb, 0xfc, 0xfd));
    m_painter.drawRect(board);
    // With a brush set, drawPath would also fill the area under the open chart line.
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(QColor(0x2e, 0xc4, 0xb6), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath chart(QPointF(100, 260));
    // Rows count downwards, so the line climbs. The odd steps add 18 back, giving 260, 256, 216,
    // 212, 172: a rise of 4 and a rise of 40 in turn.
    for (int i = 1; i <= 6; ++i)
        chart.lineTo(100 + i * 55, 260 - 22 * i + 18 * (i % 2));
    m_painter.drawPath(chart);
    m_painter.setPen(QPen(QColor(0xe8, 0x6a, 0x5a), 6, Qt::SolidLine, Qt::RoundCap));
    m_painter.drawLine(QPointF(100, 100), QPointF(230, 100));
    m_painter.drawLine(QPointF(100, 126), QPointF(190, 126));
    m_painter.setPen(Qt::NoPen);

    // Wainscot.
    m_painter.fillRect(QRect(0, 540, W, H - 540), QColor(0x8f, 0xa3, 0xb3));
}

void RoomPainter::lectureBackdrop()
{
    wall(QColor(0xee, 0xdc, 0xbd), QColor(0xcf, 0xb2, 0x8a));
    // Wooden slats.
    for (int x = 0; x < W; x += 48)
        m_painter.fillRect(QRect(x, 0, 24, H), QColor(0xb8, 0x8f, 0x5f, 60));
    // The projection screen with a slide on it.
    const QRectF screen(380, 28, 520, 200);
    m_painter.setBrush(QColor(0x4a, 0x3b, 0x2e));
    m_painter.drawRect(screen.adjusted(-10, -10, 10, 10));
    m_painter.setBrush(QColor(0xf7, 0xf5, 0xf0));
    m_painter.drawRect(screen);
    m_painter.setBrush(QColor(0x2e, 0xc4, 0xb6));
    m_painter.drawRect(QRectF(screen.left(), screen.top(), screen.width(), 34));
    m_painter.setBrush(QColor(0xc9, 0xc3, 0xb8));
    // The text bars come out 220, 281, 342 and 263 wide.
    for (int i = 0; i < 4; ++i)
        m_painter.drawRoundedRect(
            QRectF(screen.left() + 40, screen.top() + 60 + 32 * i, 220 + (i * 61) % 140, 12), 6, 6);
    m_painter.setBrush(QColor(0xf2, 0xb3, 0x3d));
    // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock. This slice
    // starts at the top and runs 250 degrees clockwise because the span is negative.
    m_painter.drawPie(
        QRectF(screen.right() - 170, screen.top() + 55, 120, 120), 90 * 16, -250 * 16);
    // Wall lamps.
    for (qreal x : {150.0, 1130.0}) {
        // The gradient's radius equals that of the ellipse and its last colour is fully
        // transparent, so the glow fades out with no visible edge.
        QRadialGradient glow(x, 120, 110);
        glow.setColorAt(0, QColor(255, 236, 190, 180));
        glow.setColorAt(1, QColor(255, 236, 190, 0));
        m_painter.setBrush(glow);
        m_painter.drawEllipse(QPointF(x, 120), 110, 110);
        m_painter.setBrush(QColor(0x7a, 0x5a, 0x3c));
        m_painter.drawRoundedRect(QRectF(x - 16, 110, 32, 44), 6, 6);
    }
}

void RoomPainter::loungeBackdrop()
{
    wall(QColor(0x56, 0x48, 0x72), QColor(0x2e, 0x27, 0x42));
    // A night window with the city's lights, left.
    const QRectF window(40, 50, 470, 380);
    QLinearGradient night(0, window.top(), 0, window.bottom());
    night.setColorAt(0, QColor(0x14, 0x1c, 0x3c));
    night.setColorAt(1, QColor(0x3b, 0x3a, 0x6e));
    m_painter.setBrush(QColor(0x1f, 0x1a, 0x2c));
    m_painter.drawRect(window.adjusted(-12, -12, 12, 12));
    m_painter.fillRect(window, night);
    for (int i = 0; i < 8; ++i) {
        // Each tower is 400 high and runs on below the sill, so the fill is cut to the window. The
        // first shows 120 pixels and the second 120 + 53 = 173.
        const QRectF tower(window.left() + i * 60, window.bottom() - 120 - (i * 53) % 170, 50, 400);
        m_painter.fillRect(tower.intersected(window), QColor(0x22, 0x24, 0x44));
        // The remainder test scatters the lights in a fixed pattern. In the first tower row 0
        // lights column 0, row 1 column 1, row 2 column 2, and row 3 stays dark.
        for (int row = 0; row < 14; ++row)
            for (int col = 0; col < 3; ++col)
                if ((i * 7 + row * 3 + col * 5) % 4 == 0) {
                    const QRectF lit(
                        tower.left() + 8 + col * 14, tower.top() + 12 + row * 20, 7, 9);
                    // Lights that would cross the sill are dropped whole, not cut. The first tower
                    // keeps rows 0 to 4, as row 5 would end 121 pixels below a top that stands
                    // only 120 above the sill.
                    if (window.contains(lit))
                        m_painter.fillRect(lit, QColor(0xff, 0xd8, 0x7a));
                }
    }
    m_painter.setBrush(QColor(0x1f, 0x1a, 0x2c));
    m_painter.drawRect(QRectF(window.center().x() - 6, window.top(), 12, window.height()));
    // Pendant lamps with a warm glow.
    for (qreal x : {700.0, 1060.0}) {
        QRadialGradient glow(x, 120, 190);
        glow.setColorAt(0, QColor(255, 200, 120, 150));
        glow.setColorAt(1, QColor(255, 200, 120, 0));
        m_painter.setBrush(glow);
        m_painter.drawEllipse(QPointF(x, 120), 190, 190);
        m_painter.fillRect(QRectF(x - 1.5, 0, 3, 80), QColor(0x1a, 0x16, 0x22));
        QPainterPath shade(QPointF(x - 22, 80));
        shade.lineTo(x + 22, 80);
        shade.lineTo(x + 48, 130);
        shade.lineTo(x - 48, 130);
        shade.closeSubpath();
        m_painter.setBrush(QColor(0xe8, 0x9a, 0x3c));
        m_painter.drawPath(shade);
        m_painter.setBrush(QColor(0xff, 0xf1, 0xc8));
        // The lit ellipse straddles the shade's lower edge at 130, so it has to follow the shade.
        m_painter.drawEllipse(QPointF(x, 132), 26, 6);
    }
}

void RoomPainter::studioBackdrop()
{
    wall(QColor(0xf4, 0xee, 0xe3), QColor(0xdc, 0xcf, 0xbb));
    // A bookcase between the people, centre left.
    const QRectF shelf(400, 40, 330, 520);
    m_painter.setBrush(QColor(0x9c, 0x71, 0x4c));
    m_painter.drawRect(shelf);
    const QColor spines[]
        = {QColor(0x2e, 0xc4, 0xb6), QColor(0xe8, 0x6a, 0x5a), QColor(0xf2, 0xb3, 0x3d),
            QColor(0x3d, 0x5a, 0x8a), QColor(0x6c, 0x9a, 0x5a), QColor(0xd9, 0xd2, 0xc5)};
    for (int row = 0; row < 4; ++row) {
        // Boards lie at 160, 280, 400 and 520. Of each 120 pixel step the dark back panel takes
        // 110 and the board above it the other 10.
        const qreal floor = shelf.top() + 120 * (row + 1);
        m_painter.fillRect(QRectF(shelf.left() + 12, floor - 110, shelf.width() - 24, 110),
            QColor(0x6e, 0x4c, 0x30));
        qreal x = shelf.left() + 16;
        // The row ends by position, not by a count of books. A spine is at most 16 + 13 = 29 wide
        // and starts more than 40 from the right side, so the last one stays within the case.
        // Heights reach at most 101, below the 110 of the panel.
        for (int i = 0; x < shelf.right() - 40; ++i) {
            // Numbering on from the row shifts the sequence, so that the shelves do not all repeat
            // the same books.
            const int n = row * 11 + i;
            const qreal w = 16 + (n * 13) % 14;
            const qreal h = 70 + (n * 29) % 32;
            m_painter.fillRect(QRectF(x, floor - h, w, h), spines[(n * 5 + row) % 6]);
            x += w + 3;
        }
        m_painter.fillRect(
            QRectF(shelf.left(), floor, shelf.width(), 10), QColor(0x9c, 0x71, 0x4c));
    }
    // A wall clock, right.
    const QPointF clock(1130, 100);
    m_painter.setBrush(QColor(0x3a, 0x29, 0x1f));
    m_painter.drawEllipse(clock, 58, 58);
    m_painter.setBrush(QColor(0xfb, 0xf8, 0xf2));
    m_painter.drawEllipse(clock, 50, 50);
    m_painter.setPen(QPen(QColor(0x3a, 0x29, 0x1f), 5, Qt::SolidLine, Qt::RoundCap));
    m_painter.drawLine(clock, clock + QPointF(0, -34));
    m_painter.drawLine(clock, clock + QPointF(24, 12));
    m_painter.setPen(Qt::NoPen);
    // A plant, far left.
    m_painter.setBrush(QColor(0xc0, 0x6a, 0x45));
    m_painter.drawRect(QRectF(40, 470, 90, 130));
    m_painter.setBrush(QColor(0x5f, 0x9e, 0x58));
    for (int i = 0; i < 7; ++i) {
        // Saved for each leaf because translate and rotate add up; without it the second leaf
        // would start from the first one's turned axes.
        m_painter.save();
        m_painter.translate(85, 470);
        m_painter.rotate(-75 + i * 25);
        // The ellipse ends at the origin, which is the middle of the pot's rim, so each leaf turns
        // about its foot. The angles run from -75 to 75 degrees.
        m_painter.drawEllipse(QRectF(-16, -150, 32, 150));
        m_painter.restore();
    }
}

// The top value is the rear edge of the table. Its front edge lies 30 pixels lower, and everything
// on the table is placed relative to top, so the set moves as one.
void RoomPainter::table(const QColor &wood, int top)
{
    QPainterPath surface(QPointF(-20, top + 30));
    surface.lineTo(60, top);
    surface.lineTo(W - 60, top);
    surface.lineTo(W + 20, top + 30);
    surface.lineTo(W + 20, H);
    surface.lineTo(-20, H);
    surface.closeSubpath();
    m_painter.setBrush(wood);
    m_painter.drawPath(surface);
    // The darker front is laid over the lower part of the surface, and the light strip ends
    // exactly where that front begins.
    m_painter.fillRect(QRectF(0, top + 30, W, H - top - 30), wood.darker(118));
    m_painter.fillRect(QRectF(0, top + 26, W, 4), wood.lighter(120));
    // A laptop lid and a mug.
    m_painter.setBrush(QColor(0xc9, 0xcd, 0xd3));
    m_painter.drawRoundedRect(QRectF(770, top - 70, 200, 86), 8, 8);
    m_painter.setBrush(QColor(0xf4, 0xf6, 0xf8));
    m_painter.drawEllipse(QPointF(870, top - 28), 10, 10);
    m_painter.setBrush(QColor(0xe8, 0x6a, 0x5a));
    m_painter.drawRoundedRect(QRectF(360, top - 44, 46, 58), 6, 6);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(QColor(0xe8, 0x6a, 0x5a), 7));
    m_painter.drawEllipse(QPointF(410, top - 16), 13, 15);
    m_painter.setPen(Qt::NoPen);
}

void RoomPainter::seatRow(int top)
{
    for (int x = -40; x < W; x += 170) {
        // A step of 170 with seats 158 wide leaves gaps of 12. The backs run 30 below the frame,
        // more than their corner radius of 26, so the lower rounding stays out of sight.
        const QRectF back(x, top, 158, H - top + 30);
        m_painter.setBrush(QColor(0x8e, 0x2f, 0x3a));
        m_painter.drawRoundedRect(back, 26, 26);
        m_painter.setBrush(QColor(0x74, 0x24, 0x2e));
        m_painter.drawRoundedRect(back.adjusted(14, 16, -14, 0), 18, 18);
    }
}

void RoomPainter::sofa(int top)
{
    m_painter.setBrush(QColor(0x2d, 0x6f, 0x73));
    m_painter.drawRoundedRect(QRectF(-30, top, W + 60, H - top + 40), 40, 40);
    m_painter.setBrush(QColor(0x25, 0x5d, 0x61));
    // In a frame 1280 wide this gives three cushions, at 20, 440 and 860; the next would start at
    // 1280, where the loop stops.
    for (int x = 20; x < W; x += 420)
        m_painter.drawRoundedRect(QRectF(x, top + 24, 400, H - top), 30, 30);
}

// The radius is 0.75 * 1280 = 960, so the picture stays untouched up to 0.55 * 960 = 528 pixels
// from the centre. A corner is about 734 away, which gives an alpha near 33, not the full 70.
void RoomPainter::vignette()
{
    QRadialGradient shade(W / 2.0, H / 2.0, W * 0.75);
    shade.setColorAt(0.55, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 70));
    m_painter.fillRect(QRect(0, 0, W, H), shade);
}

} // namespace Quorvel
