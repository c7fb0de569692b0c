#pragma once
// Process-wide log: every line goes to stderr and, once the game has opened
// one, to a log file. Safe to call from background threads.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Appends to path (the directory must exist). On failure the previous
    // file stays in use and the reason is logged.
    static bool openFile(const std::string& path);
    static void closeFile();
    static std::string filePath();

    // Tests and tools that expect many warnings can keep stderr quiet; the
    // file and captures still see everything.
    static void setStderrEnabled(bool enabled);
    // From now on writes to a copy of the current stderr, so lines still reach the
    // terminal while another thread has file descriptor 2 pointed elsewhere.
    static void holdStderr();

    static const char* levelName(LogLevel level);

    struct Line {
        LogLevel level;
        std::string text;
    };

    // Records every line written while it lives, on any thread. Captures
    // nest: each sees all lines written during its own lifetime.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<Line> lines() const;
        bool contains(LogLevel level, std::string_view needle) const;
        bool containsAny(std::string_view needle) const;
        std::size_t count(LogLevel level) const;
        void clear();
        // All captured lines as "[level] text", one per line, for failure messages.
        std::string dump() const;

    private:
        friend class Log;
        std::vector<Line> lines_;
    };
};

}  // namespace eng
