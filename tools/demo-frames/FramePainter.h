#pragma once

#include "DemoScript.h"

#include <QImage>

namespace Quorvel {

// One demo still: the room, its people back to front, then what stands in front of them.
class FramePainter {
public:
    static QImage render(const DemoScript::Frame &frame);
};

} // namespace Quorvel
