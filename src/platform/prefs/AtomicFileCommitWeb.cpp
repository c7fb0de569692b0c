#include "platform/prefs/AtomicFile.h"

#include <emscripten.h>

#include "platform/prefs/Preferences.h"

namespace eng {

namespace {

EM_JS(void, truckgame_saves_commit, (const char* path), { truckgameSaves.commit(UTF8ToString(path)); });
EM_JS(int, truckgame_saves_error_size, (), { return lengthBytesUTF8(truckgameSaves.lastError); });
EM_JS(void, truckgame_saves_error, (char* out, int size), { stringToUTF8(truckgameSaves.lastError, out, size); });

// Values of the script side's report codes.
enum class Commit { Saved = 0, Failed = 1, NotThisTab = 2 };

}  // namespace

void AtomicFile::madeCurrent(const std::filesystem::path& path) { truckgame_saves_commit(path.c_str()); }

}  // namespace eng

// The commit ends after the game's save() has returned; the player hears of it
// the same way as of a save that failed there.
extern "C" EMSCRIPTEN_KEEPALIVE void truckgame_saves_report(int code) {
    using namespace eng;
    std::string why(std::size_t(truckgame_saves_error_size()) + 1, '\0');
    truckgame_saves_error(why.data(), int(why.size()));
    why.resize(why.size() - 1);
    switch (Commit(code)) {
        case Commit::Saved: Preferences::instance().reportBackgroundSave(true, {}, true); break;
        case Commit::Failed: Preferences::instance().reportBackgroundSave(false, why, true); break;
        case Commit::NotThisTab: Preferences::instance().reportBackgroundSave(false, why, false); break;
    }
}
