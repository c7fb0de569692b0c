/*
 * Checks how the data and config directories follow from environment variables, and how a
 * directory is created with its parents. The environment belongs to the whole process, so changes
 * to it go through a scope guard.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/app/Xdg.h"
#include "platform/prefs/Preferences.h"
#include "support/TempDir.h"

using eng::Xdg;

namespace {

// Sets or clears an environment variable for one test and puts it back.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        // Copied before setenv(), which may invalidate the pointer from getenv(). An unset
        // variable leaves old_ empty, so it is later unset again and not set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvOverride() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(Xdg, BaseDirectoriesFollowEnvironment) {
    EnvOverride home("HOME", "/home/driver");
    {
        EnvOverride data("XDG_DATA_HOME", "/srv/data");
        EnvOverride config("XDG_CONFIG_HOME", "/srv/config");
        EXPECT_EQ(Xdg::dataHome(), "/srv/data");
        EXPECT_EQ(Xdg::configHome(), "/srv/config");
        EXPECT_EQ(eng::Preferences::defaultPath(), "/srv/data/truckgame/prefs.json");
    }
    // A relative, empty or unset value is ignored and the path under HOME is used. The cast gives
    // the list one element type; a bare nullptr would not compile here.
    for (const char* ignored : {"relative/dir", "", static_cast<const char*>(nullptr)}) {
        EnvOverride data("XDG_DATA_HOME", ignored);
        EnvOverride config("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(Xdg::dataHome(), "/home/driver/.local/share") << (ignored ? ignored : "unset");
        EXPECT_EQ(Xdg::configHome(), "/home/driver/.config");
    }
}

TEST(Xdg, EnsureDirectoryCreatesParentsAndExplainsFailure) {
    std::filesystem::path root = testsupport::makeTempDir("xdgtest");

    auto nested = root / "a" / "b" / "c";
    EXPECT_EQ(Xdg::ensureDirectory(nested), "");
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // A directory that already exists is a success as well.
    EXPECT_EQ(Xdg::ensureDirectory(nested), "");

    // A regular file now stands where a parent directory is needed, so creation has to fail with a
    // message containing its path.
    std::ofstream(root / "file") << "x";
    std::string why = Xdg::ensureDirectory(root / "file" / "sub");
    EXPECT_NE(why.find((root / "file").string()), std::string::npos) << why;

    std::filesystem::remove_all(root);
}
