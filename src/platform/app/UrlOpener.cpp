/*
 * Vets a link and then starts the program that shows it. open() runs checkUrl() first, whose text
 * is both verdict and log message: an empty string means go ahead. An accepted URL becomes the
 * last entry of an argv, which goes to the launcher given to setLauncher(), or to openWithSystem()
 * when none is set.
 */
#include "platform/app/UrlOpener.h"

#include <array>

#include "platform/app/Log.h"

namespace eng {

namespace {

// Lower case only, because checkUrl() lowers the scheme before comparing.
constexpr std::array<std::string_view, 4> kAllowedSchemes = {"http", "https", "market",
                                                             "itms-apps"};

bool isSchemeChar(char c, bool first) {
    bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return alpha;
    return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

}  // namespace

UrlOpener::UrlOpener(std::string program) : program_(std::move(program)) {}

std::string UrlOpener::checkUrl(std::string_view url) {
    if (url.empty()) return "the URL is empty";
    // The bytes must be unsigned: as negative chars, UTF-8 bytes from 0x80 up would pass for
    // control characters.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return "the URL contains control characters";
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "the URL has no scheme";
    for (std::size_t i = 0; i < colon; ++i)
        if (!isSchemeChar(url[i], i == 0)) return "the URL has no scheme";
    std::string scheme = lower(url.substr(0, colon));
    bool allowed = false;
    for (std::string_view s : kAllowedSchemes) allowed = allowed || s == scheme;
    if (!allowed) return "scheme '" + scheme + "' is not allowed";
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/')
            return "the URL has no host";
    } else if (rest.empty()) {
        return "the URL is empty after the scheme";
    }
    return {};
}

bool UrlOpener::open(std::string_view url) {
    if (std::string why = checkUrl(url); !why.empty()) {
        Log::warning("Refusing to open URL '" + std::string(url) + "': " + why);
        return false;
    }
    std::vector<std::string> argv = {program_, std::string(url)};
    // A launcher that answers false gets no log line here; only the system path reports a reason.
    if (launcher_) return launcher_(argv);
    std::string error;
    if (openWithSystem(argv, &error)) return true;
    Log::warning("Could not open URL '" + std::string(url) + "': " + error);
    return false;
}

void UrlOpener::setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

void UrlOpener::setProgram(std::string program) { program_ = std::move(program); }

}  // namespace eng
