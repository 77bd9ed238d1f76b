#pragma once

#include <QString>

namespace Quorvel {

// "Below18", "Youth", "MiddleAged" or "Above50"; every age gets one.
// Exactly 18 counts as "Youth" and exactly 50 as "Above50".
QString ageGroup(double Age);

} // namespace Quorvel
