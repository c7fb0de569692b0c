#pragma once
// Persistent player settings and progress: text keys mapping to int32,
// float or text values, kept in a small JSON file that is replaced
// atomically on save.
#include <atomic>
#include <cstdint>
#include <filesystem>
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

    // Drops the current contents (unsaved changes included) and loads path.
    // A missing file starts empty; a damaged one is renamed aside with a
    // warning and the store starts empty, so play goes on from defaults.
    OpenResult open(const std::filesystem::path& path);
    std::filesystem::path path() const;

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

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    void setValue(std::string_view key, Value value);
    bool saveLocked();

    mutable std::mutex mutex_;
    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    std::atomic<bool> dirty_{false};
    std::uint64_t generation_ = 0;
    std::uint64_t failedGeneration_ = ~std::uint64_t(0);
};

}  // namespace eng
