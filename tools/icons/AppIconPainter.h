#pragma once

#include <QImage>

namespace Quorvel {

// The application icon: a smiling face in a camera viewfinder, one accent colour on a dark tile.
class AppIconPainter {
public:
    static const QColor accent;
    static QImage paint(int size = 256);
};

} // namespace Quorvel
