// What the mixer really puts out, written by SDL's disk driver to a file and read
// back: the engine is heard higher at high revs, a mute is silence, and each
// scene's music is the one heard.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "SoundFixture.h"
#include "audio/EngineSound.h"
#include "platform/app/Log.h"
#include "platform/input/InputModule.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/VehicleController.h"
#include "platform/scene/Templates.h"
#include "support/TempDir.h"

namespace {

// Mono samples at 11025 Hz.
using Signal = std::vector<float>;

class MixerCaptureTest : public ::testing::Test {
protected:
    MixerCaptureTest() {
        dir = testsupport::makeTempDir("mixer");
        output = dir / "mix.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        eng::Time::reset();
        eng::AudioListener::setVolume(1);
        audio = world.addModule<eng::AudioModule>();
    }
    ~MixerCaptureTest() override {
        eng::AudioListener::setVolume(1);
        eng::Time::reset();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::remove_all(dir);
    }

    // What the device plays over the next `seconds` of real time, the world standing still.
    Signal listen(double seconds) {
        // Let anything already mixed reach the file first.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const auto from = std::filesystem::file_size(output);
        std::this_thread::sleep_for(std::chrono::milliseconds(int(seconds * 1000)));
        const auto to = std::filesystem::file_size(output);
        std::ifstream in(output, std::ios::binary);
        in.seekg(std::streamoff(from));
        std::vector<int16_t> raw((to - from) / 2);
        in.read(reinterpret_cast<char*>(raw.data()), std::streamsize(raw.size() * 2));
        // 44100 Hz stereo to 11025 Hz mono.
        Signal out;
        for (size_t i = 0; i + 8 <= raw.size(); i += 8) {
            float sum = 0;
            for (size_t k = 0; k < 8; ++k) sum += raw[i + k];
            out.push_back(sum / 8 / 32768.0f);
        }
        return out;
    }

    static float peak(const Signal& s) {
        float p = 0;
        for (float v : s) p = std::max(p, std::fabs(v));
        return p;
    }

    // Zero crossings a second, with a little hysteresis so that hiss near silence
    // does not count: a higher-pitched sound crosses more often.
    static float crossingsPerSecond(const Signal& s) {
        double energy = 0;
        for (float v : s) energy += double(v) * v;
        const float threshold = 0.1f * float(std::sqrt(energy / std::max<size_t>(1, s.size())));
        int crossings = 0;
        int side = 0;
        for (float v : s) {
            const int now = v > threshold ? 1 : v < -threshold ? -1 : 0;
            if (now != 0 && now != side) {
                crossings += side != 0;
                side = now;
            }
        }
        return crossings / 2.0f / (float(s.size()) / 11025.0f);
    }

    // How well the best-matching stretch of the clip's first 1.5 seconds explains
    // what was heard (1: exactly). Compared as differences of neighbouring samples,
    // so the bass that all music shares does not make any two pieces look alike.
    static double matches(const Signal& heard, const std::string& clipPath) {
        SDL_AudioSpec format;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (!SDL_LoadWAV((std::string(TRUCKGAME_ASSET_DIR) + "/" + clipPath).c_str(), &format, &buf, &len)) return -1;
        // The clips are 22050 Hz mono: pairs of samples.
        Signal clip;
        const auto* samples = reinterpret_cast<const int16_t*>(buf);
        for (Uint32 i = 0; i + 1 < len / 2 && clip.size() < 3 * 11025 / 2 + 3300; i += 2)
            clip.push_back((samples[i] + samples[i + 1]) / 2 / 32768.0f);
        SDL_FreeWAV(buf);
        auto diff = [](const Signal& x) {
            Signal d;
            for (size_t i = 1; i < x.size(); ++i) d.push_back(x[i] - x[i - 1]);
            return d;
        };
        const Signal h = diff(heard), c = diff(clip);
        const size_t window = 3300;  // 0.3 s
        if (h.size() < window || c.size() < window) return -1;
        double best = -1;
        for (size_t off = 0; off + window < c.size(); ++off) {
            double sum = 0, e0 = 0, e1 = 0;
            for (size_t i = 0; i < window; ++i) {
                sum += h[i] * c[off + i];
                e0 += h[i] * h[i];
                e1 += c[off + i] * c[off + i];
            }
            best = std::max(best, sum / std::sqrt(std::max(1e-12, e0 * e1)));
        }
        return best;
    }

