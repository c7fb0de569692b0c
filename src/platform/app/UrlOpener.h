#pragma once
// Hands web and store links to the desktop's opener program. Only a short
// list of schemes is allowed, so a link from downloaded content can never
// make us open local files or run script URLs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class UrlOpener {
public:
    // Receives the full argv (program first); answers whether it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit UrlOpener(std::string program = "xdg-open");

    // Empty when url may be opened, else the reason it is refused.
    static std::string checkUrl(std::string_view url);

    // Refused URLs are logged as warnings. Does not wait for the opener.
    bool open(std::string_view url);

    // Replaces the launcher; an empty function restores spawnDetached.
    void setLauncher(Launcher launcher);
    void setProgram(std::string program);

    // Starts argv[0] from PATH with posix_spawnp (never a shell) and reaps
    // it in the background. Fills error on failure. Desktop only.
    static bool spawnDetached(const std::vector<std::string>& argv, std::string* error);

private:
    // The desktop starts the opener program; the browser opens the link (argv's
    // last entry) in a new tab.
    static bool openWithSystem(const std::vector<std::string>& argv, std::string* error);

    std::string program_;
    Launcher launcher_;
};

}  // namespace eng
