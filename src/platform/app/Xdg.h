#pragma once
// Where per-user data and configuration live on a freedesktop system.
#include <filesystem>
#include <string>

namespace eng {

class Xdg {
public:
    // $XDG_DATA_HOME, else ~/.local/share. Relative values are ignored, as
    // the base-directory rules require. With no home at all (some service
    // accounts) the temporary directory stands in, so saving still works.
    static std::filesystem::path dataHome();
    // $XDG_CONFIG_HOME, else ~/.config.
    static std::filesystem::path configHome();
    // $HOME, else the password database entry; empty when neither exists.
    static std::filesystem::path home();

    // Creates path and its parents (mode 0700 for new ones, as user data is
    // private). Returns an empty string or the reason it failed.
    static std::string ensureDirectory(const std::filesystem::path& path);
};

}  // namespace eng
