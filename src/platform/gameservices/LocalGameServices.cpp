/*
 * Implements the game-services calls on this machine, with a single JSON file as the store. open()
 * loads the remembered player, progress and scores but leaves the player signed out;
 * authenticate() must succeed before reports are accepted. Reports change the maps in memory,
 * write the whole file through save(), and undo the change if that write fails. Callbacks run
 * before the reporting call returns.
 */
#include "platform/gameservices/LocalGameServices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/Log.h"
#include "platform/prefs/AtomicFile.h"

namespace eng {

namespace {

using json = nlohmann::json;

// Compared with the file size in bytes, so a file above 1,048,576 bytes is never read into memory.
constexpr std::uintmax_t kMaxFile = 1u << 20;

// A variable that is set but empty counts as missing, so the result is never empty; authenticate()
// relies on that, since an empty player_ means nobody is known.
std::string accountName() {
    for (const char* var : {"USER", "LOGNAME"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "Driver";
}

}  // namespace

LocalGameServices& LocalGameServices::instance() {
    static LocalGameServices services;
    return services;
}

std::filesystem::path LocalGameServices::defaultFile(const std::filesystem::path& preferencesFile) {
    return preferencesFile.parent_path() / "game-services.json";
}

// State is reset first, so each early return leaves an empty, signed-out store. The achievement
// definitions and the default leaderboard id are not touched.
void LocalGameServices::open(std::filesystem::path file) {
    file_ = std::move(file);
    signedIn_ = false;
    player_.clear();
    progress_.clear();
    leaderboards_.clear();
    screen_ = Screen::None;
    std::error_code ec;
    const std::filesystem::path path = AtomicFile::resolve(file_);
    if (!std::filesystem::exists(path, ec)) return;
    json j;
    if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) <= kMaxFile && !ec) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        j = json::parse(text.str(), nullptr, false);
    }
    // An oversized file, one that is not a regular file and text that fails to parse all arrive
    // here, because j is then null or discarded; so does valid JSON of another type, such as an
    // array.
    if (!j.is_object()) {
        // Set aside, not overwritten: the player may want the old file back.
        std::filesystem::path aside = path;
        aside += ".damaged";
        std::filesystem::rename(path, aside, ec);
        Log::warning(path.string() + ": not a game-services file; set aside as " + aside.filename().string() +
                     ", starting signed out with no scores");
        return;
    }
    // Read before the leaderboards, because each loaded score copies player_; the file stores the
    // name only once.
    if (j.contains("player") && j["player"].is_string()) player_ = j["player"].get<std::string>();
    if (j.contains("achievements") && j["achievements"].is_object())
        for (auto it = j["achievements"].begin(); it != j["achievements"].end(); ++it)
            if (it.value().is_number() && std::isfinite(it.value().get<double>()))
                progress_[it.key()] = std::clamp(it.value().get<double>(), 0.0, 100.0);
    if (j.contains("leaderboards") && j["leaderboards"].is_object())
        for (auto it = j["leaderboards"].begin(); it != j["leaderboards"].end(); ++it) {
            const json& e = it.value();
            // A best of 1200 is kept, while 1200.0 parses as a floating-point number and drops
            // that entry alone.
            if (!e.is_object() || !e.contains("best") || !e["best"].is_number_integer()) {
                Log::warning(path.string() + ": leaderboards." + it.key() + ": field \"best\" is not a whole number; entry dropped");
                continue;
            }
            Score s;
            s.player = player_;
            s.best = e["best"].get<int64_t>();
            if (e.contains("reports") && e["reports"].is_number_integer()) s.reports = e["reports"].get<int>();
            leaderboards_[it.key()] = s;
        }
}

// Fails while no file has been opened, which makes a first sign-in and new reports fail too.
bool LocalGameServices::save() {
    if (file_.empty()) return false;
    json j = {{"player", player_}, {"achievements", json::object()}, {"leaderboards", json::object()}};
    for (const auto& [id, percent] : progress_) j["achievements"][id] = percent;
    for (const auto& [id, s] : leaderboards_) j["leaderboards"][id] = {{"best", s.best}, {"reports", s.reports}};
    if (std::string err = AtomicFile::write(file_, j.dump(2) + "\n"); !err.empty()) {
        Log::error("game services: " + err);
        return false;
    }
    return true;
}

void LocalGameServices::defineAchievements(std::vector<Achievement> achievements) { defined_ = std::move(achievements); }

// Returns a copy of the definitions with stored progress filled in. Progress under an id that is
// not defined stays in the store but is not listed.
std::vector<LocalGameServices::Achievement> LocalGameServices::achievements() const {
    std::vector<Achievement> out = defined_;
    for (Achievement& a : out) {
        auto it = progress_.find(a.id);
        a.percent = it == progress_.end() ? 0.0 : it->second;
    }
    return out;
}

// With a remembered player both modes sign in without writing. With none, a silent call reports
// false, while the other takes the account name and keeps it only if it could be saved.
void LocalGameServices::authenticate(bool silent, Done done) {
    if (!signedIn_) {
        if (player_.empty() && !silent) {
            player_ = accountName();
            if (!save()) player_.clear();
        }
        signedIn_ = !player_.empty();
        if (signedIn_) Log::info(std::string("game services: ") + (silent ? "signed in silently as " : "signed in as ") + player_);
    }
    if (done) done(signedIn_);
}

void LocalGameServices::reportProgress(const std::string& achievementId, double percent, Done done) {
    // The finite check matters for infinity, which the clamp below would turn into 100.
    bool ok = signedIn_ && !achievementId.empty() && std::isfinite(percent);
    if (ok) {
        double& stored = progress_[achievementId];
        // Progress never goes back, as on any game-services platform.
        const double before = stored;
        stored = std::max(stored, std::clamp(percent, 0.0, 100.0));
        // The file is written only on a real gain: with 40 stored, a report of 25 leaves 40 and
        // still succeeds.
        if (stored != before && !save()) {
            stored = before;
            ok = false;
        }
    }
    if (done) done(ok);
}

void LocalGameServices::reportScore(int64_t score, const std::string& leaderboardId, Done done) {
    bool ok = signedIn_ && !leaderboardId.empty();
    if (ok) {
        Score& s = leaderboards_[leaderboardId];
        const Score before = s;
        s.player = player_;
        // With no reports counted yet the score is taken as it stands, so a first score of -5
        // gives a best of -5. Reports of 120 and then 90 leave 120. Unlike progress, each accepted
        // report is saved, because the count changes even when the best does not.
        s.best = s.reports == 0 ? score : std::max(s.best, score);
        ++s.reports;
        if (!save()) {
            s = before;
            ok = false;
        }
    }
    if (done) done(ok);
}

// Null when the default leaderboard has no entry. The pointer leads into the map, so it must not
// be kept across open(), which clears it.
const LocalGameServices::Score* LocalGameServices::leaderboardEntry() const {
    auto it = leaderboards_.find(defaultLeaderboard_);
    return it == leaderboards_.end() ? nullptr : &it->second;
}

}  // namespace eng
