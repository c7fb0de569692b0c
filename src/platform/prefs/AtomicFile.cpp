#include "platform/prefs/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/app/Xdg.h"

namespace eng {

namespace {

const char* kTempMarker = ".tmp-";

std::string describe(const std::string& what, const std::filesystem::path& p) {
    return what + " '" + p.string() + "': " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

}  // namespace

std::string AtomicFile::write(const std::filesystem::path& path, std::string_view contents) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    if (std::string why = Xdg::ensureDirectory(dir); !why.empty())
        return "cannot save '" + path.string() + "': " + why;

    std::filesystem::path tmp = path;
    tmp += kTempMarker + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return describe("cannot create", tmp);
    if (!writeAll(fd, contents) || ::fsync(fd) != 0) {
        std::string why = describe("cannot write", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return why;
    }
    if (::close(fd) != 0) {
        std::string why = describe("cannot close", tmp);
        ::unlink(tmp.c_str());
        return why;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = describe("cannot replace", path);
        ::unlink(tmp.c_str());
        return why;
    }
    // Without this the rename itself may be lost on power failure.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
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
        long pid = std::strtol(rest.c_str(), nullptr, 10);
        if (pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) == 0) continue;
        std::error_code rmErr;
        std::filesystem::remove(it->path(), rmErr);
    }
}

}  // namespace eng
