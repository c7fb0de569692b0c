#pragma once
// A clip's length read from a WAV file's header, for outputs that never play it.
// Sure only of plain layouts: integer PCM of 8 to 32 bits or 32-bit float, one fmt
// and one data chunk inside the RIFF size, whole within the file. Anything else
// (compressed formats, truncated or odd files) gives nothing: decode it in full,
// which also says what is wrong with it.
#include <optional>
#include <string>

namespace eng {

std::optional<double> wavSecondsFromHeader(const std::string& path);

}  // namespace eng
