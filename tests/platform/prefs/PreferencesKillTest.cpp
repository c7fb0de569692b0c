/*
 * Checks that a preferences file keeps its saved keys when the writing process is killed at random
 * moments. Each round forks a child that saves batch after batch and reports each finished save
 * through a pipe; the parent kills it, reads the remaining reports and opens the file itself. Keys
 * and values are computed from batch and index, so the parent can check them without being sent
 * any. The same file serves all rounds, and each child goes on from the batch stored in it.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "platform/app/Log.h"
#include "platform/prefs/Preferences.h"
#include "support/TempDir.h"

using eng::Preferences;
namespace fs = std::filesystem;

namespace {

constexpr int kKeysPerBatch = 12;

std::string keyFor(int batch, int k) { return "b" + std::to_string(batch) + "." + std::to_string(k); }
// Batch 3, key 5 gives 3005. No two keys share a number while k stays below 1000, so a value
// stored under the wrong key is noticed.
int intFor(int batch, int k) { return batch * 1000 + k; }
std::string textFor(int batch, int k) {
    return "batch " + std::to_string(batch) + " key " + std::to_string(k) + std::string(40, 'x');
}

// Runs in the forked child until killed: each batch adds keys of every type,
// bumps "batch", saves, then reports the batch as committed.
[[noreturn]] void writerLoop(const fs::path& file, int reportFd) {
    Preferences p;
    p.open(file);
    // The default of -1 makes a new file start at batch 0.
    for (int batch = p.getInt("batch", -1) + 1;; ++batch) {
        for (int k = 0; k < kKeysPerBatch; ++k) {
            std::string key = keyFor(batch, k);
            if (k % 3 == 0) p.setInt(key, intFor(batch, k));
            else if (k % 3 == 1) p.setFloat(key, float(intFor(batch, k)) + 0.25f);
            else p.setString(key, textFor(batch, k));
        }
        // Rewrite an old key too, so saves are not only appends.
        p.setInt("counter", batch);
        p.setInt("batch", batch);
        // _exit skips the exit handlers and buffers inherited from the test process. The codes 3
        // and 4 reach the parent through the wait status.
        if (!p.save()) _exit(3);
        // Sent only after save() succeeded, so a report proves a save. A write this small goes
        // into a pipe whole, so the kill cannot leave half a number.
        if (::write(reportFd, &batch, sizeof batch) != sizeof batch) _exit(4);
    }
}

// Reads every report that is waiting; returns the newest committed batch.
int drainReports(int fd, int last, int timeoutMs) {
    pollfd pfd{fd, POLLIN, 0};
    while (::poll(&pfd, 1, timeoutMs) > 0) {
        int batch = 0;
        ssize_t n = ::read(fd, &batch, sizeof batch);
        // When the writer's end is closed, poll returns at once and read gives 0, which ends the
        // loop here.
        if (n != sizeof batch) break;
        last = batch;
        // Only the first report is waited for; the rest are taken if already there.
        timeoutMs = 0;
    }
    return last;
}

}  // namespace

TEST(PreferencesKill, KilledWriterNeverDamagesCommittedKeys) {
    fs::path dir = testsupport::makeTempDir("prefskill");
    fs::path file = dir / "prefs.json";

    // The seed repeats the delays, though where a kill lands still depends on scheduling.
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(200, 40000);

    int lastCommitted = -1;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Does not return, so the child cannot run on into the parent's part of the loop.
            writerLoop(file, fds[1]);
        }
        ::close(fds[1]);

        auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(rng));
        // Kill some rounds as soon as the first save has been reported, some mid-stream.
        while (std::chrono::steady_clock::now() < deadline)
            lastCommitted = drainReports(fds[0], lastCommitted, 1);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer exited on its own with status " << status;
        // The child has been reaped, so no more reports can arrive and this takes the last ones.
        lastCommitted = drainReports(fds[0], lastCommitted, 0);
        ::close(fds[0]);

        eng::Log::Capture capture;
        Preferences p;
        auto result = p.open(file);
        // A missing file is accepted only while no round has committed a batch.
        if (lastCommitted < 0 && result == Preferences::OpenResult::Missing) continue;
        ASSERT_EQ(result, Preferences::OpenResult::Loaded) << capture.dump();
        EXPECT_EQ(capture.count(eng::LogLevel::Warning), 0u) << capture.dump();

        // A save may have finished just before its report was sent, never the other way.
        int batch = p.getInt("batch", -1);
        // If batch 7 was the last one reported, the file holds 7, or 8 when the kill fell between
        // the save and its report.
        ASSERT_GE(batch, lastCommitted);
        ASSERT_LE(batch, lastCommitted + 1);
        // Both keys belong to the same save, so different values would mean a save was applied in
        // part.
        EXPECT_EQ(p.getInt("counter", -1), batch);
        for (int b = 0; b <= batch; ++b)
            for (int k = 0; k < kKeysPerBatch; ++k) {
                std::string key = keyFor(b, k);
                if (k % 3 == 0) ASSERT_EQ(p.getInt(key, -1), intFor(b, k)) << key;
                else if (k % 3 == 1) ASSERT_EQ(p.getFloat(key, -1), float(intFor(b, k)) + 0.25f) << key;
                else ASSERT_EQ(p.getString(key), textFor(b, k)) << key;
            }
        // A batch is in the file whole or not at all, so not even the first key of the next one
        // may appear.
        EXPECT_FALSE(p.hasKey(keyFor(batch + 1, 0)));
        // Taken from the file, not the reports, because the next child continues from the stored
        // batch.
        lastCommitted = batch;
    }
    EXPECT_GT(lastCommitted, 0) << "the writer never committed a batch";

    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name;
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name << " survived the last open";
    }
    fs::remove_all(dir);
}
