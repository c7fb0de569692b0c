/*
 * Holds typed values in a map behind one mutex and keeps them in a JSON file. Opening resolves the
 * path, takes a lock file, then loads the values or starts empty. A change sets the dirty flag and
 * raises a generation number; the flag says whether a save is needed, the number whether a failed
 * one is worth repeating. Saving builds and writes the file under the mutex and calls the notice
 * handler after letting it go. A non-empty blocked_ reason stops saves until the next open.
 */
#include "platform/prefs/Preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/app/DataFile.h"
#include "platform/app/Log.h"
#include "platform/app/Xdg.h"
#include "platform/core/FloatChars.h"
#include "platform/prefs/AtomicFile.h"

namespace eng {

namespace {

using json = nlohmann::json;
// Written by saveLocked() and demanded by decode(). Raising it without teaching decode() the old
// number makes existing saves count as damaged.
constexpr int kFormat = 1;
// Far above any real save (a few kilobytes), far below what would hurt to hold.
constexpr size_t kMaxFileBytes = 16u << 20;
// The file is three levels deep; anything much deeper is damage.
constexpr int kMaxDepth = 32;

// The shortest text that reads back as the same float, so the file shows
// 0.1 rather than 0.10000000149011612.
double tidyFloat(float v) {
    char buf[32];
    auto res = floatToChars(buf, buf + sizeof buf, v);
    double d = 0;
    floatFromChars(buf, res.ptr, d);
    // For 0.1f the text "0.1" parses to the double 0.1, which narrows to the same float, so that
    // double is written. If it did not narrow back, the exact widened value is used.
    return float(d) == v ? d : double(v);
}

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Cuts after the last ": ", so "cannot create '/saves/prefs.json.tmp-7-0': No space left on
// device" leaves only "No space left on device". A reason without a colon is shown whole.
std::string failedMessage(const std::string& why) {
    // The system's reason is what the player can act on (a full disk, a read-only folder).
    size_t colon = why.rfind(": ");
    return "Progress could not be saved (" + (colon == std::string::npos ? why : why.substr(colon + 2)) +
           "). The game keeps it and tries again.";
}

std::filesystem::path asidePath(const std::filesystem::path& path) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path base = path;
    base += std::string(".damaged-") + stamp;
    std::filesystem::path candidate = base;
    std::error_code ec;
    // The stamp counts whole seconds, so two damaged files within one second would share a name;
    // the second gets "-2", the next "-3". An error from exists() reads as false and ends the
    // search.
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

// Returns an empty string when doc has the expected shape, else what is wrong.
// The same type as Preferences::Value, which is private.
using ValueMap = std::map<std::string, std::variant<std::int32_t, float, std::string>, std::less<>>;

// Entries go into out as they are checked, so after an error it may be partly filled and the
// caller must drop it. One bad entry rejects the whole document.
std::string decode(const json& doc, ValueMap& out) {
    if (!doc.is_object()) return "top level is not an object";
    auto format = doc.find("format");
    if (format == doc.end()) return "field 'format' is missing";
    if (!format->is_number_integer() || format->get<long long>() != kFormat)
        return "field 'format' is " + DataFile::describe(*format) + ", expected " + std::to_string(kFormat);
    auto values = doc.find("values");
    if (values == doc.end()) return "field 'values' is missing";
    if (!values->is_object()) return "field 'values' is not an object";
    for (const auto& [key, entry] : values->items()) {
        std::string where = "key '" + key + "'";
        // Each value is wrapped in its type name, as in "coins": {"int": 5}, because a bare JSON
        // number would not say whether 5 was stored as an int or a float.
        if (!entry.is_object() || entry.size() != 1)
            return where + ": expected an object with one of 'int', 'float', 'string'";
        const std::string type = entry.begin().key();
        const json& v = entry.begin().value();
        if (type == "int") {
            if (!v.is_number_integer()) return where + ": 'int' is not a whole number";
            long long n = v.get<long long>();
            // Checked on the unsigned value, since one above the signed 64-bit range wraps when
            // read as long long: 18446744073709551615 would turn into -1 and pass the test below.
            if (v.is_number_unsigned() && v.get<unsigned long long>() >
                                              std::uint64_t(std::numeric_limits<std::int32_t>::max()))
                return where + ": 'int' is out of the 32-bit range";
            if (n < std::numeric_limits<std::int32_t>::min() ||
                n > std::numeric_limits<std::int32_t>::max())
                return where + ": 'int' is out of the 32-bit range";
            out.emplace(key, std::int32_t(n));
        } else if (type == "float") {
            if (!v.is_number()) return where + ": 'float' is not a number";
            float f = 0;
            if (!DataFile::toFloat(v, f)) return where + ": 'float' is out of range";
            out.emplace(key, f);
        } else if (type == "string") {
            if (!v.is_string()) return where + ": 'string' is not text";
            out.emplace(key, v.get<std::string>());
        } else {
            return where + ": unknown type '" + type + "'";
        }
    }
    return {};
}

}  // namespace

Preferences& Preferences::instance() {
    static Preferences prefs;
    return prefs;
}

std::filesystem::path Preferences::defaultPath() {
    return Xdg::dataHome() / "truckgame" / "prefs.json";
}

// Only lets go of the lock file. Changes still unsaved at this point are lost, so the last save
// has to come earlier.
Preferences::~Preferences() { releaseLock(); }

// Closing the descriptor gives up the flock, while the lock file itself stays on disk. The -1
// makes a second call harmless.
void Preferences::releaseLock() {
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

Preferences::OpenResult Preferences::open(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    path_ = path;
    target_ = AtomicFile::resolve(path);
    values_.clear();
    dirty_ = false;
    // Raised rather than reset, so a failure noted for the previous file cannot hold back the
    // first saveIfDirty() on this one.
    ++generation_;
    blocked_.clear();
    blockedLogged_ = false;
    lastSaveFailed_ = false;
    // Must come before the new lock is taken. Two separate opens of one lock file conflict even
    // within a process, so reopening the same path would otherwise look like another copy of the
    // game.
    releaseLock();
    AtomicFile::removeStaleTemporaries(target_);

    std::error_code ec;
    auto status = std::filesystem::status(target_, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // Left where it is: a FIFO or a device is not ours to read, rename or replace.
        blocked_ = quoted(target_) + " is not a regular file";
        Log::warning("Preferences file " + quoted(target_) +
                     " is not a regular file; starting from defaults and not saving over it");
        return OpenResult::Unreadable;
    }

    // One lock file per save, held while the store is open; the system drops it
    // when the process ends, however it ends.
    std::filesystem::path lockPath = target_;
    // The lock sits on a file of its own because each save renames a new file over the target; a
    // lock on the target would stay with the replaced one.
    lockPath += ".lock";
    Xdg::ensureDirectory(target_.has_parent_path() ? target_.parent_path() : std::filesystem::path("."));
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // flock() needs no write access, so a lock file we may only read still serves.
    if (lockFd_ < 0) lockFd_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        // Only this error means that someone else holds the lock. After any other, such as a file
        // system without flock, the store goes on unlocked and may still save.
        if (errno == EWOULDBLOCK) {
            blocked_ = "another copy of the game is using " + quoted(target_);
            Log::warning("Preferences: " + blocked_ + "; this copy reads it but does not save");
        }
        releaseLock();
    }
    // Without a lock file (a read-only place) saving fails on its own and says so.

    if (!std::filesystem::exists(status)) return OpenResult::Missing;
    std::string text, problem;
    if (std::string why = DataFile::read(target_, text, kMaxFileBytes); !why.empty()) {
        // A read can fail for several reasons, and the size tells them apart: within the limit the
        // contents are merely out of reach, beyond it they count as damage.
        if (std::filesystem::file_size(target_, ec) <= kMaxFileBytes) {
            // What it holds is unknown, so a save must not replace it.
            if (blocked_.empty()) blocked_ = quoted(target_) + " cannot be read";
            Log::warning("Preferences file " + quoted(target_) + " cannot be read (" + why +
                         "); starting from defaults and not saving over it");
            return OpenResult::Unreadable;
        }
        problem = why;  // far too large to be a save: damage, moved aside below
    } else if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        // An empty file is treated as damage and not as a missing one, so the warning below is
        // logged and the result is Damaged.
        problem = "file is empty";
    } else {
        json doc;
        problem = DataFile::parseJson(text, doc, kMaxDepth);
        if (problem.empty()) {
            ValueMap loaded;
            problem = decode(doc, loaded);
            if (problem.empty()) {
                // The store is filled only once the whole document has passed, so a file that is
                // wrong in its last entry leaves no values behind. The dirty flag stays false, as
                // memory and file now agree.
                values_ = std::move(loaded);
                return OpenResult::Loaded;
            }
        }
    }

