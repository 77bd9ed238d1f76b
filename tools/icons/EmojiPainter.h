#pragma once

#include "Expression.h"

#include <QColor>
#include <QImage>

namespace Quorvel {

// One emotion icon: a flat round face with a dark outline on a transparent background.
class EmojiPainter {
public:
    static constexpr int naturalSize = 256;
    static const QColor ink; // outline and features; also the colour edge pixels fade into

    static QImage paint(Expression expression, int size = naturalSize);
};

} // namespace Quorvel
