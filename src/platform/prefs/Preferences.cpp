#include "platform/prefs/Preferences.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/Log.h"
#include "platform/app/Xdg.h"
#include "platform/prefs/AtomicFile.h"

namespace eng {

namespace {

using json = nlohmann::json;
constexpr int kFormat = 1;

// The shortest text that reads back as the same float, so the file shows
// 0.1 rather than 0.10000000149011612.
double tidyFloat(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    return float(d) == v ? d : double(v);
}

std::string readWhole(const std::filesystem::path& path, std::string& out) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "it is a directory";
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::strerror(errno);
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) return std::strerror(errno);
    out = buf.str();
    return {};
}

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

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
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

// Returns an empty string when doc has the expected shape, else what is wrong.
// The same type as Preferences::Value, which is private.
using ValueMap = std::map<std::string, std::variant<std::int32_t, float, std::string>, std::less<>>;

std::string decode(const json& doc, ValueMap& out) {
    if (!doc.is_object()) return "top level is not an object";
    auto format = doc.find("format");
    if (format == doc.end()) return "field 'format' is missing";
    if (!format->is_number_integer() || format->get<long long>() != kFormat)
        return "field 'format' is " + format->dump() + ", expected " + std::to_string(kFormat);
    auto values = doc.find("values");
    if (values == doc.end()) return "field 'values' is missing";
    if (!values->is_object()) return "field 'values' is not an object";
    for (const auto& [key, entry] : values->items()) {
        std::string where = "key '" + key + "'";
        if (!entry.is_object() || entry.size() != 1)
            return where + ": expected an object with one of 'int', 'float', 'string'";
        const std::string type = entry.begin().key();
        const json& v = entry.begin().value();
        if (type == "int") {
            if (!v.is_number_integer()) return where + ": 'int' is not a whole number";
            long long n = v.get<long long>();
            if (v.is_number_unsigned() && v.get<unsigned long long>() >
                                              std::uint64_t(std::numeric_limits<std::int32_t>::max()))
                return where + ": 'int' is out of the 32-bit range";
            if (n < std::numeric_limits<std::int32_t>::min() ||
                n > std::numeric_limits<std::int32_t>::max())
                return where + ": 'int' is out of the 32-bit range";
            out.emplace(key, std::int32_t(n));
        } else if (type == "float") {
            if (!v.is_number()) return where + ": 'float' is not a number";
            double d = v.get<double>();
            if (!std::isfinite(float(d))) return where + ": 'float' is out of range";
            out.emplace(key, float(d));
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

Preferences::OpenResult Preferences::open(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    path_ = path;
    values_.clear();
    dirty_ = false;
    ++generation_;
    AtomicFile::removeStaleTemporaries(path);

    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return OpenResult::Missing;
    std::string text;
    if (std::string why = readWhole(path, text); !why.empty()) {
        Log::warning("Preferences file " + quoted(path) + " cannot be read (" + why +
                     "); starting from defaults");
        return OpenResult::Unreadable;
    }

    std::string problem;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        problem = "file is empty";
    } else {
        json doc;
        try {
            doc = json::parse(text);
        } catch (const json::parse_error& e) {
            problem = std::string("not valid JSON: ") + e.what();
        }
        if (problem.empty()) {
            ValueMap loaded;
            problem = decode(doc, loaded);
            if (problem.empty()) {
                values_ = std::move(loaded);
                return OpenResult::Loaded;
            }
        }
    }

    std::filesystem::path aside = asidePath(path);
    std::filesystem::rename(path, aside, ec);
    if (ec)
        Log::warning("Preferences file " + quoted(path) + " is damaged (" + problem +
                     ") and could not be moved aside (" + ec.message() +
                     "); starting from defaults");
    else
        Log::warning("Preferences file " + quoted(path) + " is damaged (" + problem +
                     "); moved it to " + quoted(aside) + " and starting from defaults");
    return OpenResult::Damaged;
}

std::filesystem::path Preferences::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

int Preferences::getInt(std::string_view key, int def) const {
    std::lock_guard lock(mutex_);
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
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
    ++generation_;
}

void Preferences::setInt(std::string_view key, int value) { setValue(key, std::int32_t(value)); }

void Preferences::setFloat(std::string_view key, float value) {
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
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
    ++generation_;
}

bool Preferences::dirty() const { return dirty_; }

bool Preferences::save() {
    std::lock_guard lock(mutex_);
    return saveLocked();
}

bool Preferences::saveIfDirty() {
    if (!dirty_) return true;
    std::lock_guard lock(mutex_);
    if (!dirty_) return true;
    if (generation_ == failedGeneration_) return false;
    return saveLocked();
}

bool Preferences::saveLocked() {
    if (path_.empty()) {
        if (failedGeneration_ != generation_)
            Log::warning("Preferences: cannot save, no file was opened");
        failedGeneration_ = generation_;
        return false;
    }
    json values = json::object();
    for (const auto& [key, value] : values_) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>) values[key] = {{"int", v}};
                else if constexpr (std::is_same_v<T, float>) values[key] = {{"float", tidyFloat(v)}};
                else values[key] = {{"string", v}};
            },
            value);
    }
    json doc = {{"format", kFormat}, {"values", std::move(values)}};
    // Text that is not UTF-8 cannot go into JSON; its bad bytes become U+FFFD
    // rather than losing the whole save.
    std::string text = doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
    if (std::string why = AtomicFile::write(path_, text); !why.empty()) {
        Log::error("Preferences: " + why);
        failedGeneration_ = generation_;
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace eng
