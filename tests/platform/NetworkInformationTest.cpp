// The connection profile and its connectivity level.
#include "NetworkInformation.h"

#include <QtTest>

using namespace Quorvel;

using Reachability = QNetworkInformation::Reachability;
using Level = NetworkConnectivityLevel;
// Checks how a network state becomes a connection profile, first by the direct mapping from
// reachability and an interface flag, then through a simulated level read back as the current
// profile. Both tests are table driven, and an empty optional in the level column means no profile
// at all, which is different from a profile whose level is None. The declaration lets QTest carry
// that optional in a column. A simulated level outlives the row that set it, so cleanup drops it
// after each row.
Q_DECLARE_METATYPE(std::optional<Level>)

class NetworkInformationTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { NetworkInformation::stopSimulating(); }
    void mapping_data();
    void mapping();
    void simulation_data();
    void simulation();
};

void NetworkInformationTest::mapping_data()
{
    QTest::addColumn<Reachability>("reachability");
    QTest::addColumn<bool>("interfaceUp");
    QTest::addColumn<std::optional<Level>>("level");

    // The flag contradicts the reachability here and in the next three rows: Disconnected gives
    // None even with an interface up. It decides the result just for Unknown.
    QTest::newRow("disconnected") << Reachability::Disconnected << true << std::optional(Level::None);
    QTest::newRow("local") << Reachability::Local << false << std::optional(Level::LocalAccess);
    QTest::newRow("site") << Reachability::Site << false << std::optional(Level::ConstrainedInternetAccess);
    QTest::newRow("online") << Reachability::Online << false << std::optional(Level::InternetAccess);
    QTest::newRow("unknown, interface up") << Reachability::Unknown << true << std::optional(Level::LocalAccess);
    QTest::newRow("unknown, no interface") << Reachability::Unknown << false << std::optional<Level>();
}

void NetworkInformationTest::mapping()
{
    QFETCH(Reachability, reachability);
    QFETCH(bool, interfaceUp);
    QFETCH(std::optional<Level>, level);
    const auto profile = NetworkInformation::profileFor(reachability, interfaceUp);
    // A failed QCOMPARE leaves the function, so past this line both optionals are filled or both
    // are empty, and *level can be read.
    QCOMPARE(profile.has_value(), level.has_value());
    if (profile)
        QCOMPARE(profile->GetNetworkConnectivityLevel(), *level);
}

void NetworkInformationTest::simulation_data()
{
    QTest::addColumn<std::optional<Level>>("level");
    QTest::newRow("no profile") << std::optional<Level>();
    QTest::newRow("none") << std::optional(Level::None);
    QTest::newRow("local access") << std::optional(Level::LocalAccess);
    QTest::newRow("constrained") << std::optional(Level::ConstrainedInternetAccess);
    QTest::newRow("internet") << std::optional(Level::InternetAccess);
}

void NetworkInformationTest::simulation()
{
    QFETCH(std::optional<Level>, level);
    NetworkInformation::simulate(level);
    const auto profile = NetworkInformation::GetInternetConnectionProfile();
    QCOMPARE(profile.has_value(), level.has_value());
    if (profile)
        QCOMPARE(profile->GetNetworkConnectivityLevel(), *level);
}

QTEST_MAIN(NetworkInformationTest)
#include "NetworkInformationTest.moc"
