/*
 * Loads a file into memory under a size cap, parses JSON under a nesting cap, and converts or
 * describes single values of the result. Reading and parsing are separate steps that both report
 * failure as a non-empty string and leave the caller's output untouched in that case. The nesting
 * check is a plain scan of the text made before the parser sees it.
 */
#include "platform/app/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace eng {

namespace {

// Called only for files that are not regular. Symbolic links do not show up here, since open()
// follows them.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Deepest bracket nesting outside strings; stops counting once past `limit`.
int nestingDepth(std::string_view text, int limit) {
    // Brackets inside strings do not count: {"a":[1,"[["]} has depth 2.
    int depth = 0, deepest = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char c = *p++;
        if (c == '"') {
            // Jump from quote to quote; one preceded by an odd run of backslashes is escaped.
            for (;;) {
                const char* q = static_cast<const char*>(std::memchr(p, '"', size_t(end - p)));
                // An unterminated string ends the scan; the parser reports the syntax error.
                if (!q) return deepest;
                const char* b = q;
                while (b > p && b[-1] == '\\') --b;
                // q - b is the number of backslashes before the quote. One backslash escapes it
                // and the search goes on; two are an escaped backslash, so the quote closes the
                // string.
                p = q + 1;
                if ((q - b) % 2 == 0) break;
            }
        } else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::string DataFile::read(const std::filesystem::path& path, std::string& out, size_t maxBytes) {
    // Non-blocking, so opening a FIFO with no writer returns at once instead of waiting.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::strerror(errno);
    // Type and size come from the open descriptor, so they describe the very file being read even
    // if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The reason is copied before close(), which may change errno.
        std::string why = std::strerror(errno);
        ::close(fd);
        return why;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::string("it is ") + kindOf(st.st_mode) + ", not a regular file";
    }
    // Refuses early, before memory is reserved for the reported size.
    if (size_t(st.st_size) > maxBytes) {
        ::close(fd);
        return "it is larger than " + std::to_string(maxBytes) + " bytes";
    }
    std::string data;
    data.reserve(size_t(st.st_size));
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the read before data arrived, so it is simply tried again.
            if (errno == EINTR) continue;
            std::string why = std::strerror(errno);
            ::close(fd);
            return why;
        }
        if (n == 0) break;
        // The file may grow while we read it; the cap holds all the same.
        if (data.size() + size_t(n) > maxBytes) {
            ::close(fd);
            return "it is larger than " + std::to_string(maxBytes) + " bytes";
        }
        data.append(buf, size_t(n));
    }
    ::close(fd);
    out = std::move(data);
    return {};
}

std::string DataFile::parseJson(std::string_view text, nlohmann::json& out, int maxDepth) {
    if (int depth = nestingDepth(text, maxDepth); depth > maxDepth)
        return "nested deeper than " + std::to_string(maxDepth) + " levels";
    try {
        // The base exception class also covers numbers out of range, such as 1e400, which are not
        // syntax errors.
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return std::string("not valid JSON: ") + e.what();
    }
    return {};
}

bool DataFile::toFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    constexpr double kMax = double(std::numeric_limits<float>::max());
    // Half a step above the largest float still rounds down to it.
    constexpr double kLimit = kMax + 0x1p103;
    // Written as a negated "less than" so that NaN is refused too. Exactly half a step above the
    // maximum would round to infinity, hence the strict comparison.
    if (!(std::fabs(d) < kLimit)) return false;
    // 3.4028235e38, the printed form of the largest float, is slightly above it as a double, so it
    // is clamped instead of cast.
    out = std::fabs(d) > kMax ? std::copysign(std::numeric_limits<float>::max(), float(d > 0 ? 1 : -1)) : float(d);
    return true;
}

std::string DataFile::describe(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::object: return v.empty() ? "an empty object" : "an object";
        case nlohmann::json::value_t::array: return "a list of " + std::to_string(v.size());
        case nlohmann::json::value_t::string: {
            std::string s = v.get_ref<const std::string&>();
            bool cut = s.size() > 40;
            // The cut counts bytes and may split a multi-byte character, which the replacing error
            // handler below copes with.
            if (cut) s.resize(40);
            nlohmann::json clipped = s;
            // Bytes that are not UTF-8 print as U+FFFD instead of throwing.
            return clipped.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + (cut ? "..." : "");
        }
        default: return v.dump();
    }
}

}  // namespace eng
