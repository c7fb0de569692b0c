// Draws level 1 as the game sees it through the game's renderer and, in the same run,
// the same instances as plain boxes through ReferenceRenderer; prints both and their
// ratio at each size. Needs a display: run it under xvfb-run for software GL.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "ReferenceRenderer.h"
#include "menu/SelectlevelPage.h"
#include "menu/UpgradePage.h"
#include "platform/app/AppServices.h"
#include "platform/core/World.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/ui/UiModule.h"

using namespace eng;

namespace {

struct Size {
    int width, height;
};

struct Sample {
    // CPU time adds up all threads, so it can exceed the wall time of the same draw.
    double wall = 0, cpu = 0;  // milliseconds
};

double cpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Wall and process CPU time (the software rasteriser's threads included) of one draw,
// waiting for it to finish.
template <class Draw>
Sample measure(Draw&& draw) {
    auto w0 = std::chrono::steady_clock::now();
    double c0 = cpuMilliseconds();
    draw();
    // GL calls may return with the work only queued; without this the clocks would stop too early.
    glFinish();
    double c1 = cpuMilliseconds();
    auto w1 = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(w1 - w0).count(), c1 - c0};
}

// Takes the median of each clock on its own, so the two results may come from different frames.
// The vector is a copy because nth_element reorders it, and it must not be empty.
Sample median(std::vector<Sample> v) {
    auto mid = v.begin() + static_cast<long>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end(), [](auto& a, auto& b) { return a.wall < b.wall; });
    // Saved now because the next nth_element may put another sample at mid.
    double wall = mid->wall;
    std::nth_element(v.begin(), mid, v.end(), [](auto& a, auto& b) { return a.cpu < b.cpu; });
    return {wall, mid->cpu};
}

// The order of the names must follow MeshKind, since the id is used as the index; ids from Count
// upwards are reported as custom.
const char* meshName(MeshId id) {
    static const char* names[] = {"box", "cylinder", "sphere", "capsule", "plane", "wedge", "quad"};
    return id < static_cast<MeshId>(MeshKind::Count) ? names[id] : "custom";
}