    std::filesystem::path dir, output;
    eng::World world;
    eng::AudioModule* audio = nullptr;
};

TEST_F(MixerCaptureTest, EngineIsHeardHigherAtHighRevsAndAMuteIsSilence) {
    ASSERT_EQ(audio->device().driverName(), "disk");
    eng::Log::setStderrEnabled(false);  // the truck's level rules complain without a level
    world.addModule<eng::PhysicsModule>();
    auto* input = world.addModule<eng::InputModule>();
    eng::GameObject* ground = world.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<eng::BoxCollider>()->size = {400, 1, 400};
    eng::GameObject* truck = eng::Templates::instantiate(world, "Truck_0");
    ASSERT_TRUE(truck);
    auto* vc = truck->getComponent<eng::VehicleController>();
    for (int i = 0; i < 90; ++i) world.step(1.0f / 60);
    const float idleRpm = vc->engineRpm();
    const float idlePitch = crossingsPerSecond(listen(0.5));

    eng::ScriptedFrame pedal;
    pedal.keys = {eng::Key::Up};
    int steps = 0;
    for (; steps < 1200 && !(vc->engineRpm() > 1900 && vc->speedKmh() > 20); ++steps) {
        input->script().push(pedal);
        world.step(1.0f / 60);
    }
    const float highRpm = vc->engineRpm();
    const Signal high = listen(0.5);
    const float highPitch = crossingsPerSecond(high);
    eng::Log::setStderrEnabled(true);

    EXPECT_LT(idleRpm, 800);
    EXPECT_GT(highRpm, 1900) << "after " << steps << " steps";
    EXPECT_GT(peak(high), 0.05f) << "the engine is heard";
    EXPECT_GT(highPitch, 1.8f * idlePitch) << "crossings a second: idle " << idlePitch << ", high revs " << highPitch;

    eng::AudioListener::setVolume(0);
    EXPECT_LT(peak(listen(0.3)), 1e-4f) << "muted";
    eng::AudioListener::setVolume(1);
    EXPECT_GT(peak(listen(0.3)), 0.05f) << "back on";
}

TEST_F(MixerCaptureTest, TheMusicHeardChangesWithTheScene) {
    eng::SceneManager scenes(world);
    auto load = [&](const std::string& name) {
        const auto file = dir / (name + ".json");
        std::ofstream(file) << kSoundScene;
        scenes.addScene(name, file.string());
        ASSERT_TRUE(scenes.loadNow(name));
        world.step(1.0f / 60);
    };
    load("UI");
    const Signal menu = listen(0.4);
    load("Village1");
    const Signal village = listen(0.4);
    const double menuAsMenu = matches(menu, "sounds/menu_music.wav");
    const double menuAsLevel = matches(menu, "sounds/level_music.wav");
    const double villageAsLevel = matches(village, "sounds/level_music.wav");
    const double villageAsMenu = matches(village, "sounds/menu_music.wav");
    EXPECT_GT(menuAsMenu, 0.95);
    EXPECT_GT(villageAsLevel, 0.95);
    // The two pieces share an instrument, so a stretch of the wrong one can look
    // alike; never as alike as the piece that plays.
    EXPECT_LT(menuAsLevel, menuAsMenu - 0.15);
    EXPECT_LT(villageAsMenu, villageAsLevel - 0.15);
}

TEST(SilentSound, WithoutADeviceTheGameKeepsItsSoundStateAndTiming) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::Time::reset();
    {
        eng::World world;
        eng::Log::Capture log;
        auto* audio = world.addModule<eng::AudioModule>();
        EXPECT_TRUE(audio->device().silent());
        EXPECT_TRUE(log.containsAny("using the silent driver"));
        eng::GameObject* o = world.createObject("Jingle");
        auto* s = o->addComponent<eng::AudioSource>();
        s->setClip("sounds/win_jingle.wav");
        s->play();
        for (int i = 0; i < 60; ++i) world.step(1.0f / 60);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_NEAR(s->time(), 1.0, 0.05);
        for (int i = 0; i < 90; ++i) world.step(1.0f / 60);
        EXPECT_FALSE(s->isPlaying()) << "the 2.2 s jingle ended on the frame clock";
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Time::reset();
}

}  // namespace
