#pragma once
// Where the game's remote configuration lives: a build default, overridden by
// the environment (TRUCKGAME_CONFIG_HOST) and then by --config-host. An empty
// host means the game asks nothing of the network and keeps its defaults.
#include <string>
#include <string_view>

namespace eng {

class ConfigHost {
public:
    static constexpr std::string_view kEnvironment = "TRUCKGAME_CONFIG_HOST";
    static constexpr std::string_view kCaEnvironment = "TRUCKGAME_CA_FILE";

    // The build default, then the environment, then the command line; later wins.
    // An unusable address is refused (and logged) and the host stays empty.
    static void configure(const std::string& commandLineHost, const std::string& commandLineCaFile = {});

    // Empty when `host` may be used, else why not: https anywhere, plain http
    // only to this machine (a developer's or a test's server).
    static std::string check(std::string_view host);

    static void set(std::string host);
    // The host is this machine: reaching it needs no outside network.
    static bool isLocal();
    static const std::string& host();
    // host + path ("/ads2018/allcomman.xml"); empty when there is no host.
    static std::string url(std::string_view path);
};

}  // namespace eng
