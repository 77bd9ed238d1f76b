#pragma once

#include "NetworkConnectivityLevel.h"

namespace Quorvel {

// The connection the machine reaches the internet through, as far as it can tell.
class ConnectionProfile
{
public:
    explicit ConnectionProfile(NetworkConnectivityLevel connectivity)
        : level(connectivity)
    {
    }

    NetworkConnectivityLevel GetNetworkConnectivityLevel() const { return level; }

private:
    NetworkConnectivityLevel level;
};

} // namespace Quorvel
