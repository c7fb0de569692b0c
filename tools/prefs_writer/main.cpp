// Writes batches of preference keys through the real store and prints how
// long saving takes, so the cost the frame loop pays can be watched.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/Log.h"
#include "platform/prefs/Preferences.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Usage: %s FILE [BATCHES] [KEYS_PER_BATCH]\n", argv[0]);
        return 2;
    }
    std::string file = argv[1];
    // Text that is not a number becomes 0 here, so the positivity check below turns it away
    // together with zero and negative counts.
    int batches = argc > 2 ? std::atoi(argv[2]) : 50;
    int keys = argc > 3 ? std::atoi(argv[3]) : 20;
    if (batches <= 0 || keys <= 0) {
        std::fprintf(stderr, "prefs_writer: BATCHES and KEYS_PER_BATCH must be positive\n");
        return 2;
    }

    eng::Preferences prefs;
    prefs.open(file);
    std::vector<double> saveMs;
    for (int b = 0; b < batches; ++b) {
        // Key names carry the batch number, so each batch adds new keys instead of overwriting old
        // ones. With 20 keys per batch, b = 2 and k = 3 store "value 43" under "b2.3".
        for (int k = 0; k < keys; ++k)
            prefs.setString("b" + std::to_string(b) + "." + std::to_string(k),
                            "value " + std::to_string(b * keys + k));
        prefs.setInt("batch", b);
        // Started after the setters, so a sample covers the save alone.
        auto start = Clock::now();
        if (!prefs.saveIfDirty()) return 1;
        saveMs.push_back(msSince(start));
    }

    // Nothing is set after the last successful save, so these calls time the path with nothing to
    // write. One call is too short to time by itself, hence the average.
    constexpr int kCleanCalls = 1'000'000;
    auto start = Clock::now();
    for (int i = 0; i < kCleanCalls; ++i) prefs.saveIfDirty();
    // Milliseconds times 1e6 are nanoseconds: 5 ms for the million calls is 5 ns each.
    double cleanNs = msSince(start) * 1e6 / kCleanCalls;

    std::sort(saveMs.begin(), saveMs.end());
    double sum = 0;
    for (double v : saveMs) sum += v;
    // The extra one is "batch", a single key that every round overwrites.
    std::printf("keys at end          %d\n", batches * keys + 1);
    std::printf("save (dirty) mean    %.3f ms\n", sum / double(saveMs.size()));
    // For an even count this is the upper of the two middle values: index 25 of 50.
    std::printf("save (dirty) median  %.3f ms\n", saveMs[saveMs.size() / 2]);
    std::printf("save (dirty) max     %.3f ms\n", saveMs.back());
    std::printf("saveIfDirty (clean)  %.1f ns per call\n", cleanNs);
    return 0;
}
