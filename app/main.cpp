// Stormrunner: command line, then the frame loop until the game or the player ends it.

#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) {
    g_interrupted = 1;
}

// Real-time loop: frames paced to the target frame rate (60 when none is set).
void RunRealTime(platform::Engine& engine) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!engine.QuitRequested() && g_interrupted == 0) {
        const int rate =
            platform::Time::TargetFrameRate() > 0 ? platform::Time::TargetFrameRate() : 60;
        const auto frameLength = std::chrono::duration<double>(1.0 / rate);
        std::this_thread::sleep_until(last +
                                      std::chrono::duration_cast<Clock::duration>(frameLength));
        const auto now = Clock::now();
        engine.Frame(std::chrono::duration<float>(now - last).count());
        last = now;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Stormrunner: run the path, strike the zombies, reach the goal."};
    app.set_version_flag("--version", std::string("stormrunner ") + STORMRUNNER_VERSION);
    bool headless = false;
    int frames = -1;
    app.add_flag("--headless", headless,
                 "Run without a window, sound device or real time (fixed 1/60 s frames)");
    app.add_option("--frames", frames, "Stop after this many frames")
        ->check(CLI::Validator(
            [](const std::string& text) {
                int value = 0;
                const bool whole = CLI::detail::lexical_cast(text, value) && value >= 0;
                return whole ? std::string() : "must be a whole number of frames, 0 or more";
            },
            "FRAMES"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version exit 0; every bad option or value is a usage error, status 2.
        const int status = app.exit(error);
        return status == 0 ? 0 : 2;
    }

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    content::RegisterScenes();
    platform::Engine engine;
    platform::SceneManager::LoadScene(content::BootSceneName);

    if (headless) {
        if (frames < 0) {
            // Without a frame budget a headless run goes on until interrupted.
            while (!engine.QuitRequested() && g_interrupted == 0) {
                engine.Frame(platform::Engine::HeadlessDeltaTime);
            }
        } else {
            engine.RunFrames(frames);
        }
        return 0;
    }
    if (frames >= 0) {
        for (int i = 0; i < frames && !engine.QuitRequested() && g_interrupted == 0; ++i) {
            engine.Frame(platform::Engine::HeadlessDeltaTime);
        }
        return 0;
    }
    RunRealTime(engine);
    return 0;
}
