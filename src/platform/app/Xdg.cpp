/*
 * Finds the per-user base folders and creates directories on demand. dataHome() and configHome()
 * share fromEnv(), which prefers an absolute path from the environment, then home(), then the
 * temporary directory.
 */
#include "platform/app/Xdg.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace eng {

namespace {

std::filesystem::path fromEnv(const char* name, const char* fallbackUnderHome) {
    const char* v = std::getenv(name);
    if (v && *v && v[0] == '/') return v;
    std::filesystem::path h = Xdg::home();
    if (h.empty()) return std::filesystem::temp_directory_path() / fallbackUnderHome;
    return h / fallbackUnderHome;
}

}  // namespace

std::filesystem::path Xdg::home() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

std::filesystem::path Xdg::dataHome() { return fromEnv("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path Xdg::configHome() { return fromEnv("XDG_CONFIG_HOME", ".config"); }

std::string Xdg::ensureDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return {};
    std::filesystem::path parent = path.parent_path();
    // Parents come first: with only /a present, /a/b/c makes /a/b and then c. The recursion ends
    // at an existing directory, an empty parent or a root that is its own parent.
    if (!parent.empty() && parent != path) {
        if (std::string why = ensureDirectory(parent); !why.empty()) return why;
    }
    // Another process may create the directory after the check above, so EEXIST is no failure yet;
    // the check below tells a directory from a file.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return "cannot create directory '" + path.string() + "': " +
               std::error_code(errno, std::generic_category()).message();
    if (!std::filesystem::is_directory(path, ec))
        return "'" + path.string() + "' exists but is not a directory";
    return {};
}

}  // namespace eng
