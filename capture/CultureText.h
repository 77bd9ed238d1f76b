#pragma once

#include <QString>

namespace Quorvel {

// Numbers as the status texts show them, never with a group separator.
// Integers are plain decimal digits.
QString cultureInteger(int value);
// The fewest digits that show the value, with the current locale's decimal separator:
// 100, 33.33, 12.5 (33,33 in a comma locale).
QString cultureGeneral(double value);

} // namespace Quorvel
