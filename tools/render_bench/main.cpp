// Draws 500 mesh instances and 100 UI elements for N frames and prints the
// cost per frame. Needs a display: run it under xvfb-run for software GL.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

using namespace eng;

namespace {

RenderFrame buildScene(int width, int height) {
    RenderFrame f;
    f.sky.gradient = true;
    f.fog = {true, Color::rgb8(178, 204, 230), 60, 260};
    f.sun.direction = Vec3{0.4f, -1.0f, 0.6f};
    MeshInstance ground;
    ground.mesh = meshId(MeshKind::Plane);
    ground.world = Mat4::trs({0, 0, 0}, {}, {40, 1, 40});
    ground.color = Color::rgb8(96, 140, 80);
    f.instances.push_back(ground);
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Wedge, MeshKind::Capsule};
    unsigned seed = 7;
    auto rnd = [&]() { seed = seed * 1103515245u + 12345u; return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f; };
    while (f.instances.size() < 500) {
        MeshInstance m;
        m.mesh = meshId(kinds[f.instances.size() % 6]);
        Vec3 size{1 + rnd() * 4, 1 + rnd() * 6, 1 + rnd() * 4};
        Vec3 pos{(rnd() - 0.5f) * 300, size.y * 0.5f, (rnd() - 0.5f) * 300};
        m.world = Mat4::trs(pos, Quat::euler(0, rnd() * 360, 0), size);
        m.color = Color(0.4f + rnd() * 0.6f, 0.4f + rnd() * 0.6f, 0.4f + rnd() * 0.6f);
        f.instances.push_back(m);
    }
    const float w = static_cast<float>(width);
    for (int i = 0; i < 100; ++i) {
        OverlayItem item;
        float x = 10 + static_cast<float>(i % 10) * (w - 20) / 10, y = 10 + static_cast<float>(i / 10) * 28;
        item.rect = {x, y, (w - 20) / 10 - 6, 24};
        switch (i % 4) {
            case 0: item.color = Color(0, 0, 0, 0.5f); break;
            case 1:
                item.kind = OverlayItem::Kind::Image;
                item.fill = (i % 8 == 1) ? FillMethod::Radial360 : FillMethod::Horizontal;
                item.fillAmount = 0.6f;
                item.color = Color::rgb8(240, 180, 40);
                break;
            default:
                item.kind = OverlayItem::Kind::Text;
                item.text = "Item " + std::to_string(i);
                item.fontSize = 14;
                item.alignH = TextAlignH::Center;
                item.alignV = TextAlignV::Middle;
                break;
        }
        f.overlay.push_back(item);
    }
    (void)height;
    return f;
}

// Cost of gathering a frame from 500 scene objects (half of them children), without drawing.
double gatherMilliseconds(const RenderFrame& scene, int width, int height) {
    World world;
    GameObject* cam = world.createObject("Camera");
    cam->addComponent<Camera>();
    GameObject* parent = nullptr;
    for (size_t i = 0; i < scene.instances.size(); ++i) {
        GameObject* o = world.createObject("Thing", (i % 2) ? parent : nullptr);
        const Mat4& m = scene.instances[i].world;
        o->transform().setPosition({m.m[12], m.m[13], m.m[14]});
        o->addComponent<MeshRenderer>()->color = scene.instances[i].color;
        if (i % 2 == 0) parent = o;
    }
    RenderModule module(nullptr);
    const int rounds = 200;
    size_t seen = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) seen += module.buildFrame(world, width, height).instances.size();
    auto t1 = std::chrono::steady_clock::now();
    if (seen != scene.instances.size() * rounds) std::fprintf(stderr, "render_bench: gathered %zu instances\n", seen);
    return std::chrono::duration<double, std::milli>(t1 - t0).count() / rounds;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300, width = 1280, height = 720;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--size" && i + 2 < argc) { width = std::atoi(argv[++i]); height = std::atoi(argv[++i]); }
        else if (a == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else {
            std::fprintf(stderr, "usage: render_bench [--frames N] [--size W H] [--screenshot FILE]\n");
            return 2;
        }
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "render_bench: no DISPLAY; run it under xvfb-run -a\n");
        return 2;
    }
    WindowConfig cfg;
    cfg.width = width;
    cfg.height = height;
    cfg.vsync = false;
    cfg.resizable = false;
    cfg.fitToDisplay = false;
    std::string err;
    auto window = Window::create(cfg, err);
    if (!window) {
        std::fprintf(stderr, "render_bench: %s\n", err.c_str());
        return 1;
    }
    Renderer renderer;
    err = renderer.init();
    if (!err.empty()) {
        std::fprintf(stderr, "render_bench: %s\n", err.c_str());
        return 1;
    }
    int dw = 0, dh = 0;
    window->drawableSize(dw, dh);
    RenderFrame frame = buildScene(dw, dh);
    std::printf("render_bench: %s, %dx%d, %zu instances, %zu UI elements\n", window->glDescription().c_str(),
                dw, dh, frame.instances.size(), frame.overlay.size());

    std::vector<double> times;
    RenderStats total;
    for (int i = 0; i < frames; ++i) {
        float yaw = static_cast<float>(i) * 0.5f;
        Quat rot = Quat::euler(12, yaw, 0);
        Vec3 eye = Vec3{0, 18, 0} - rot * Vec3{0, 0, 60};
        RenderCamera cam;
        cam.position = eye;
        cam.view = Mat4::view(eye, rot);
        cam.projection = Mat4::perspective(60, static_cast<float>(dw) / static_cast<float>(dh), 0.3f, 1000);
        frame.cameras = {cam};
        auto t0 = std::chrono::steady_clock::now();
        renderer.render(frame, dw, dh);
        if (i == frames - 1 && !screenshot.empty()) {
            std::string shotErr = renderer.saveScreenshot(screenshot);
            if (!shotErr.empty()) std::fprintf(stderr, "render_bench: %s\n", shotErr.c_str());
        }
        window->swap();
        auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        const RenderStats& s = renderer.stats();
        total.drawCalls += s.drawCalls;
        total.overlayDrawCalls += s.overlayDrawCalls;
        total.instancesDrawn += s.instancesDrawn;
    }
    // The first frames rasterise text and warm the driver up; report them apart.
    int warm = std::min(frames - 1, 5);
    std::vector<double> steady(times.begin() + warm, times.end());
    std::sort(steady.begin(), steady.end());
    double sum = 0;
    for (double t : steady) sum += t;
    double n = static_cast<double>(frames);
    std::printf("first frame      %8.2f ms\n", times.front());
    std::printf("mean frame       %8.2f ms (after %d warm-up frames)\n", sum / static_cast<double>(steady.size()), warm);
    std::printf("median / p95     %8.2f / %.2f ms\n", steady[steady.size() / 2], steady[steady.size() * 95 / 100]);
    std::printf("3D draw calls    %8.1f per frame\n", total.drawCalls / n);
    std::printf("UI draw calls    %8.1f per frame\n", total.overlayDrawCalls / n);
    std::printf("instances drawn  %8.1f per frame\n", total.instancesDrawn / n);
    std::printf("scene gather     %8.3f ms per frame (%zu objects)\n", gatherMilliseconds(frame, dw, dh),
                frame.instances.size());
    return 0;
}
