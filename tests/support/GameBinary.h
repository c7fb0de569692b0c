#pragma once
// The game binary itself, headless with no video driver, as a player's start
// would run it; its standard output is kept, its error output dropped.
#include <string>

namespace testsupport {

struct GameRun {
    int code = -1;
    std::string out;
};

GameRun runGame(const std::string& flags);
// The whole of a small text file (a log, a save); empty when it cannot be read.
std::string readText(const std::string& path);

}  // namespace testsupport