// Measures one window size and returns an exit code for main(). The scene is gathered once, then
// every iteration draws it three ways from the same camera.
int benchSize(World& world, UiModule& ui, Size size, int frames, const std::string& screenshot) {
    WindowConfig cfg;
    cfg.width = size.width;
    cfg.height = size.height;
    cfg.vsync = false;
    cfg.resizable = false;
    cfg.fitToDisplay = false;
    std::string err;
    auto window = Window::create(cfg, err);
    if (!window) {
        std::fprintf(stderr, "render_bench: %s\n", err.c_str());
        return 1;
    }
    // Both renderers are declared after the window, so they are destroyed before it and their GL
    // objects are released while it still exists.
    Renderer renderer;
    ReferenceRenderer reference;
    // The reference is set up only if the game's renderer succeeded, so err holds the first
    // failure.
    if (err = renderer.init(); err.empty()) err = reference.init();
    if (!err.empty()) {
        std::fprintf(stderr, "render_bench: %s\n", err.c_str());
        return 1;
    }
    int w = 0, h = 0;
    // The drawable size may differ from the size asked for, so w and h are used for everything
    // from here on, the printed heading included.
    window->drawableSize(w, h);
    AppServices::instance().reportScreenSize(w, h);
    RenderModule gather(nullptr);
    RenderFrame frame = gather.buildFrame(world, w, h);
    if (frame.cameras.empty()) {
        std::fprintf(stderr, "render_bench: the level has no camera\n");
        return 1;
    }
    // Copied before the overlay is added, so the two frames differ only in their UI items.
    RenderFrame withUi = frame;
    ui.appendOverlay(withUi.overlay, w, h);
    // One camera at the level's view point turns full circle over the run, so every part
    // of the level is seen; both paths look through it.
    const RenderCamera levelCam =
        *std::min_element(frame.cameras.begin(), frame.cameras.end(), [](auto& a, auto& b) { return a.depth < b.depth; });
    // levelCam is a copy, so it stays valid when the camera lists are replaced below. Only the
    // view matrix of this camera changes later; its position and projection stay.
    RenderCamera view = levelCam;
    frame.cameras = {view};
    withUi.cameras = {view};

    std::printf("%dx%d\n", w, h);
    std::vector<Sample> game, gameUi, bare;
    RenderStats stats;
    long long triangles = 0;
    for (int i = 0; i < frames; ++i) {
        // The heading advances by 360 / frames degrees: with 120 frames that is 3 a step, and
        // frame 30 looks 90 degrees round. The pitch stays at 15.
        view.view = Mat4::view(levelCam.position, Quat::euler(15, 360.0f * static_cast<float>(i) / frames, 0));
        frame.cameras.front() = view;
        withUi.cameras.front() = view;
        // Interleaved, so a busy machine slows all three alike.
        game.push_back(measure([&] { renderer.render(frame, w, h); }));
        // Read before the UI draw uses the same renderer, so the triangle total belongs to the 3D
        // pass alone.
        stats = renderer.stats();
        triangles += stats.triangles;
        window->swap();
        gameUi.push_back(measure([&] { renderer.render(withUi, w, h); }));
        // The picture is taken outside measure() and before the swap, so writing the file adds
        // nothing to a sample.
        if (i == frames - 1 && !screenshot.empty()) {
            std::string file = screenshot + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
            if (std::string shotErr = renderer.saveScreenshot(file); !shotErr.empty())
                std::fprintf(stderr, "render_bench: %s\n", shotErr.c_str());
        }
        window->swap();
        bare.push_back(measure([&] { reference.render(frame, view, w, h); }));
        window->swap();
    }
    // The first frames rasterise text and warm the driver up.
    int warm = std::min(frames - 1, 5);
    // main() passes at least 10 frames, so five or more samples remain. With 120 frames 115 are
    // left, and the median is the one at index 57.
    for (auto* v : {&game, &gameUi, &bare}) v->erase(v->begin(), v->begin() + warm);
    Sample g = median(game), gu = median(gameUi), b = median(bare);
    std::printf("  game 3D     %7.2f ms wall %7.2f ms cpu  %6lld triangles a frame (mean)\n", g.wall, g.cpu,
                triangles / frames);
    std::printf("  game 3D+UI  %7.2f ms wall %7.2f ms cpu  (%zu UI items)\n", gu.wall, gu.cpu, withUi.overlay.size());
    std::printf("  reference   %7.2f ms wall %7.2f ms cpu  %6lld triangles a frame, every instance a box\n", b.wall,
                b.cpu, reference.triangles());
    // Above 1 the game costs more than the boxes: 6 ms against 4 ms prints 1.50.
    std::printf("  ratio       %7.2f (cpu)  %.2f (wall), game 3D over reference\n", g.cpu / b.cpu, g.wall / b.wall);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 120;
    std::vector<Size> sizes;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Text that is not a number counts as 0 and is raised to 10, which leaves samples after
        // the warm-up frames are dropped.
        if (a == "--frames" && i + 1 < argc) frames = std::max(10, std::atoi(argv[++i]));
        else if (a == "--size" && i + 2 < argc) {
            // Declarators are evaluated from left to right, so the width is taken from the first
            // argument and the height from the second.
            int w = std::atoi(argv[++i]), h = std::atoi(argv[++i]);
            sizes.push_back({std::max(w, 1), std::max(h, 1)});
        } else if (a == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else {
            std::fprintf(stderr, "usage: render_bench [--frames N] [--size W H]... [--screenshot PREFIX]\n");
            return 2;
        }
    }
    if (sizes.empty()) sizes = {{1280, 720}, {800, 450}};
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "render_bench: no DISPLAY; run it under xvfb-run -a\n");
        return 2;
    }
    const char* env = std::getenv("TRUCKGAME_ASSETS");
    // An empty variable is treated like an unset one and falls back to the built-in directory.
    const std::string assets = env && *env ? env : TRUCKGAME_ASSET_DIR;
    Templates::setDirectory(assets + "/templates");
    World world;
    SceneManager scenes(world);
    SelectlevelPage::CurrentLevel = 1;
    UpgradePage::CurrentTruck = 0;
    if (!scenes.loadRegistry(assets) || !scenes.loadNow("theme_01")) {
        std::fprintf(stderr, "render_bench: level 1 did not load\n");
        return 1;
    }
    UiModule* ui = world.addModule<UiModule>();
    // The world is stepped just this once, so every size is measured on the same state of the
    // level.
    world.step(1.0f / 60.0f);

    RenderModule gather(nullptr);
    RenderFrame probe = gather.buildFrame(world, sizes.front().width, sizes.front().height);
    // The map is ordered by name, so the mix prints in the same order from run to run.
    std::map<std::string, int> kinds;
    for (const MeshInstance& m : probe.instances) ++kinds[meshName(m.mesh)];
    std::string mix;
    for (auto& [name, count] : kinds) mix += (mix.empty() ? "" : ", ") + std::to_string(count) + " " + name;
    std::printf("render_bench: level 1, %zu instances (%s), %zu cameras, %d frames per size\n",
                probe.instances.size(), mix.c_str(), probe.cameras.size(), frames);

    const int rounds = 200;
    auto t0 = std::chrono::steady_clock::now();
    // Gathering needs no window, so it is timed here apart from drawing. The time includes
    // replacing the previous frame.
    for (int i = 0; i < rounds; ++i) probe = gather.buildFrame(world, sizes.front().width, sizes.front().height);
    auto t1 = std::chrono::steady_clock::now();
    std::printf("scene gather %.3f ms per frame\n", std::chrono::duration<double, std::milli>(t1 - t0).count() / rounds);

    // The first size that fails ends the run, and its code becomes the exit code.
    for (Size s : sizes)
        if (int rc = benchSize(world, *ui, s, frames, screenshot)) return rc;
    return 0;
}