    // A second copy leaves the file alone; the copy holding it has it open.
    if (!blocked_.empty()) {
        Log::warning("Preferences file " + quoted(target_) + " is damaged (" + problem + "); starting from defaults");
        return OpenResult::Damaged;
    }
    std::filesystem::path aside = asidePath(target_);
    // Whether or not the move works, blocked_ stays empty, so the next save writes a fresh file at
    // target_.
    std::filesystem::rename(target_, aside, ec);
    if (ec)
        Log::warning("Preferences file " + quoted(target_) + " is damaged (" + problem +
                     ") and could not be moved aside (" + ec.message() +
                     "); starting from defaults");
    else
        Log::warning("Preferences file " + quoted(target_) + " is damaged (" + problem +
                     "); moved it to " + quoted(aside) + " and starting from defaults");
    return OpenResult::Damaged;
}

std::string Preferences::saveBlocked() const {
    std::lock_guard lock(mutex_);
    return blocked_;
}

void Preferences::setNoticeHandler(NoticeHandler handler) {
    std::lock_guard lock(mutex_);
    noticeHandler_ = std::move(handler);
}

std::filesystem::path Preferences::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

int Preferences::getInt(std::string_view key, int def) const {
    std::lock_guard lock(mutex_);
    // The map's transparent comparison takes the string_view as it is, without building a string
    // for the lookup.
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : def;
}

