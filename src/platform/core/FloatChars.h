#pragma once
// std::from_chars and std::to_chars for floating point, which the browser toolchain's
// C++ library lacks. On the desktop these are the standard ones.
#include <charconv>

namespace eng {

std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
// The shortest text that reads back as the same float.
std::to_chars_result floatToChars(char* first, char* last, float value);

}  // namespace eng
