#pragma once
// Reading the files the game is handed (saves, scenes, templates, routes) with
// the limits a damaged or hostile file needs: only regular files (a FIFO would
// block the start, a device could read forever), a size cap, and JSON whose
// nesting is bounded before anything walks it recursively.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

class DataFile {
public:
    static constexpr size_t kDefaultMaxBytes = 64u << 20;
    static constexpr int kDefaultMaxDepth = 256;

    // Reads the whole file into `out`. Returns an empty string, or why it could
    // not (missing, not a regular file, larger than maxBytes, a read error).
    static std::string read(const std::filesystem::path& path, std::string& out, size_t maxBytes = kDefaultMaxBytes);

    // Parses JSON text. Returns an empty string, or what is wrong: nesting deeper
    // than maxDepth, a syntax error, a number out of range. Never throws.
    static std::string parseJson(std::string_view text, nlohmann::json& out, int maxDepth = kDefaultMaxDepth);

    // A JSON number as a float: false when it is not a number or lies beyond the
    // float range. Values that round to the largest float (as it prints) count.
    static bool toFloat(const nlohmann::json& value, float& out);

    // A short description of a value for error messages ("an object", "a list of 4",
    // "\"abc\"", "1e+40"): bounded in length and safe for any value, however deep
    // or whatever bytes its texts hold.
    static std::string describe(const nlohmann::json& value);
};

}  // namespace eng
