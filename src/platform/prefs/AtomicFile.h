#pragma once
// Replaces a file so that readers, and a process killed at any moment,
// only ever see the old contents or the new ones in full.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class AtomicFile {
public:
    // The system calls a write makes, in the order it makes them; tests replace
    // them to see that order or to fail one of them.
    struct Sys {
        virtual ~Sys() = default;
        virtual int open(const char* path, int flags, mode_t mode);
        virtual ssize_t write(int fd, const void* data, size_t size);
        virtual int fsync(int fd);
        virtual int close(int fd);
        virtual int rename(const char* from, const char* to);
        virtual int unlink(const char* path);
    };
    static Sys& system();

    // Writes a temporary next to the file path names (links followed), syncs it,
    // renames it over that file and syncs the directory. Creates missing
    // directories; refuses to replace anything but a regular file. Returns an
    // empty string, or a reason naming the file.
    static std::string write(const std::filesystem::path& path, std::string_view contents, Sys& sys = system());

    // Called once a replace is complete. The desktop's synced rename already
    // lasts; the browser's files live in memory and are committed from here.
    static void madeCurrent(const std::filesystem::path& path);

    // The file a path names once its links are followed (a save kept elsewhere
    // through a link is written there, and the link stays).
    static std::filesystem::path resolve(const std::filesystem::path& path);

    // Deletes temporaries left by writers that died before their rename.
    static void removeStaleTemporaries(const std::filesystem::path& path);

    static bool isTemporaryOf(const std::filesystem::path& path, const std::string& fileName);
};

}  // namespace eng
