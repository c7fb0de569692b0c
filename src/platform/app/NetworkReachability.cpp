/*
 * Judges connectivity by matching two views of the system: the interfaces that carry a default
 * route, parsed from the kernel's route tables, and those that are running with a suitable
 * address. One name found in both sets is enough. Missing or unreadable tables count as no route,
 * so the answer is then false.
 */
#include "platform/app/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace eng {

namespace {

// Bits of the hexadecimal flags column. A route counts when the first is set and the second is
// clear: 0003 passes, 0201 is refused.
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// Runs of spaces and tabs act as one separator, so no field is empty. The views point into the
// line and live only as long as its text.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole field must be hexadecimal. This also drops the IPv4 header line: its "Flags" parses as
// F and stops at the l.
bool hexValue(std::string_view s, unsigned long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return ec == std::errc() && end == s.data() + s.size();
}

// Hex digits are compared as text, so the width does not matter: it fits an 8-digit IPv4 and a
// 32-digit IPv6 destination.
bool allZero(std::string_view s) { return !s.empty() && s.find_first_not_of('0') == s.npos; }

// A final newline does not produce an extra empty line, and a last line without one is still
// passed on.
template <typename Fn>
void forEachLine(std::string_view text, Fn fn) {
    while (!text.empty()) {
        auto nl = text.find('\n');
        fn(text.substr(0, nl));
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
}

// Reads to the end of the stream instead of asking for a size, which files under /proc report as
// 0. A file that cannot be opened gives an empty string.
std::string readFile(const char* path) {
    std::ifstream in(path);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

}  // namespace

std::set<std::string> NetworkReachability::defaultRouteInterfaces(std::string_view ipv4Routes,
                                                                  std::string_view ipv6Routes) {
    std::set<std::string> out;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
    forEachLine(ipv4Routes, [&](std::string_view line) {
        auto f = fields(line);
        unsigned long flags = 0;
        if (f.size() < 8 || !hexValue(f[3], flags)) return;
        // A default route matches every destination, so both destination and mask are zero.
        if (!allZero(f[1]) || !allZero(f[7])) return;
        if ((flags & kRouteUp) && !(flags & kRouteReject) && f[0] != "lo") out.emplace(f[0]);
    });
    // Destination PrefixLen Source SourcePrefixLen NextHop Metric RefCnt Use Flags Iface
    forEachLine(ipv6Routes, [&](std::string_view line) {
        auto f = fields(line);
        unsigned long flags = 0;
        if (f.size() < 10 || !hexValue(f[8], flags)) return;
        // The IPv6 counterpart: zero destination and prefix length zero.
        if (!allZero(f[0]) || !allZero(f[1])) return;
        if ((flags & kRouteUp) && !(flags & kRouteReject) && f[9] != "lo") out.emplace(f[9]);
    });
    return out;
}

std::set<std::string> NetworkReachability::usableInterfaces() {
    std::set<std::string> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    // The list has one entry per address, so an interface can come up several times; the set keeps
    // one copy of its name.
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // Entries without an address do occur and must be skipped before the family is read.
        if (!a->ifa_addr || !a->ifa_name) continue;
        unsigned flags = a->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        if (a->ifa_addr->sa_family == AF_INET) {
            out.emplace(a->ifa_name);
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            // A link-local address alone cannot reach beyond the local segment.
            if (!IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr)) out.emplace(a->ifa_name);
        }
    }
    freeifaddrs(list);
    return out;
}

bool NetworkReachability::reachable() {
    std::set<std::string> routed =
        defaultRouteInterfaces(readFile("/proc/net/route"), readFile("/proc/net/ipv6_route"));
    if (routed.empty()) return false;
    std::set<std::string> usable = usableInterfaces();
    for (const std::string& name : routed)
        if (usable.count(name)) return true;
    return false;
}

}  // namespace eng
