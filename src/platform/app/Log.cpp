/*
 * Formats each message once and delivers it to the live captures, to stderr and to the log file,
 * if one is open. One process-wide state holds these targets, and a single mutex guards both it
 * and the lines inside the captures. That mutex is not recursive, so code that holds it must not
 * log.
 */
#include "platform/app/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include <unistd.h>

namespace eng {

namespace {

// heldStderr, when set, replaces stderr as the target. The capture pointers are not owned: a
// Capture adds itself when constructed and removes itself when destroyed.
struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string filePath;
    bool stderrEnabled = true;
    std::FILE* heldStderr = nullptr;
    std::vector<Log::Capture*> captures;
};

LogState& state() {
    // Leaked on purpose: static destructors of other modules may still log.
    static LogState* s = new LogState;
    return *s;
}

// Continuation lines are indented so each message still reads as one entry
// and a grep for the level prefix finds every message once.
std::string formatBody(LogLevel level, std::string_view text) {
    std::string out;
    out.reserve(text.size() + 12);
    out += '[';
    out += Log::levelName(level);
    out += "] ";
    for (char c : text) {
        out += c;
        if (c == '\n') out += "    ";
    }
    out += '\n';
    return out;
}

// Local time with milliseconds. Both parts come from one clock reading, so the milliseconds belong
// to the printed second.
std::string timestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, int(ms));
    return buf;
}

}  // namespace

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only for a value outside the enum, as after a cast from an integer.
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    // Formatted before the lock is taken, to keep the locked section short. "a\nb" as a warning
    // becomes "[warning] a", then "    b" on its own line.
    std::string body = formatBody(level, text);
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Captures keep the raw text, without prefix or indentation, and receive it even when stderr
    // is disabled.
    for (Capture* c : s.captures) c->lines_.push_back({level, std::string(text)});
    if (s.stderrEnabled) {
        std::FILE* out = s.heldStderr ? s.heldStderr : stderr;
        std::fwrite(body.data(), 1, body.size(), out);
        std::fflush(out);
    }
    if (s.file) {
        // Only the file gets the timestamp; stderr shows the body alone.
        std::string line = timestamp() + body;
        std::fwrite(line.data(), 1, line.size(), s.file);
        // Flushed per line so a crash never loses the lines that explain it.
        std::fflush(s.file);
    }
}

bool Log::openFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        // Saved at once, because building the message may change errno.
        int err = errno;
        // Logged without holding the mutex, since error() ends in write(), which locks it. The
        // message still reaches the previous file if one is open.
        error("Could not open log file '" + path + "': " + std::strerror(err));
        return false;
    }
    {
        LogState& s = state();
        std::lock_guard lock(s.mutex);
        // The old file is closed only now that the new one is known to be open.
        if (s.file) std::fclose(s.file);
        s.file = f;
        s.filePath = path;
    }
    return true;
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.filePath.clear();
}

std::string Log::filePath() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.filePath;
}

void Log::setStderrEnabled(bool enabled) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

void Log::holdStderr() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // A second call keeps the first copy. By then descriptor 2 may already point elsewhere, and
    // copying it again would lose the terminal.
    if (s.heldStderr) return;
    // Pushes out anything buffered in stderr, so it appears ahead of lines written through the
    // copy.
    std::fflush(stderr);
    int fd = dup(STDERR_FILENO);
    if (fd < 0) return;
    s.heldStderr = fdopen(fd, "w");
    // fdopen takes over the descriptor only on success, so on failure it is closed here and
    // logging stays on plain stderr.
    if (!s.heldStderr) close(fd);
}

Log::Capture::Capture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

Log::Capture::~Capture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Done under the mutex, so no write() on another thread can still be using this capture once
    // the destructor goes on.
    std::erase(s.captures, this);
}

std::vector<Log::Line> Log::Capture::lines() const {
    // Returns a copy, because other threads may append as soon as the lock is released.
    std::lock_guard lock(state().mutex);
    return lines_;
}

bool Log::Capture::contains(LogLevel level, std::string_view needle) const {
    std::lock_guard lock(state().mutex);
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.level == level && l.text.find(needle) != std::string::npos;
    });
}

// Matches at any level, and only within a single message.
bool Log::Capture::containsAny(std::string_view needle) const {
    std::lock_guard lock(state().mutex);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(needle) != std::string::npos; });
}

std::size_t Log::Capture::count(LogLevel level) const {
    std::lock_guard lock(state().mutex);
    return std::size_t(std::count_if(lines_.begin(), lines_.end(),
                                     [&](const Line& l) { return l.level == level; }));
}

void Log::Capture::clear() {
    std::lock_guard lock(state().mutex);
    lines_.clear();
}

std::string Log::Capture::dump() const {
    std::lock_guard lock(state().mutex);
    std::string out;
    for (const Line& l : lines_) {
        out += '[';
        out += levelName(l.level);
        out += "] ";
        out += l.text;
        out += '\n';
    }
    return out;
}

}  // namespace eng