float Preferences::getFloat(std::string_view key, float def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string Preferences::getString(std::string_view key, std::string def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void Preferences::setValue(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Storing an equal value leaves the store clean, so code that sets the same number every
        // frame causes no writes. The comparison includes the type: float 1 over int 1 is a change
        // and replaces the stored type.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    // The flag and the generation move together under the mutex. A change that set only the flag
    // could be passed over by saveIfDirty() after a failed save.
    dirty_ = true;
    ++generation_;
}

void Preferences::setInt(std::string_view key, int value) { setValue(key, std::int32_t(value)); }

void Preferences::setFloat(std::string_view key, float value) {
    // The JSON library writes NaN and infinity as null, which decode() refuses, so one such value
    // would make the whole file count as damaged at the next start.
    if (!std::isfinite(value)) {
        Log::warning("Preferences: refusing to store a non-finite value for key '" +
                     std::string(key) + "'");
        return;
    }
    setValue(key, value);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    setValue(key, std::string(value));
}

bool Preferences::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void Preferences::deleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
    ++generation_;
}

void Preferences::deleteAll() {
    std::lock_guard lock(mutex_);
    // Clearing an empty store is no change and triggers no save.
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
    ++generation_;
}

// Reads the atomic flag without the mutex, so the frame loop does not wait for a save in progress.
bool Preferences::dirty() const { return dirty_; }

bool Preferences::save() { return saveAndNotify(false); }

bool Preferences::saveIfDirty() {
    // A cheap first look without the mutex; saveAndNotify() looks again under it, because another
    // thread may have saved in between.
    if (!dirty_) return true;
    return saveAndNotify(true);
}

// With onlyIfChanged, a failure at generation 7 keeps later calls returning false until a change
// makes it 8; save() passes false and tries regardless. The handler is copied under the mutex but
// called outside it, because a handler that reads a setting would otherwise deadlock on the
// non-recursive mutex.
bool Preferences::saveAndNotify(bool onlyIfChanged) {
    std::string message;
    NoticeHandler handler;
    bool ok = false;
    {
        std::lock_guard lock(mutex_);
        if (onlyIfChanged && !dirty_) return true;
        // A failed save is not retried every frame, only once something changes.
        if (onlyIfChanged && generation_ == failedGeneration_) return false;
        message = saveLocked(ok);
        handler = noticeHandler_;
    }
    if (handler && !message.empty()) handler(message);
    return ok;
}

// The caller must hold mutex_. With no file opened, or while blocked, it logs and returns no
// message, so the notice handler is not called.
std::string Preferences::saveLocked(bool& ok) {
    ok = false;
    if (path_.empty()) {
        // Repeated calls without a change in between log this once.
        if (failedGeneration_ != generation_)
            Log::warning("Preferences: cannot save, no file was opened");
        failedGeneration_ = generation_;
        return {};
    }
    if (!blocked_.empty()) {
        if (!blockedLogged_) Log::warning("Preferences: not saving: " + blocked_);
        blockedLogged_ = true;
        failedGeneration_ = generation_;
        return {};
    }
    // Starts as an object, not the default null, so an empty store is written as {} and decode()
    // accepts it.
    json values = json::object();
    for (const auto& entry : values_) {
        const std::string& key = entry.first;
        // The names written here must match those decode() accepts. The last branch takes whatever
        // is neither int nor float, so a new type in Value needs a branch of its own.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>) values[key] = {{"int", v}};
                else if constexpr (std::is_same_v<T, float>) values[key] = {{"float", tidyFloat(v)}};
                else values[key] = {{"string", v}};
            },
            entry.second);
    }
    json doc = {{"format", kFormat}, {"values", std::move(values)}};
    // Text that is not UTF-8 cannot go into JSON; its bad bytes become U+FFFD
    // rather than losing the whole save.
    std::string text = doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
    if (std::string why = AtomicFile::write(target_, text); !why.empty()) {
        Log::error("Preferences: " + why + "; the changes are kept and saved at the next change");
        failedGeneration_ = generation_;
        lastSaveFailed_ = true;
        return failedMessage(why);
    }
    // Cleared only after the write succeeded. The mutex is held from reading the values to here,
    // so no change can slip in and be marked as saved.
    dirty_ = false;
    ok = true;
    return savedAgainMessage();
}

// Gives a message only for the first success after a reported failure, then clears the flag so
// ordinary saves stay silent. The caller must hold mutex_.
std::string Preferences::savedAgainMessage() {
    if (!lastSaveFailed_) return {};
    lastSaveFailed_ = false;
    Log::info("Preferences: saved again to " + quoted(target_));
    return "Progress saved.";
}

// Takes mutex_, so it must not be called from inside a save, which still holds it. With retried
// false lastSaveFailed_ is left alone, so that notice by itself leads to no later "Progress
// saved."
void Preferences::reportBackgroundSave(bool ok, const std::string& why, bool retried) {
    std::string message;
    NoticeHandler handler;
    {
        std::lock_guard lock(mutex_);
        if (ok) {
            message = savedAgainMessage();
        } else if (retried) {
            Log::error("Preferences: " + why + "; the changes are kept and saved at the next change");
            lastSaveFailed_ = true;
            message = failedMessage(why);
        } else {
            Log::warning("Preferences: not saving: " + why);
            message = "The game is open in another tab; progress made here is not saved.";
        }
        handler = noticeHandler_;
    }
    if (handler && !message.empty()) handler(message);
}

}  // namespace eng
