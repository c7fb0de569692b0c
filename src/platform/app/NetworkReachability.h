#pragma once
// A guess at whether the internet can be reached, from the operating
// system's own tables only: no packet is sent, so it is cheap enough to ask
// every time a screen with online content opens.
#include <set>
#include <string>
#include <string_view>

namespace eng {

class NetworkReachability {
public:
    // True when some interface that is up, not loopback, with a routable
    // address, carries a default route.
    static bool reachable();

    // Interfaces holding a usable default route, from the text of
    // /proc/net/route and /proc/net/ipv6_route.
    static std::set<std::string> defaultRouteInterfaces(std::string_view ipv4Routes,
                                                        std::string_view ipv6Routes);
    // Up, running, non-loopback interfaces with an IPv4 or global IPv6 address.
    static std::set<std::string> usableInterfaces();
};

}  // namespace eng
