// Start-up cost of the game binary: a headless level 1 run of one frame against the
// process doing no work at all (--help), alternated in the same run so a busy machine
// weighs on both alike. Prints the medians and their ratio.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Wall milliseconds from spawning to reaping, or a negative value when the run failed.
double runOnce(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::error_code ec;
    std::string game = (fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "truckgame").string();
    int rounds = 20;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--game" && i + 1 < argc) game = argv[++i];
        else if (a == "--rounds" && i + 1 < argc) rounds = std::max(3, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: startup_bench [--game PATH] [--rounds N]\n");
            return 2;
        }
    }
    // Saves and logs of these runs stay out of the player's own.
    fs::path scratch = fs::temp_directory_path() / ("startup_bench_" + std::to_string(::getpid()));
    fs::create_directories(scratch, ec);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    const std::vector<std::string> help = {game, "--help"};
    const std::vector<std::string> level = {game, "--headless", "--scene", "theme_01", "--frames", "1", "--prefs",
                                            (scratch / "prefs.json").string(), "--log", (scratch / "log.txt").string()};
    std::vector<double> helpTimes, levelTimes;
    for (int i = 0; i < rounds + 1; ++i) {
        double h = runOnce(help), l = runOnce(level);
        if (h < 0 || l < 0) {
            std::fprintf(stderr, "startup_bench: %s failed (run it by hand to see why)\n",
                         (h < 0 ? help : level)[0].c_str());
            fs::remove_all(scratch, ec);
            return 1;
        }
        // The first round fills the page cache.
        if (i == 0) continue;
        helpTimes.push_back(h);
        levelTimes.push_back(l);
    }
    fs::remove_all(scratch, ec);
    double h = median(helpTimes), l = median(levelTimes);
    std::printf("startup_bench: %s, %d rounds, medians\n", game.c_str(), rounds);
    std::printf("  --help (no work)                   %7.1f ms\n", h);
    std::printf("  --headless --frames 1 (level 1)    %7.1f ms\n", l);
    std::printf("  ratio                              %7.2f\n", l / h);
    return 0;
}
