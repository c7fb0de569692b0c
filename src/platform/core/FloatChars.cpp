/*
 * Forwards to the standard charconv functions: a failed parse leaves value unchanged, and written
 * text gets no terminating null.
 */
#include "platform/core/FloatChars.h"

namespace eng {

std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result floatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }

}  // namespace eng
