/*
 * Checks how the names of usable network interfaces are found. Routing tables are passed as text
 * to defaultRouteInterfaces(), so those results do not depend on the machine; the last test asks
 * the real system.
 */
#include <gtest/gtest.h>

#include "platform/app/NetworkReachability.h"

using eng::NetworkReachability;

namespace {

const char* kV4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

}

TEST(NetworkReachability, FindsDefaultRoutesInKernelTables) {
    struct Case {
        const char* name;
        // Text in the layout of /proc/net/route, and below it that of /proc/net/ipv6_route.
        std::string v4;
        std::string v6;
        std::set<std::string> expected;
    };
    // An IPv4 default route has destination and mask zero, and counts when the up bit, 0x1, is set
    // in its flags: 0003 passes, 0002 does not. In IPv6 a prefix length of 00 marks the default,
    // so the fe80 row with 40 is out. The lo row has length 00 too, but its flags 00200200 lack
    // the up bit.
    const Case cases[] = {
        {"ipv4 default via gateway",
         std::string(kV4Header) +
             "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
             "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
         "", {"eth0"}},
        {"only a local subnet",
         std::string(kV4Header) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
         "", {}},
        {"default route that is down", std::string(kV4Header) +
                                           "wlan0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
         "", {}},
        {"ipv6 default, with the kernel's unreachable placeholder on lo", kV4Header,
         "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth0\n"
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     wlan0\n"
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n",
         {"wlan0"}},
        {"only the unreachable placeholder", "",
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n",
         {}},
        {"garbage lines are skipped", "nonsense\n\n\t\t\neth0 00000000 010200C0 zz 0 0 0 00000000\n",
         "short line\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkReachability::defaultRouteInterfaces(c.v4, c.v6), c.expected) << c.name;
}

TEST(NetworkReachability, UsableInterfacesNeverIncludeLoopback) {
    // The set depends on the machine and may be empty when it is offline, so only the absence of
    // lo can be demanded.
    auto usable = NetworkReachability::usableInterfaces();
    EXPECT_EQ(usable.count("lo"), 0u);
}
