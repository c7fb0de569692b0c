/*
 * Provides the charconv-style conversions through strtod and snprintf. Both parsing overloads
 * share one template that reads a double and narrows it, writing value only on success. Formatting
 * tries growing precision until the text reads back equal.
 */
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/FloatChars.h"

namespace eng {

namespace {

// strtod reads what from_chars refuses (leading space, '+', hexadecimal), so those are
// cut off first; the page always runs in the C locale.
template <typename T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || std::isspace(static_cast<unsigned char>(*p)) || *p == '+') return {first, std::errc::invalid_argument};
    // strtod needs a terminating null, which the range up to last may not have.
    std::string text(first, last);
    // "0x1F" is cut to "0" and "-0x1F" to "-0", so parsing stops at the x.
    if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text.resize(std::size_t(p - first) + 1);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    const T narrowed = static_cast<T>(v);
    // v - v is 0 only for finite v. So 1e300 is out of range for a float, while a written "inf"
    // passes; 1e-60 is refused because it narrows to 0.
    if (errno == ERANGE || (v != 0 && narrowed == 0) || (v - v == 0 && narrowed - narrowed != 0))
        return {stop, std::errc::result_out_of_range};
    value = narrowed;
    return {stop, std::errc()};
}

}  // namespace

std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}

std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

std::to_chars_result floatToChars(char* first, char* last, float value) {
    char buf[48];
    int n = 0;
    for (int precision = 1; precision <= 9; ++precision) {
        n = std::snprintf(buf, sizeof buf, "%.*g", precision, double(value));
        // 0.1f already matches at one digit, and nine are enough for every float. NaN never equals
        // itself, so it leaves on the first pass.
        if (std::strtof(buf, nullptr) == value || value != value) break;
    }
    if (n <= 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buf, std::size_t(n));
    return {first + n, std::errc()};
}

}  // namespace eng
