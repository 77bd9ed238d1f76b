#include "TimeSpan.h"

#include <cstdio>

namespace Quorvel {

std::string timeForm(TimeSpan time)
{
    constexpr qint64 ticksPerSecond = TimeSpan::period::den;
    constexpr qint64 ticksPerDay = 24 * 3600 * ticksPerSecond;
    qint64 ticks = time.count() % ticksPerDay;
    if (ticks < 0)
        ticks += ticksPerDay;

    const qint64 seconds = ticks / ticksPerSecond;
    const qint64 fraction = ticks % ticksPerSecond;
    char text[17];
    const int hours = int(seconds / 3600), minutes = int(seconds / 60 % 60), secs = int(seconds % 60);
    if (fraction == 0)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, secs);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%07lld", hours, minutes, secs,
                      static_cast<long long>(fraction));
    return text;
}

} // namespace Quorvel
