/*
 * Chooses, validates and stores the one address that remote configuration is fetched from.
 * configure() settles the precedence and passes the winner to set(), which stores it only if
 * check() accepts it and otherwise stores an empty string. url() and isLocal() read that stored
 * value, so configure() or set() has to run before they are useful.
 */
#include "platform/net/ConfigHost.h"

#include <cctype>
#include <cstdlib>

#include "platform/app/Log.h"
#include "platform/net/WebRequest.h"

#ifndef TRUCKGAME_CONFIG_HOST
// A build that defines no host starts with remote configuration off.
#define TRUCKGAME_CONFIG_HOST ""
#endif

namespace eng {

namespace {

std::string& stored() {
    static std::string host;
    return host;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string environment(std::string_view name) {
    const char* v = std::getenv(std::string(name).c_str());
    return v ? v : "";
}

// "localhost", "[::1]" or a 127.x.x.x literal, with or without a port.
bool isLoopback(std::string hostAndPort) {
    // Tested before the cut at the first colon, because the IPv6 literal contains colons itself.
    // "[::1]:8080" passes, "[::1]x" does not.
    if (hostAndPort.starts_with("[::1]")) return hostAndPort.size() == 5 || hostAndPort[5] == ':';
    const std::string name = hostAndPort.substr(0, hostAndPort.find(':'));
    if (name == "localhost") return true;
    // The digits-and-dots test keeps out ordinary names that merely begin alike, such as
    // "127.example.com".
    return name.starts_with("127.") && name.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

std::string ConfigHost::check(std::string_view host) {
    const std::string h = lower(host);
    std::string rest;
    if (h.starts_with("https://")) {
        rest = h.substr(8);
    } else if (h.starts_with("http://")) {
        rest = h.substr(7);
        if (!isLoopback(rest.substr(0, rest.find('/')))) return "plain http is only allowed to this machine; use https";
    } else {
        return "expects an address starting with https://";
    }
    if (rest.empty() || rest.front() == '/' || rest.find_first_of(" \t\r\n?#@") != std::string::npos)
        return "expects a host name after the scheme, without user, query or fragment";
    return {};
}

void ConfigHost::configure(const std::string& commandLineHost, const std::string& commandLineCaFile) {
    std::string host = TRUCKGAME_CONFIG_HOST;
    if (std::string env = environment(kEnvironment); !env.empty()) host = env;
    if (!commandLineHost.empty()) host = commandLineHost;
    set(host);
    std::string ca = environment(kCaEnvironment);
    if (!commandLineCaFile.empty()) ca = commandLineCaFile;
    // Changes the shared defaults, so only requests that take their options afterwards see the CA
    // file.
    if (!ca.empty()) WebRequest::defaults().caFile = ca;
}

// Trailing slashes go first, so that url() can append "/path" without doubling the slash. A
// refused address also replaces any earlier good one with empty.
void ConfigHost::set(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    if (!host.empty()) {
        if (std::string why = check(host); !why.empty()) {
            Log::error("configuration host '" + host + "' refused: " + why + "; remote configuration is off");
            host.clear();
        }
    }
    stored() = host;
}

bool ConfigHost::isLocal() {
    const std::string h = lower(stored());
    const size_t scheme = h.find("://");
    if (h.empty() || scheme == std::string::npos) return false;
    const std::string rest = h.substr(scheme + 3);
    return isLoopback(rest.substr(0, rest.find('/')));
}

const std::string& ConfigHost::host() { return stored(); }

std::string ConfigHost::url(std::string_view path) {
    if (stored().empty()) return {};
    return stored() + std::string(path);
}

}  // namespace eng
