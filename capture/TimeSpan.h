#pragma once

#include <QtGlobal>

#include <chrono>
#include <string>

namespace Quorvel {

// A time span in 100 ns ticks, the unit the run JSON text's fractions are written in.
using TimeSpan = std::chrono::duration<qint64, std::ratio<1, 10000000>>;

// "hh:mm:ss", plus "." and seven digits only when the fraction is not zero.
// The span is read as a time of day, so it is taken modulo 24 hours.
std::string timeForm(TimeSpan time);

} // namespace Quorvel
