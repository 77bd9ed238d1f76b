#pragma once

#include <QString>

namespace Quorvel {

// Numbers as the status texts show them: the current locale's digits and decimal separator,
// never a group separator.
QString cultureInteger(int value);
// The fewest digits that show the value: 100, 33.33, 12.5 (33,33 in a comma locale).
QString cultureGeneral(double value);

} // namespace Quorvel
