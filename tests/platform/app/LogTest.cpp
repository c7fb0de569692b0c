/*
 * Checks the log through its two readable outputs, captures held in memory and a file on disk.
 * Messages go through static calls, so the open file and the stderr switch are shared by the whole
 * process, and the tests put them back with a scope guard or closeFile(). The cases cover capture
 * lifetime and nesting, the line format of the file, a path that cannot be opened, and many
 * threads writing at once.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/app/Log.h"
#include "support/TempDir.h"

using eng::Log;
using eng::LogLevel;

namespace {

// Deletes the directory and its contents at the end of the scope, also after a failed ASSERT,
// which returns from the test and still runs destructors.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = testsupport::makeTempDir("logtest");
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// One entry per physical line, without the newline. A file that cannot be opened gives an empty
// vector, so callers check the size before indexing.
std::vector<std::string> readLines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Switches stderr back on at the end instead of restoring the earlier state, so two of these
// should not be nested: the inner one would end the quiet early.
struct QuietStderr {
    QuietStderr() { Log::setStderrEnabled(false); }
    ~QuietStderr() { Log::setStderrEnabled(true); }
};

}  // namespace

TEST(Log, CaptureKeepsExactTextAndLevelOnlyWhileAlive) {
    QuietStderr quiet;
    Log::info("before any capture");
    Log::Capture outer;
    Log::warning("Level 3 unlocked: 'Quarry' [x]");
    {
        Log::Capture inner;
        Log::error("two\nlines");
        EXPECT_TRUE(inner.contains(LogLevel::Error, "two\nlines"));
        EXPECT_FALSE(inner.containsAny("Quarry"));
    }
    Log::info("after inner");

    auto lines = outer.lines();
    // The warning, the error logged while inner was alive, and the last info. An inner capture
    // does not take messages away from the outer one.
    ASSERT_EQ(lines.size(), 3u) << outer.dump();
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_EQ(lines[0].text, "Level 3 unlocked: 'Quarry' [x]");
    // A capture keeps a message with a newline as one entry; the file splits it in two.
    EXPECT_EQ(lines[1].text, "two\nlines");
    EXPECT_TRUE(outer.contains(LogLevel::Warning, "Quarry"));
    EXPECT_FALSE(outer.contains(LogLevel::Info, "Quarry"));
    EXPECT_FALSE(outer.containsAny("before any capture"));
    EXPECT_EQ(outer.count(LogLevel::Info), 1u);
    outer.clear();
    EXPECT_TRUE(outer.lines().empty());
}

TEST(Log, FileGetsOneLinePerMessageWithLevelPrefix) {
    QuietStderr quiet;
    TempDir dir;
    auto file = dir.path / "game.log";
    ASSERT_TRUE(Log::openFile(file.string()));
    EXPECT_EQ(Log::filePath(), file.string());
    Log::info("engine started");
    Log::warning("texture missing");
    Log::error("first\nsecond");
    // Closed before it is read back. The next message must not arrive there, which leaves three
    // messages on four lines, as the error takes two.
    Log::closeFile();
    Log::info("not in the file");

    auto lines = readLines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].ends_with("[info] engine started")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with("[warning] texture missing")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with("[error] first")) << lines[2];
    // A continuation line is indented so it cannot be mistaken for a new message.
    EXPECT_EQ(lines[3], "    second");
}

TEST(Log, OpenFileFailureIsReportedAndKeepsRunning) {
    QuietStderr quiet;
    // Opened before openFile(), because the failure itself is logged as an error that names the
    // path.
    Log::Capture capture;
    EXPECT_FALSE(Log::openFile("/nonexistent-dir/sub/game.log"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "/nonexistent-dir/sub/game.log")) << capture.dump();
    Log::info("still logging");
    EXPECT_TRUE(capture.contains(LogLevel::Info, "still logging"));
}

TEST(Log, LinesFromManyThreadsStayWhole) {
    QuietStderr quiet;
    TempDir dir;
    auto file = dir.path / "threads.log";
    ASSERT_TRUE(Log::openFile(file.string()));
    Log::Capture capture;
    constexpr int kThreads = 8, kLines = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Log::info("download " + std::to_string(t) + " chunk " + std::to_string(i) +
                          " of a reasonably long message body");
        });
    // All writers have to finish before closeFile(), or their remaining lines would be absent from
    // the file.
    for (auto& th : threads) th.join();
    Log::closeFile();

    EXPECT_EQ(capture.lines().size(), size_t(kThreads * kLines));
    auto lines = readLines(file);
    ASSERT_EQ(lines.size(), size_t(kThreads * kLines));
    // The pattern has to cover the whole line, so one that was cut short or has another message
    // spliced into it fails. The two leading words are the part before the level.
    std::regex shape(R"(^\S+ \S+ \[info\] download \d+ chunk \d+ of a reasonably long message body$)");
    for (const auto& l : lines) ASSERT_TRUE(std::regex_match(l, shape)) << l;
}
