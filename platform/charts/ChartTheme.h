#pragma once

#include <QColor>

namespace Quorvel::ChartTheme {

// The charts' share of the pages' dark look.
inline const QColor background{0x1b, 0x20, 0x2b};
inline const QColor text{0xe6, 0xe9, 0xef};

} // namespace Quorvel::ChartTheme
