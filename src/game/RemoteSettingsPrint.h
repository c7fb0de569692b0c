#pragma once
// --print-remote-settings: lets the boot scene fetch its configuration, then
// prints the hub's remote settings as one JSON line on stdout and ends the run.
#include <cstdio>

namespace eng {
class World;
}

class RemoteSettingsPrint {
public:
    // A hung download cannot hold the run longer than the transfer limit;
    // this is the last guard in frames (60 a second) on top of it.
    static constexpr int kMaxFrames = 60 * 120;

    // After every frame: true while the run should go on.
    bool afterFrame(eng::World& world, std::FILE* out = stdout);
    int exitCode() const { return exitCode_; }

private:
    int frames_ = 0;
    int exitCode_ = 0;
};
