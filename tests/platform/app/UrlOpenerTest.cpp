/*
 * Checks which URLs are handed to an external opener program and how that program is started. The
 * first tests put a lambda in place of the launcher, so no process starts and the argv can be
 * inspected. The later ones use the real spawn path, with a shell script or with a program name
 * that does not exist. Results are read from the return value of open(), the log, and the record
 * the script leaves behind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/app/Log.h"
#include "platform/app/UrlOpener.h"
#include "support/TempDir.h"

using eng::Log;
using eng::LogLevel;
using eng::UrlOpener;

namespace {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = testsupport::makeTempDir("urltest");
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// Polls for about five seconds, 500 rounds of 10 ms, because the script may finish after open()
// has returned. The END line marks a complete record. On a timeout the result is empty, which
// fails the caller's comparison.
std::string readWhenComplete(const std::filesystem::path& p) {
    for (int i = 0; i < 500; ++i) {
        // Opened anew in each round, since the file may not exist yet on the earlier ones.
        std::ifstream in(p);
        std::stringstream buf;
        buf << in.rdbuf();
        std::string s = buf.str();
        if (s.ends_with("END\n")) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

}  // namespace

TEST(UrlOpener, OnlyWebAndStoreSchemesReachTheLauncher) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"http://example.com/", true},
        {"https://example.com/trucks?id=3&x=y", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.truckgame.driving", true},
        {"itms-apps://itunes.example.com/app/id123", true},
        {"https://example.com/a b\"c'd;$(touch pwned)`id`", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"data:text/html,<script>", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"-e http://example.com", false},
        {"example.com", false},
        {"", false},
        {"http:", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"market:", false},
        {"https://example.com/\nfile:///etc/passwd", false},
        {" https://example.com", false},
        {"ht tp://example.com", false},
    };
    for (const Case& c : cases) {
        UrlOpener opener;
        std::vector<std::vector<std::string>> launched;
        opener.setLauncher([&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            // Reports a successful start, so a false from open() can only come from the check of
            // the URL.
            return true;
        });
        Log::Capture capture;
        bool started = opener.open(c.url);
        EXPECT_EQ(started, c.allowed) << c.url;
        if (c.allowed) {
            ASSERT_EQ(launched.size(), 1u) << c.url;
            // The whole argv is compared: two entries, with the URL unchanged down to its letter
            // case.
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
            EXPECT_EQ(capture.count(LogLevel::Warning), 0u) << c.url;
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
            EXPECT_TRUE(capture.contains(LogLevel::Warning, "Refusing to open URL")) << c.url;
        }
    }
}

TEST(UrlOpener, LauncherFailureIsPassedBack) {
    UrlOpener opener;
    opener.setLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(opener.open("https://example.com"));
}

// The real spawn path, with a stand-in opener that records the argv it got.
TEST(UrlOpener, SpawnPassesTheUrlAsOneArgumentWithoutAShell) {
    TempDir dir;
    auto script = dir.path / "fake-open";
    auto record = dir.path / "args.txt";
    {
        // The block around this stream closes it, so the script is complete on disk before it is
        // made executable and run.
        std::ofstream out(script);
        // The script writes the argument count, each argument in angle brackets and then END to a
        // .part file, and renames it last. The reader therefore finds either no record or a whole
        // one.
        out << "#!/bin/sh\n"
               "out='" << record.string() << "'\n"
               "printf '%s\\n' \"$#\" > \"$out.part\"\n"
               "for a in \"$@\"; do printf '<%s>\\n' \"$a\" >> \"$out.part\"; done\n"
               "echo END >> \"$out.part\"\n"
               "mv \"$out.part\" \"$out\"\n";
    }
    ::chmod(script.c_str(), 0755);

    // A shell would split this at the space and could run the touch commands, leaving pwned files
    // in the working directory. As a single argument it gives a count of 1 and comes back
    // unchanged.
    const std::string url = "https://example.com/a b\"c'd;$(touch pwned)`touch pwned2`";
    UrlOpener opener(script.string());
    ASSERT_TRUE(opener.open(url));
    std::string got = readWhenComplete(record);
    EXPECT_EQ(got, "1\n<" + url + ">\nEND\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

TEST(UrlOpener, MissingOpenerProgramIsAWarningNotACrash) {
    UrlOpener opener("truckgame-no-such-opener-program");
    Log::Capture capture;
    EXPECT_FALSE(opener.open("https://example.com"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "truckgame-no-such-opener-program"))
        << capture.dump();

    std::string error;
    // An empty argv names no program, so the call has to fail and fill in the reason.
    EXPECT_FALSE(UrlOpener::spawnDetached({}, &error));
    EXPECT_FALSE(error.empty());
}
