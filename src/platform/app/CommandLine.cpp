/*
 * Turns program arguments into fields of a CommandLine, driven by one table that both the parser
 * and the help text walk. The parser splits an argument into a name and an optional value, finds
 * the table row and passes the value to that row's setter, which checks it and writes the field.
 * Errors travel back as strings, empty meaning success, and the first one stops the parse.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <functional>
#include <limits>

namespace eng {

namespace {

// Set from the value text; returns an error phrase, empty when accepted.
using Setter = std::function<std::string(CommandLine&, std::string_view)>;

// The views point at string literals, so they stay valid for the whole run. A setter's error
// phrase is printed right after the flag's name, which is why it starts with a verb, as in "Flag
// --frames expects a whole number".
struct Flag {
    std::string_view name;
    std::string_view valueName;  // empty: the flag takes no value
    std::string_view help;
    Setter set;
};

// The text must be a number from its first character to its last: "12px" stops at the p and is
// refused, as is a value too large for T. A refused text may still have written to out (12 here),
// so callers parse into a local and copy it on success.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
    if (text.empty() || text.front() == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The field is optional, so an explicit 0 stays distinct from a flag that was not given.
Setter nonNegative(std::optional<int> CommandLine::*field) {
    return [field](CommandLine& cl, std::string_view v) -> std::string {
        int n = 0;
        if (!parseNumber(v, n) || n < 0)
            return "expects a whole number of 0 or more, got '" + std::string(v) + "'";
        cl.*field = n;
        return {};
    };
}

// Empty values are refused because an empty string in these fields stands for an absent flag;
// parse() relies on that for routePath.
Setter text(std::string CommandLine::*field) {
    return [field](CommandLine& cl, std::string_view v) -> std::string {
        if (v.empty()) return "expects a non-empty value";
        cl.*field = std::string(v);
        return {};
    };
}

Setter toggle(bool CommandLine::*field) {
    return [field](CommandLine& cl, std::string_view) -> std::string {
        cl.*field = true;
        return {};
    };
}

// Built on the first call and unchanged afterwards, so the pointers findFlag returns stay valid.
// Row order is also the order of the help text.
const std::vector<Flag>& flags() {
    static const std::vector<Flag> table = {
        {"--help", "", "Print this help and exit.", toggle(&CommandLine::help)},
        {"--headless", "", "Run without a window (simulation only).",
         toggle(&CommandLine::headless)},
        {"--frames", "N", "Quit after N frames.", nonNegative(&CommandLine::frames)},
        {"--scene", "NAME", "Start in the named scene.", text(&CommandLine::scene)},
        {"--prefs", "FILE", "Read and write preferences in FILE.",
         text(&CommandLine::prefsPath)},
        {"--log", "FILE", "Append the log to FILE.", text(&CommandLine::logPath)},
        {"--check-assets", "", "Load and validate every asset, then exit.",
         toggle(&CommandLine::checkAssets)},
        {"--screenshot", "FILE", "Save a screenshot of the last frame to FILE.",
         text(&CommandLine::screenshotPath)},
        {"--route", "FILE", "Autopilot route to follow instead of the level's own.",
         text(&CommandLine::routePath)},
        {"--level", "N", "Start level N.", nonNegative(&CommandLine::level)},
        {"--truck", "N", "Use truck N.", nonNegative(&CommandLine::truck)},
        {"--autopilot", "", "Let the built-in driver play.", toggle(&CommandLine::autopilot)},
        {"--seed", "N", "Seed the random generators with N.",
         [](CommandLine& cl, std::string_view v) -> std::string {
             std::uint64_t n = 0;
             if (!parseNumber(v, n))
                 return "expects a whole number of 0 or more, got '" + std::string(v) + "'";
             cl.seed = n;
             return {};
         }},
        {"--fullscreen", "", "Start in full screen.", toggle(&CommandLine::fullscreen)},
        {"--config-host", "URL", "Fetch the remote configuration from URL (https, or http to this machine).",
         text(&CommandLine::configHost)},
        {"--ca-file", "FILE", "Also trust the certificate authorities in FILE (PEM).", text(&CommandLine::caFile)},
        {"--push-host", "URL", "Post reminder notifications to URL (https, or http to this machine).",
         text(&CommandLine::pushHost)},
        {"--open-notification", "JSON",
         "Start as if the player opened this notification: {\"id\": ..., \"body\": ..., \"data\": {...}}.",
         text(&CommandLine::openNotification)},
        {"--print-remote-settings", "",
         "Wait for the remote configuration, print the settings as JSON and exit.",
         toggle(&CommandLine::printRemoteSettings)},
        {"--window", "WxH", "Window size in pixels, for example 1280x720.",
         [](CommandLine& cl, std::string_view v) -> std::string {
             // "1280x720" has its x at index 4 and splits into "1280" and "720". "1280x720x2"
             // leaves "720x2" as the height, which fails as a number.
             auto x = v.find_first_of("xX");
             CommandLine::WindowSize size;
             if (x == std::string_view::npos || !parseNumber(v.substr(0, x), size.width) ||
                 !parseNumber(v.substr(x + 1), size.height) || size.width <= 0 ||
                 size.height <= 0)
                 return "expects WIDTHxHEIGHT with positive numbers, for example 1280x720, got '" +
                        std::string(v) + "'";
             cl.window = size;
             return {};
         }},
    };
    return table;
}

const Flag* findFlag(std::string_view name) {
    for (const Flag& f : flags())
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace

std::string CommandLine::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return parse(args);
}

// Flags are applied as they are read, so after an error the fields set by earlier arguments keep
// their new values.
std::string CommandLine::parse(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (!arg.starts_with("--"))
            return "Unexpected argument '" + std::string(arg) + "' (flags start with --)";
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Splits at the first '=', so "--log=a=b" gives the value "a=b". "--log=" gives a value
        // that is present but empty, which the setter refuses.
        if (auto eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const Flag* flag = findFlag(name);
        if (!flag) return "Unknown flag " + std::string(name) + " (see --help)";
        std::string_view value;
        if (flag->valueName.empty()) {
            if (inlineValue) return "Flag " + std::string(name) + " takes no value";
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size() && !std::string_view(args[i + 1]).starts_with("--")) {
            // Moves past the value so the loop does not read it as a flag. "--frames --headless"
            // reports a missing value, while "--frames -5" takes "-5" and fails in the setter. A
            // value that starts with "--" needs the '=' form.
            value = args[++i];
        } else {
            return "Flag " + std::string(name) + " needs a value (" +
                   std::string(flag->valueName) + ")";
        }
        if (std::string problem = flag->set(*this, value); !problem.empty())
            return "Flag " + std::string(name) + " " + problem;
    }
    // Tested after the loop, so --autopilot may come before or after --route.
    if (!routePath.empty() && !autopilot)
        return "Flag --route only works with --autopilot, which drives the route; for example "
               "--autopilot --route assets/autopilot/level_1.json";
    return {};
}

std::string CommandLine::usage(std::string_view program) {
    std::string out = "Usage: " + std::string(program) + " [flags]\n\nFlags:\n";
    // The widest left column sets the padding. "--open-notification JSON" is 24 characters, so
    // "--frames N" with 10 gets 24 - 10 + 2 = 16 spaces. No row exceeds width, so the unsigned
    // subtraction cannot wrap.
    std::size_t width = 0;
    for (const Flag& f : flags())
        width = std::max(width, f.name.size() + (f.valueName.empty() ? 0 : f.valueName.size() + 1));
    for (const Flag& f : flags()) {
        std::string left = std::string(f.name);
        if (!f.valueName.empty()) left += " " + std::string(f.valueName);
        out += "  " + left + std::string(width - left.size() + 2, ' ') + std::string(f.help) + "\n";
    }
    return out;
}

}  // namespace eng
