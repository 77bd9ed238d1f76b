#pragma once

#include "DemoScript.h"

class QPainter;

namespace Quorvel {

// The rooms behind and in front of the people in the demo frames.
class RoomPainter {
public:
    RoomPainter(QPainter &painter, DemoScript::Room room);

    void paintBackdrop();   // everything behind the people
    void paintForeground(); // furniture in front of them, and the lens vignette

private:
    void wall(const QColor &top, const QColor &bottom);
    void meetingBackdrop();
    void lectureBackdrop();
    void loungeBackdrop();
    void studioBackdrop();
    void table(const QColor &wood, int top);
    void seatRow(int top);
    void sofa(int top);
    void vignette();

    QPainter &m_painter;
    DemoScript::Room m_room;
};

} // namespace Quorvel
