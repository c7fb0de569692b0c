// Soak run: many headless levels back to back in one game process, driven by
// random keys and taps, reporting crashes, peak memory and memory growth per run.
//   soak [--runs N] [--frames F] [--seed S] [--level L]
// Each run reloads the level and plays F frames. A crash is caught by the
// parent, counted, and the remaining runs go on in a fresh process.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game/LevelChoice.h"
#include "menu/SelectlevelPage.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/runtime/GameRunner.h"
#include "platform/scene/SceneManager.h"

namespace {

struct Options {
    int runs = 50;
    int frames = 1800;
    unsigned seed = 1;
    int level = 1;
};

// kB from /proc/self/status ("VmRSS", "VmHWM").
long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
    return -1;
}

// Plays runs [first, last) in this process; prints one line per finished run and
// writes its number to `progressFd`.
void playRuns(const Options& opt, int first, int last, const std::string& dir, int progressFd) {
    std::mt19937 rng(opt.seed + unsigned(first) * 7919u);
    const std::vector<eng::Key> keys = {eng::Key::Up,  eng::Key::Down,  eng::Key::Left,   eng::Key::Right, eng::Key::W,
                                        eng::Key::A,   eng::Key::S,     eng::Key::D,      eng::Key::Space, eng::Key::Escape,
                                        eng::Key::Return, eng::Key::LeftShift};
    int run = first, frame = 0;
    long baseRss = -1, lastRss = -1;
    int baseRun = -1;
    eng::ScriptedFrame held;
    int holdLeft = 0;

    eng::GameRunner runner;
    runner.setGameSetup([&](eng::World&, eng::SceneManager&, const eng::CommandLine& cli) { LevelChoice::apply(cli); });
    runner.setFrameHook([&](eng::World& world) {
        auto* input = world.module<eng::InputModule>();
        // A new random hold every few frames: a key chord, sometimes a tap where buttons might be.
        if (holdLeft-- <= 0) {
            held = {};
            std::uniform_int_distribution<size_t> pick(0, keys.size() - 1);
            for (int k = int(rng() % 3); k > 0; --k) held.keys.push_back(keys[pick(rng)]);
            if (rng() % 4 == 0) {
                float w = float(std::max(1, eng::Input::screenWidth())), h = float(std::max(1, eng::Input::screenHeight()));
                held.touches.push_back({1, {std::uniform_real_distribution<float>(0, w)(rng),
                                            std::uniform_real_distribution<float>(0, h)(rng)}});
            }
            holdLeft = int(rng() % 90);
        }
        if (input) input->script().push(held);
        if (++frame < opt.frames) return true;

        frame = 0;
        const long rss = statusKb("VmRSS"), peak = statusKb("VmHWM");
        // The first run warms caches (fonts, templates, allocator pools); growth counts from the second.
        if (run == first + 1) {
            baseRss = rss;
            baseRun = run;
        }
        std::printf("run %d: rss %.1f MB, peak %.1f MB, growth %+.2f MB\n", run, rss / 1024.0, peak / 1024.0,
                    lastRss < 0 ? 0.0 : (rss - lastRss) / 1024.0);
        std::fflush(stdout);
        lastRss = rss;
        (void)!write(progressFd, &run, sizeof run);
        if (++run >= last) return false;
        // Back to the level from wherever random play left the game.
        LevelChoice::apply(runner.commandLine());
        if (auto* scenes = eng::SceneManager::instance()) scenes->loadScene(scenes->activeScene().name);
        return true;
    });
    const std::string total = std::to_string((last - first) * opt.frames + 1);
    const std::string prefs = dir + "/prefs.json", log = dir + "/soak.log", level = std::to_string(opt.level);
    // Straight into the level's scene: the game itself starts in the menu.
    const std::string scene = SelectlevelPage::sceneOfLevel(opt.level);
    const char* argv[] = {"soak", "--headless", "--scene", scene.c_str(), "--level", level.c_str(), "--frames",
                          total.c_str(), "--prefs", prefs.c_str(), "--log", log.c_str()};
    eng::Log::setStderrEnabled(false);
    runner.run(int(std::size(argv)), argv);
    if (baseRun >= 0 && run - 1 > baseRun)
        std::printf("process runs %d-%d: memory growth %.3f MB per run after the first\n", first, run - 1,
                    (lastRss - baseRss) / 1024.0 / double(run - 1 - baseRun));
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--runs") opt.runs = std::atoi(argv[i + 1]);
        else if (a == "--frames") opt.frames = std::atoi(argv[i + 1]);
        else if (a == "--seed") opt.seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        else if (a == "--level") opt.level = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "usage: soak [--runs N] [--frames F] [--seed S] [--level L]\n");
            return 2;
        }
    }
    const std::string dir = (std::filesystem::temp_directory_path() / ("truckgame-soak-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    std::printf("soak: %d runs of %d frames, level %d, seed %u, files in %s\n", opt.runs, opt.frames, opt.level, opt.seed, dir.c_str());
    std::fflush(stdout);

    int crashes = 0, next = 0;
    while (next < opt.runs) {
        // Progress goes through a pipe so the parent knows where a crash happened.
        int fds[2];
        if (pipe(fds) != 0) return 1;
        std::fflush(stdout);  // or the child prints the parent's buffered lines again
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            playRuns(opt, next, opt.runs, dir, fds[1]);
            std::fflush(stdout);
            _exit(0);
        }
        close(fds[1]);
        int done = next - 1, n = 0;
        while (read(fds[0], &n, sizeof n) == sizeof n) done = n;
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            if (done == opt.runs - 1) break;
            // Random taps found the quit button: go on in a new process.
            std::printf("the game quit itself after run %d\n", done);
            next = done + 1;
            continue;
        }
        ++crashes;
        std::printf("CRASH in run %d: the process ended with %s %d (log: %s/soak.log)\n", done + 1,
                    WIFSIGNALED(status) ? "signal" : "status", WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status),
                    dir.c_str());
        std::fflush(stdout);
        next = done + 2;  // the crashed run is not played again
    }
    std::printf("soak: %d runs, %d crashes\n", opt.runs, crashes);
    return crashes == 0 ? 0 : 1;
}
