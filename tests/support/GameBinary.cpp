/*
 * Runs the built game through a shell command, collects its standard output and exit code into a
 * GameRun, and reads whole text files back for the tests.
 */
#include "support/GameBinary.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace testsupport {

GameRun runGame(const std::string& flags) {
    const std::string cmd = "SDL_VIDEODRIVER=no-such-driver DISPLAY= " + std::string(TRUCKGAME_BINARY_DIR) +
                            "/truckgame --headless " + flags + " 2>/dev/null";
    GameRun run;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) run.out.append(buf.data(), n);
    const int status = pclose(p);
    // A shell ended by a signal has no exit status; the run then reports -1, the same as when
    // popen fails.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
