/*
 * Starts the opener program as a child process and returns without waiting for it. A result of
 * true means that the child was started, not that it managed to show the link.
 */
#include "platform/app/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace eng {

bool UrlOpener::openWithSystem(const std::vector<std::string>& argv, std::string* error) {
    return spawnDetached(argv, error);
}

bool UrlOpener::spawnDetached(const std::vector<std::string>& argv, std::string* error) {
    if (argv.empty()) {
        if (error) *error = "no program given";
        return false;
    }
    std::vector<char*> cargv;
    cargv.reserve(argv.size() + 1);
    // The pointers borrow argv's strings, so argv must stay unchanged until the spawn call
    // returns.
    for (const std::string& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, cargv[0], nullptr, nullptr, cargv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        if (error) *error = "cannot start '" + argv[0] + "': " + std::strerror(rc);
        return false;
    }
    // Reaped in the background so no zombie is left and the caller never blocks.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace eng
