/*
 * Replaces a file's contents by way of a sibling temporary that is filled, synced and renamed over
 * the target. The steps on descriptors and names go through a Sys object, so one of them can be
 * made to fail on purpose. A failure once the temporary exists deletes it and returns a reason,
 * and the old file keeps its contents. The temporary's name carries the writer's process id, which
 * the cleanup reads back to tell a dead writer's leftovers from those of a running one.
 */
#include "platform/prefs/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/app/Xdg.h"

namespace eng {

namespace {

const char* kTempMarker = ".tmp-";

// Reads errno, so it has to run before any close or unlink, which may overwrite it.
std::string describe(const std::string& what, const std::filesystem::path& p) {
    return what + " '" + p.string() + "': " + std::strerror(errno);
}

// The system may take fewer bytes than asked, so the rest is offered again; a call interrupted by
// a signal wrote nothing and is repeated.
bool writeAll(AtomicFile::Sys& sys, int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = sys.write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

}  // namespace

int AtomicFile::Sys::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t AtomicFile::Sys::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int AtomicFile::Sys::fsync(int fd) { return ::fsync(fd); }
int AtomicFile::Sys::close(int fd) { return ::close(fd); }
int AtomicFile::Sys::rename(const char* from, const char* to) { return ::rename(from, to); }
int AtomicFile::Sys::unlink(const char* path) { return ::unlink(path); }

AtomicFile::Sys& AtomicFile::system() {
    static Sys sys;
    return sys;
}

std::filesystem::path AtomicFile::resolve(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    std::error_code ec;
    // A bounded walk, so a loop of links ends like the system's own (ELOOP).
    for (int hop = 0; hop < 40 && std::filesystem::is_symlink(p, ec); ++hop) {
        std::filesystem::path next = std::filesystem::read_symlink(p, ec);
        if (ec) break;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return p;
}

std::string AtomicFile::write(const std::filesystem::path& given, std::string_view contents, Sys& sys) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path path = resolve(given);
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    if (std::string why = Xdg::ensureDirectory(dir); !why.empty())
        return "cannot save '" + path.string() + "': " + why;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return "cannot save '" + path.string() + "': it is not a regular file, and is left as it is";

    std::filesystem::path tmp = path;
    // The process id keeps two processes apart and the counter two writes in one process:
    // prefs.json becomes prefs.json.tmp-4321-0, then prefs.json.tmp-4321-1. Staying in the same
    // folder keeps the rename within one file system.
    tmp += kTempMarker + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = sys.open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return describe("cannot create", tmp);
    // Synced before the rename: otherwise a power cut can leave the new name on empty data.
    if (!writeAll(sys, fd, contents) || sys.fsync(fd) != 0) {
        std::string why = describe("cannot write", tmp);
        sys.close(fd);
        sys.unlink(tmp.c_str());
        return why;
    }
    // Some file systems report a failed write only at close, so this result counts as much as the
    // sync's.
    if (sys.close(fd) != 0) {
        std::string why = describe("cannot close", tmp);
        sys.unlink(tmp.c_str());
        return why;
    }
    if (sys.rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = describe("cannot replace", path);
        sys.unlink(tmp.c_str());
        return why;
    }
    // Without this the rename itself may be lost on power failure.
    int dfd = sys.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    // Failing here does not fail the save: the new contents already stand under the final name.
    if (dfd >= 0) {
        sys.fsync(dfd);
        sys.close(dfd);
    }
    madeCurrent(path);
    return {};
}

bool AtomicFile::isTemporaryOf(const std::filesystem::path& path, const std::string& fileName) {
    std::string prefix = path.filename().string() + kTempMarker;
    return fileName.size() > prefix.size() && fileName.compare(0, prefix.size(), prefix) == 0;
}

void AtomicFile::removeStaleTemporaries(const std::filesystem::path& path) {
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!isTemporaryOf(path, name)) continue;
        // A live writer (another instance of the game) keeps its own file.
        std::string rest = name.substr(path.filename().string().size() + std::strlen(kTempMarker));
        // Parsing stops at the dash, so "4321-0" gives 4321.
        long pid = std::strtol(rest.c_str(), nullptr, 10);
        // Signal 0 delivers nothing and only tests that the process exists. Files with our own id
        // are deleted, so this must not run during a write to the same path.
        if (pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) == 0) continue;
        std::error_code rmErr;
        std::filesystem::remove(it->path(), rmErr);
    }
}

}  // namespace eng
