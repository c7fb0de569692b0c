#pragma once
// Replaces a file so that readers, and a process killed at any moment,
// only ever see the old contents or the new ones in full.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class AtomicFile {
public:
    // Writes a temporary next to path, syncs it, renames it over path and
    // syncs the directory. Creates missing directories. Returns an empty
    // string, or a reason naming the file.
    static std::string write(const std::filesystem::path& path, std::string_view contents);

    // Deletes temporaries left by writers that died before their rename.
    static void removeStaleTemporaries(const std::filesystem::path& path);

    static bool isTemporaryOf(const std::filesystem::path& path, const std::string& fileName);
};

}  // namespace eng
