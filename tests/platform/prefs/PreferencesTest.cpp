/*
 * Runs the preferences store against real files in a temporary directory, checking what open()
 * reports, what save() leaves on disk, and what is logged or told to the player. A typical test
 * opens a path, changes values, saves, and opens the same path with a second Preferences object,
 * so the check goes through the file and not through memory. Failure tests put the bad state on
 * disk first, and start a Log::Capture before the call whose messages they examine. The last test
 * goes a level lower and records the system calls behind one atomic write.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/Log.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/Preferences.h"
#include "support/TempDir.h"

using eng::Log;
using eng::LogLevel;
using eng::Preferences;
namespace fs = std::filesystem;

namespace {

// Gives each test its own directory. The file member is only a path: nothing exists there until a
// test writes or saves it, so a first open() reports Missing.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::makeTempDir("prefstest");
        file = dir / "prefs.json";
    }
    // Takes the side files with it too: moved-aside copies, lock files and links. Links are
    // removed themselves, their targets are not followed.
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads the
    // same as an empty one, so tests that care check existence separately.
    std::string read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        return buf.str();
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the test opens the file. Earlier contents are truncated.
    void write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }

    // Matches on the file name and looks only at the top level of the directory. The order of the
    // result is unspecified, so callers use its size, or its first entry once the size is known to
    // be one.
    std::vector<fs::path> filesWith(const std::string& marker) const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(marker) != std::string::npos)
                out.push_back(e.path());
        return out;
    }

    fs::path dir, file;
};

}  // namespace

TEST_F(PreferencesTest, ValuesSurviveSaveAndReopenExactly) {
    // Mixes multi-byte characters with quotes, a backslash and control characters that JSON must
    // escape. It serves as a value and as a key, since both pass through the escaping.
    const std::string odd = "Łódź \"quoted\" \\ back\nslash \t tab \xF0\x9F\x9A\x9A";
    {
        // The inner scope destroys p before the file is opened again, so q can hold only what
        // reached the disk.
        Preferences p;
        EXPECT_EQ(p.open(file), Preferences::OpenResult::Missing);
        p.setInt("coins", 1250);
        p.setInt("min", std::numeric_limits<int>::min());
        p.setInt("max", std::numeric_limits<int>::max());
        p.setFloat("volume", 0.1f);
        // Below the smallest normal float (about 1.18e-38), so this is a subnormal value that a
        // reader rounding small numbers to zero would lose.
        p.setFloat("tiny", 1e-38f);
        p.setFloat("huge", -3.4e38f);
        // Prints as 3.4028235e+38, a shade above the largest float as a double.
        p.setFloat("largest", std::numeric_limits<float>::max());
        p.setFloat("third", 1.0f / 3.0f);
        p.setString("name", odd);
        p.setString("empty", "");
        p.setInt(odd, 7);
        p.setInt("", 9);
        ASSERT_TRUE(p.save());
    }
    auto doc = nlohmann::json::parse(read(file));
    // 0.1f widened to double would print as 0.10000000149011612. The file must hold the short
    // decimal that still reads back as the same float.
    EXPECT_EQ(doc["values"]["volume"]["float"].dump(), "0.1");

    Preferences q;
    ASSERT_EQ(q.open(file), Preferences::OpenResult::Loaded);
    EXPECT_EQ(q.getInt("coins"), 1250);
    EXPECT_EQ(q.getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(q.getInt("max"), std::numeric_limits<int>::max());
    // The float checks use exact equality on purpose: a round trip may not change even the last
    // bit.
    EXPECT_EQ(q.getFloat("volume"), 0.1f);
    EXPECT_EQ(q.getFloat("tiny"), 1e-38f);
    EXPECT_EQ(q.getFloat("huge"), -3.4e38f);
    EXPECT_EQ(q.getFloat("largest"), std::numeric_limits<float>::max());
    EXPECT_EQ(q.getFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(q.getString("name"), odd);
    EXPECT_TRUE(q.hasKey("empty"));
    // The default "def" would appear here if the stored entry were treated as missing.
    EXPECT_EQ(q.getString("empty", "def"), "");
    EXPECT_EQ(q.getInt(odd), 7);
    EXPECT_EQ(q.getInt(""), 9);
    // Filling the store from the file does not count as a change, otherwise each start would cause
    // a needless save.
    EXPECT_FALSE(q.dirty());
}

TEST_F(PreferencesTest, ReadingWithAnotherTypeGivesTheDefault) {
    Preferences p;
    p.open(file);
    p.setInt("i", 5);
    p.setFloat("f", 2.5f);
    p.setString("s", "12");
    // One row reads one key through all three getters. Only the getter matching the stored type
    // may return the value, the other two must fall back.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Defaults are -1, -1.5 and "def".
    const Case cases[] = {
        {"i", 5, -1.5f, "def"},
        {"f", -1, 2.5f, "def"},
        {"s", -1, -1.5f, "12"},
        {"missing", -1, -1.5f, "def"},
    };
    // Nothing is converted between types: the text "12" read as an int gives -1, not 12, and the
    // int 5 read as a float gives -1.5.
    for (const Case& c : cases) {
        EXPECT_EQ(p.getInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(p.getFloat(c.key, -1.5f), c.asFloat) << c.key;
        EXPECT_EQ(p.getString(c.key, "def"), c.asString) << c.key;
    }
    EXPECT_EQ(p.getInt("missing"), 0);
    EXPECT_EQ(p.getFloat("missing"), 0.0f);
    EXPECT_EQ(p.getString("missing"), "");

    // Storing another type replaces the value and its type.
    p.setFloat("i", 0.5f);
    EXPECT_EQ(p.getInt("i", -1), -1);
    EXPECT_EQ(p.getFloat("i"), 0.5f);
}

TEST_F(PreferencesTest, DirtyTracksRealChangesOnly) {
    Preferences p;
    p.open(file);
    EXPECT_FALSE(p.dirty());
    // Deleting a key that is not there, or clearing an empty store, changes nothing and so must
    // not mark it dirty.
    p.deleteKey("nothing");
    p.deleteAll();
    EXPECT_FALSE(p.dirty());

    p.setInt("a", 1);
    EXPECT_TRUE(p.dirty());
    ASSERT_TRUE(p.saveIfDirty());
    EXPECT_FALSE(p.dirty());
    // Same key, same value: the setter has to compare with what is stored before it marks the
    // store dirty.
    p.setInt("a", 1);
    EXPECT_FALSE(p.dirty());

    // With nothing changed, the frame loop's call must not touch the disk.
    fs::remove(file);
    EXPECT_TRUE(p.saveIfDirty());
    EXPECT_FALSE(fs::exists(file));

    p.deleteKey("a");
    EXPECT_TRUE(p.dirty());
    EXPECT_FALSE(p.hasKey("a"));
    p.setString("b", "x");
    p.save();
    // A deletion has to reach the disk like any other change. Without the second save, the file
    // would still hold "b" and q would find it.
    p.deleteAll();
    EXPECT_TRUE(p.dirty());
    p.save();
    Preferences q;
    q.open(file);
    EXPECT_FALSE(q.hasKey("b"));
}

TEST_F(PreferencesTest, NonFiniteFloatsAreRefused) {
    Preferences p;
    p.open(file);
    p.setFloat("speed", 3.0f);
    Log::Capture capture;
    // JSON has no notation for NaN or infinity, so such a value could not be written. The setter
    // drops it, keeps the earlier 3.0 and names the key in a warning.
    p.setFloat("speed", std::numeric_limits<float>::quiet_NaN());
    p.setFloat("speed", std::numeric_limits<float>::infinity());
    EXPECT_EQ(p.getFloat("speed"), 3.0f);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "'speed'")) << capture.dump();
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideAndDefaultsUsed) {
    // Pairs the damaged bytes with a piece of text that the warning must contain.
    struct Case {
        std::string contents;
        std::string problem;
    };
    // The rows go from text that does not parse, through the top-level keys, to the shape, type
    // and range of single entries. 4294967296 is 2^32 and -2147483649 is one below the smallest
    // 32-bit int. 1e300 fits a double but not a float, while 1e999 does not even fit a double, so
    // parsing itself fails. The 100000 open brackets must hit a depth limit. The 20 nested lists
    // stay under it and are described by their outer size, one, instead of being printed whole.
    const Case cases[] = {
        {"{\"format\":1,\"values\":{\"coins\":{\"int\":5}", "not valid JSON"},
        {"\x89PNG\r\n\x1a\n", "not valid JSON"},
        {"", "file is empty"},
        {"  \n", "file is empty"},
        {"[1,2,3]", "top level is not an object"},
        {"{\"values\":{}}", "'format' is missing"},
        {"{\"format\":7,\"values\":{}}", "'format' is 7"},
        {"{\"format\":1}", "'values' is missing"},
        {"{\"format\":1,\"values\":[]}", "'values' is not an object"},
        {"{\"format\":1,\"values\":{\"coins\":5}}", "key 'coins'"},
        {"{\"format\":1,\"values\":{\"coins\":{\"int\":1,\"float\":2}}}", "key 'coins'"},
        {"{\"format\":1,\"values\":{\"coins\":{\"int\":\"5\"}}}", "key 'coins': 'int' is not a whole number"},
        {"{\"format\":1,\"values\":{\"coins\":{\"int\":1.5}}}", "key 'coins': 'int' is not a whole number"},
        {"{\"format\":1,\"values\":{\"coins\":{\"int\":4294967296}}}", "key 'coins': 'int' is out of the 32-bit range"},
        {"{\"format\":1,\"values\":{\"coins\":{\"int\":-2147483649}}}", "key 'coins': 'int' is out of the 32-bit range"},
        {"{\"format\":1,\"values\":{\"vol\":{\"float\":\"loud\"}}}", "key 'vol': 'float' is not a number"},
        {"{\"format\":1,\"values\":{\"vol\":{\"float\":1e300}}}", "key 'vol': 'float' is out of range"},
        {"{\"format\":1,\"values\":{\"name\":{\"string\":3}}}", "key 'name': 'string' is not text"},
        {"{\"format\":1,\"values\":{\"name\":{\"bool\":true}}}", "key 'name': unknown type 'bool'"},
        {"{\"format\":1,\"values\":{\"vol\":{\"float\":1e999}}}", "number overflow"},
        {"{\"format\":1e999}", "number overflow"},
        {std::string(100000, '['), "nested deeper than"},
        {"{\"format\":" + std::string(20, '[') + std::string(20, ']') + ",\"values\":{}}", "'format' is a list of 1"},
        {"{\"format\":\"\xff\xfe\",\"values\":{}}", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem + " <- " + c.contents);
        // Copies set aside by earlier rows would break the check below that exactly one exists.
        for (const auto& old : filesWith(".damaged-")) fs::remove(old);
        write(c.contents);

        Log::Capture capture;
        Preferences p;
        EXPECT_EQ(p.open(file), Preferences::OpenResult::Damaged);
        EXPECT_TRUE(capture.contains(LogLevel::Warning, file.string())) << capture.dump();
        EXPECT_TRUE(capture.contains(LogLevel::Warning, c.problem)) << capture.dump();
        // No part of a damaged file may be used, even when the entry for coins holds a plausible
        // number beside the bad part.
        EXPECT_FALSE(p.hasKey("coins"));
        EXPECT_EQ(p.getInt("coins", 42), 42);

        // The file is moved, not copied: the original path is free again, the bytes survive
        // unchanged under the new name, and the log tells where they went.
        EXPECT_FALSE(fs::exists(file));
        auto aside = filesWith(".damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(read(aside[0]), c.contents);
        EXPECT_TRUE(capture.contains(LogLevel::Warning, aside[0].string()));

        // Play goes on: the next save writes a healthy file.
        p.setInt("coins", 1);
        ASSERT_TRUE(p.save());
        Preferences q;
        EXPECT_EQ(q.open(file), Preferences::OpenResult::Loaded);
        EXPECT_EQ(q.getInt("coins"), 1);
    }
}

TEST_F(PreferencesTest, RepeatedDamageKeepsEveryCopy) {
    for (int i = 0; i < 3; ++i) {
        // Each open() moves the broken file away, so each round creates a new one. The copies
        // follow each other at once, so their names must differ even then, or one would replace
        // another and the count would fall below three.
        write("broken " + std::to_string(i));
        Preferences p;
        EXPECT_EQ(p.open(file), Preferences::OpenResult::Damaged);
    }
    EXPECT_EQ(filesWith(".damaged-").size(), 3u);
}

TEST_F(PreferencesTest, UnreadablePathStartsFromDefaultsWithoutMovingIt) {
    // A directory at the path exists but cannot be read as a file. That is Unreadable, not
    // Damaged: there are no contents to judge, so it stays where it is.
    fs::create_directory(file);
    Log::Capture capture;
    Preferences p;
    EXPECT_EQ(p.open(file), Preferences::OpenResult::Unreadable);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, file.string())) << capture.dump();
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(p.getInt("coins", 3), 3);
}

TEST_F(PreferencesTest, SaveCreatesDirectoriesAndLeavesNoTemporaries) {
    // Neither data nor truckgame exists yet, so both must have been created by the time save()
    // returns.
    auto nested = dir / "data" / "truckgame" / "prefs.json";
    Preferences p;
    EXPECT_EQ(p.open(nested), Preferences::OpenResult::Missing);
    p.setInt("x", 1);
    ASSERT_TRUE(p.save());
    EXPECT_TRUE(fs::exists(nested));
    // The lock file may stay beside the save. Any other name, such as a leftover temporary, fails
    // the test.
    for (const auto& e : fs::directory_iterator(nested.parent_path()))
        EXPECT_TRUE(e.path().filename() == "prefs.json" || e.path().filename() == "prefs.json.lock") << e.path();
}

TEST_F(PreferencesTest, StaleTemporaryFromADeadWriterIsRemovedOnOpen) {
    // pid 0x7ffffffe is far above pid_max, so no live process owns it.
    auto stale = dir / "prefs.json.tmp-2147483646-0";
    std::ofstream(stale) << "{\"format\":1,";
    Preferences p;
    p.open(file);
    EXPECT_FALSE(fs::exists(stale));
}

TEST_F(PreferencesTest, FailedSaveIsLoggedOnceAndKeepsChanges) {
    // A regular file in the place of the parent directory makes the save fail for every user, root
    // included, which taking away write permission would not.
    std::ofstream(dir / "blocker") << "a file where a directory should be";
    Preferences p;
    p.open(dir / "blocker" / "prefs.json");
    p.setInt("coins", 10);

    // Started after open(), so the counts below cover only messages from saving.
    Log::Capture capture;
    EXPECT_FALSE(p.save());
    EXPECT_TRUE(capture.contains(LogLevel::Error, (dir / "blocker").string())) << capture.dump();
    // A failed save leaves the store dirty and the value in memory, so a later attempt can still
    // write it.
    EXPECT_TRUE(p.dirty());
    EXPECT_EQ(p.getInt("coins"), 10);

    // The frame loop must not retry (and log) every frame until something changes.
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(p.saveIfDirty());
    EXPECT_EQ(capture.count(LogLevel::Error), 1u);
    p.setInt("coins", 11);
    EXPECT_FALSE(p.saveIfDirty());
    EXPECT_EQ(capture.count(LogLevel::Error), 2u);
}

TEST_F(PreferencesTest, SaveWithoutOpenIsRefused) {
    Preferences p;
    // Values can be set and read without a file. Only save() needs one, and it refuses with a
    // warning and leaves the memory contents alone.
    p.setInt("coins", 1);
    Log::Capture capture;
    EXPECT_FALSE(p.save());
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "no file was opened"));
    EXPECT_EQ(p.getInt("coins"), 1);
}

TEST_F(PreferencesTest, TextThatIsNotUtf8StillSaves) {
    Preferences p;
    p.open(file);
    // 0xC3 starts a two-byte UTF-8 sequence, but 0x28 is a plain "(" and cannot continue it, so
    // the text is not valid UTF-8.
    p.setString("name", "bad \xC3\x28 byte");
    p.setInt("coins", 4);
    ASSERT_TRUE(p.save());
    Preferences q;
    ASSERT_EQ(q.open(file), Preferences::OpenResult::Loaded);
    EXPECT_EQ(q.getInt("coins"), 4);
    // The stray byte comes back as U+FFFD, encoded as EF BF BD, and the "(" after it is kept. One
    // bad string therefore costs one character, not the whole save.
    EXPECT_EQ(q.getString("name"), "bad \xEF\xBF\xBD( byte");
}

TEST_F(PreferencesTest, FilesThatAreNotRegularAreNeitherReadNorReplaced) {
    // Each row creates its own kind of special file. The type is what fs::status reports, which
    // follows links, so a link to a device counts as a character device.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    };
    const Case cases[] = {
        // A FIFO with no writer would block the start for good.
        {"fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, fs::file_type::fifo},
        // A link to an endless device would read until memory runs out.
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, fs::file_type::character},
        {"device node", [](const fs::path& p) {
             // Creating a device node needs privileges. Without them the row falls back to a link
             // to the null device, which has the same status type.
             if (mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) fs::create_symlink("/dev/null", p);
         }, fs::file_type::character},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row made. For a link, this removes the link and not the device
        // behind it.
        fs::remove(file);
        c.make(file);
        Log::Capture capture;
        Preferences p;
        // The type has to be checked before any blocking open or read. For the FIFO, a mistake
        // here shows as a hang, not as a failed expectation.
        EXPECT_EQ(p.open(file), Preferences::OpenResult::Unreadable);
        EXPECT_TRUE(capture.contains(LogLevel::Warning, "not a regular file")) << capture.dump();
        // saveBlocked() carries the reason saving is off. The setters keep working in memory, and
        // save() refuses.
        EXPECT_NE(p.saveBlocked(), "");
        p.setInt("coins", 5);
        EXPECT_FALSE(p.save());
        EXPECT_EQ(p.getInt("coins"), 5);
        // A save that went through would have renamed a regular file over the path, and the type
        // would show it.
        EXPECT_EQ(fs::status(file).type(), c.type);
        EXPECT_TRUE(filesWith(".damaged-").empty());
        EXPECT_TRUE(filesWith(".tmp-").empty());
    }
}

TEST_F(PreferencesTest, ASaveReachedThroughALinkIsWrittenThrough) {
    fs::create_directory(dir / "real");
    const fs::path real = dir / "real" / "prefs.json";
    std::ofstream(real) << R"({"format":1,"values":{"coins":{"int":7}}})";
    // The link target is relative, so it resolves from the directory holding the link and not from
    // the working directory.
    fs::create_symlink("real/prefs.json", file);
    Preferences p;
    ASSERT_EQ(p.open(file), Preferences::OpenResult::Loaded);
    EXPECT_EQ(p.getInt("coins"), 7);
    p.setInt("coins", 8);
    ASSERT_TRUE(p.save());
    // Renaming a new file onto the link's own path would replace the link and leave the old 7 in
    // the real file. The save must therefore work on the resolved path.
    EXPECT_TRUE(fs::is_symlink(file));
    // The text written at the start has no digit 8, so finding one proves that the new value
    // arrived.
    EXPECT_NE(read(real).find("8"), std::string::npos) << read(real);
    EXPECT_TRUE(filesWith(".tmp-").empty());
}

// Two copies of the game on one save: 1000 coins, each run earns 500.
TEST_F(PreferencesTest, ASecondCopyOnTheSameSaveSaysSoAndNeverOverwritesTheFirst) {
    write(R"({"format":1,"values":{"coins":{"int":1000}}})");
    Preferences first;
    ASSERT_EQ(first.open(file), Preferences::OpenResult::Loaded);
    EXPECT_EQ(first.saveBlocked(), "");

    // The other copy is another process, as it is in play.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit status, because failed expectations in it would not reach
    // the parent's results. It must leave with _exit: returning would run the fixture's TearDown
    // and delete the directory the parent still uses.
    if (child == 0) {
        Preferences second;
        second.open(file);
        // The second copy may still read the save and see 1000 coins, but it is told at open()
        // that another copy holds it.
        bool toldAndRefused = second.saveBlocked().find("another copy") != std::string::npos &&
                              second.getInt("coins") == 1000;
        second.setInt("coins", second.getInt("coins") + 500);
        toldAndRefused = toldAndRefused && !second.save();
        _exit(toldAndRefused ? 0 : 1);
    }
    int status = 0;
    // Waiting here makes sure the child's attempt is over before the first copy saves, so the
    // order of events is fixed.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy saved or was not told";

    // Only this run counts: 1000 + 500 = 1500, which the third store reads back below.
    first.setInt("coins", first.getInt("coins") + 500);
    ASSERT_TRUE(first.save());
    first.open(dir / "elsewhere.json");  // the first copy quits: the save is free again
    Preferences next;
    ASSERT_EQ(next.open(file), Preferences::OpenResult::Loaded);
    EXPECT_EQ(next.getInt("coins"), 1500);
    EXPECT_EQ(next.saveBlocked(), "");
}

TEST_F(PreferencesTest, AFailedSaveIsToldKeptAndRetriedAtTheNextChange) {
    std::ofstream(dir / "blocker") << "a file where a directory should be";
    Preferences p;
    std::vector<std::string> told;
    // Collects the messages meant for the player, which are separate from the log.
    p.setNoticeHandler([&](const std::string& m) { told.push_back(m); });
    p.open(dir / "blocker" / "prefs.json");
    p.setInt("coins", 500);
    EXPECT_FALSE(p.saveIfDirty());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("could not be saved"), std::string::npos) << told[0];
    // Nothing has changed since the failure, so the call neither tries again nor tells the player
    // again.
    EXPECT_FALSE(p.saveIfDirty());
    EXPECT_EQ(told.size(), 1u);

    // Puts a real directory where the blocking file was, so the path becomes writable. The retry
    // still waits for the next change, which setting stars provides.
    fs::remove(dir / "blocker");
    fs::create_directory(dir / "blocker");
    p.setInt("stars", 3);
    EXPECT_TRUE(p.saveIfDirty());
    ASSERT_EQ(told.size(), 2u);
    // The good news is sent because a failure was told before. Coins from the failed attempt and
    // stars from the new one go out in the same file.
    EXPECT_EQ(told[1], "Progress saved.");
    Preferences q;
    ASSERT_EQ(q.open(dir / "blocker" / "prefs.json"), Preferences::OpenResult::Loaded);
    EXPECT_EQ(q.getInt("coins"), 500);
    EXPECT_EQ(q.getInt("stars"), 3);
}

// Where a save lasts only once a later commit ends (the browser's store), its outcome
// reaches the player as a failed save() would: told once, then told it worked again.
TEST_F(PreferencesTest, ALateCommitIsToldLikeASave) {
    Preferences p;
    std::vector<std::string> told;
    p.setNoticeHandler([&](const std::string& m) { told.push_back(m); });
    p.open(dir / "prefs.json");
    p.reportBackgroundSave(true, {}, true);
    EXPECT_TRUE(told.empty()) << "a commit that worked is not news";
    // Only the part after the colon reaches the player, in brackets, as the expected text below
    // shows.
    p.reportBackgroundSave(false, "the browser did not store it: QuotaExceededError", true);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Progress could not be saved (QuotaExceededError). The game keeps it and tries again.");
    p.reportBackgroundSave(true, {}, true);
    // The second success in a row is silent: one failure is followed by one recovery message, so
    // the count stops at two.
    p.reportBackgroundSave(true, {}, true);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], "Progress saved.");
    // With false as the last argument, the message says that progress is not saved instead of
    // promising another try. The reason opens the sentence and gets a capital letter.
    p.reportBackgroundSave(false, "the game is open in another tab", false);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[2], "The game is open in another tab; progress made here is not saved.");
}

// A power cut after the rename but before the data reached the disk leaves an empty save.
TEST_F(PreferencesTest, TheNewFileIsFlushedBeforeItReplacesTheOld) {
    // Notes the name of each call and then forwards it to the real one, so the write truly happens
    // while its order is recorded.
    struct Recording : eng::AtomicFile::Sys {
        std::vector<std::string> calls;
        int open(const char* path, int flags, mode_t mode) override {
            // The directory is opened as well as the file, and this flag tells the two apart in
            // the list.
            calls.push_back(flags & O_DIRECTORY ? "open dir" : "open file");
            return Sys::open(path, flags, mode);
        }
        ssize_t write(int fd, const void* data, size_t size) override {
            calls.push_back("write");
            return Sys::write(fd, data, size);
        }
        int fsync(int fd) override {
            calls.push_back("fsync");
            return Sys::fsync(fd);
        }
        int close(int fd) override {
            calls.push_back("close");
            return Sys::close(fd);
        }
        int rename(const char* from, const char* to) override {
            calls.push_back("rename");
            return Sys::rename(from, to);
        }
    } sys;
    ASSERT_EQ(eng::AtomicFile::write(file, "{}", sys), "");
    // The first fsync puts the data on disk before the rename makes it visible under the final
    // name. The second, on the directory, makes the rename itself last through a power cut.
    const std::vector<std::string> want = {"open file", "write", "fsync", "close", "rename", "open dir", "fsync", "close"};
    EXPECT_EQ(sys.calls, want);
}
