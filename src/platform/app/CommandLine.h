#pragma once
// The game's command-line flags. Each flag is one row of the table in
// CommandLine.cpp: adding a flag means a field here and a row there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class CommandLine {
public:
    struct WindowSize {
        int width = 0;
        int height = 0;
        bool operator==(const WindowSize&) const = default;
    };

    bool help = false;
    bool headless = false;
    bool checkAssets = false;
    bool autopilot = false;
    bool fullscreen = false;
    bool printRemoteSettings = false;
    std::optional<int> frames;
    std::optional<int> level;
    std::optional<int> truck;
    std::optional<std::uint64_t> seed;
    std::optional<WindowSize> window;
    std::string scene;
    std::string prefsPath;
    std::string logPath;
    std::string screenshotPath;
    std::string routePath;
    std::string configHost;
    std::string caFile;
    std::string pushHost;
    std::string openNotification;

    // Parses argv[1..]. Both "--frames 10" and "--frames=10" are accepted;
    // a repeated flag keeps its last value. On failure returns a message
    // naming the offending flag; on success an empty string.
    std::string parse(int argc, const char* const* argv);
    std::string parse(const std::vector<std::string>& args);

    static std::string usage(std::string_view program);

    // Nobody is at the screen: a headless or autopilot run, one bounded by --frames,
    // or one that ends in a screenshot (tests, tools, benchmarks).
    bool unattended() const { return headless || autopilot || frames.has_value() || !screenshotPath.empty(); }
};

}  // namespace eng
