#pragma once
// Persistent player settings and progress: text keys mapping to int32,
// float or text values, kept in a small JSON file that is replaced
// atomically on save.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Preferences {
public:
    enum class OpenResult { Loaded, Missing, Damaged, Unreadable };

    // The game's store. Nothing is read until someone calls open().
    static Preferences& instance();
    // $XDG_DATA_HOME/truckgame/prefs.json (or under ~/.local/share).
    static std::filesystem::path defaultPath();

    // What the player should be told, in their words: a save that failed (the
    // store keeps everything and tries again at the next change) and the save
    // that worked again after one failed. Called outside the store's lock.
    using NoticeHandler = std::function<void(const std::string& message)>;

    Preferences() = default;
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Drops the current contents (unsaved changes included) and loads path.
    // A missing file starts empty; a damaged one is renamed aside with a
    // warning and the store starts empty, so play goes on from defaults.
    // A link is followed: the file it names is read, locked and replaced.
    // Anything but a regular file (a FIFO, a device) is neither read nor
    // replaced: the store starts empty and does not save.
    // While one store has a file open, a second one (another copy of the game)
    // reads it but does not save to it, so neither overwrites the other's progress.
    OpenResult open(const std::filesystem::path& path);
    std::filesystem::path path() const;
    // Why this store will not save (another copy holds the file, the path is not a
    // regular file); empty when it saves.
    std::string saveBlocked() const;
    void setNoticeHandler(NoticeHandler handler);

    // A read of a key stored with another type answers the default.
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string def = "") const;

    void setInt(std::string_view key, int value);
    // Non-finite values cannot be stored; they are refused with a warning.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    bool dirty() const;
    // Writes the file now. Returns false (and logs why) on failure; the
    // store then stays dirty.
    bool save();
    // For the frame loop: nothing but a flag test when nothing changed, and
    // a failed save is not retried every frame until something changes again.
    bool saveIfDirty();

    // For saves that last only once a background commit ends (the browser's
    // IndexedDB): the player hears of a failed one, and of the first that worked
    // after it, as from save(). `retried` false: this copy will not try again
    // (the game is open in another tab, which keeps the progress).
    void reportBackgroundSave(bool ok, const std::string& why, bool retried);

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    void setValue(std::string_view key, Value value);
    // Returns the message for the notice handler, if any; `ok` tells the result.
    std::string saveLocked(bool& ok);
    bool saveAndNotify(bool onlyIfChanged);
    std::string savedAgainMessage();
    void releaseLock();

    mutable std::mutex mutex_;
    std::filesystem::path path_;     // as given
    std::filesystem::path target_;   // the file it names, links followed
    int lockFd_ = -1;
    std::string blocked_;
    bool blockedLogged_ = false;
    bool lastSaveFailed_ = false;
    NoticeHandler noticeHandler_;
    std::map<std::string, Value, std::less<>> values_;
    std::atomic<bool> dirty_{false};
    std::uint64_t generation_ = 0;
    std::uint64_t failedGeneration_ = ~std::uint64_t(0);
};

}  // namespace eng
