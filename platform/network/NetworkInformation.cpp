#include "NetworkInformation.h"

#include <QNetworkInterface>

namespace Quorvel {

namespace {
struct Simulation
{
    bool active = false;
    std::optional<NetworkConnectivityLevel> level;
};

Simulation &simulation()
{
    static Simulation current;
    return current;
}

bool interfaceUp()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack) && !interface.addressEntries().isEmpty())
            return true;
    }
    return false;
}

QNetworkInformation::Reachability reachability()
{
    // Loaded once; Qt keeps the backend for the rest of the process.
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const auto *information = QNetworkInformation::instance();
    if (!loaded || !information)
        return QNetworkInformation::Reachability::Unknown;
    return information->reachability();
}
} // namespace

std::optional<ConnectionProfile> NetworkInformation::GetInternetConnectionProfile()
{
    if (simulation().active) {
        if (!simulation().level)
            return std::nullopt;
        return ConnectionProfile(*simulation().level);
    }
    const auto reading = reachability();
    return profileFor(reading, reading == QNetworkInformation::Reachability::Unknown && interfaceUp());
}

std::optional<ConnectionProfile> NetworkInformation::profileFor(QNetworkInformation::Reachability reachability,
                                                                bool interfaceUp)
{
    using Reachability = QNetworkInformation::Reachability;
    switch (reachability) {
    case Reachability::Disconnected:
        return ConnectionProfile(NetworkConnectivityLevel::None);
    case Reachability::Local:
        return ConnectionProfile(NetworkConnectivityLevel::LocalAccess);
    case Reachability::Site:
        return ConnectionProfile(NetworkConnectivityLevel::ConstrainedInternetAccess);
    case Reachability::Online:
        return ConnectionProfile(NetworkConnectivityLevel::InternetAccess);
    case Reachability::Unknown:
        break;
    }
    if (interfaceUp)
        return ConnectionProfile(NetworkConnectivityLevel::LocalAccess);
    return std::nullopt;
}

void NetworkInformation::simulate(std::optional<NetworkConnectivityLevel> level)
{
    simulation() = {true, level};
}

void NetworkInformation::stopSimulating()
{
    simulation() = {};
}

} // namespace Quorvel
