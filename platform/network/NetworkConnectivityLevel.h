#pragma once

namespace Quorvel {

enum class NetworkConnectivityLevel {
    None = 0,
    LocalAccess = 1,
    ConstrainedInternetAccess = 2,
    InternetAccess = 3,
};

} // namespace Quorvel
