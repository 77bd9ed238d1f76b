#pragma once

#include "ConnectionProfile.h"

#include <QNetworkInformation>

#include <optional>

namespace Quorvel {

// The internet connection profile, from Qt's network information backend when one loads,
// otherwise from the network interfaces.
class NetworkInformation
{
public:
    static std::optional<ConnectionProfile> GetInternetConnectionProfile();

    // The mapping used: a reachability reading, and whether a non-loopback interface is up with
    // an address, which decides when the reading is Unknown.
    static std::optional<ConnectionProfile> profileFor(QNetworkInformation::Reachability reachability,
                                                       bool interfaceUp);

    // For tests: every later call answers with a profile at `level`, or with no profile for
    // std::nullopt, until stopSimulating().
    static void simulate(std::optional<NetworkConnectivityLevel> level);
    static void stopSimulating();
};

} // namespace Quorvel
