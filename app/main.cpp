// Stormrunner: command line, then the frame loop until the game or the player ends it.

#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "game/flow/LevelContext.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/files/FileSystem.h"
#include "platform/render/FramePacer.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Screen.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) {
    g_interrupted = 1;
}

// Fixed 1/60 s frames, as many as `frames` (until interrupted or quit when negative).
void RunFixed(platform::Engine& engine, int frames) {
    if (frames >= 0) {
        engine.RunFrames(frames);
        return;
    }
    while (!engine.QuitRequested() && g_interrupted == 0) {
        engine.Frame(platform::Engine::HeadlessDeltaTime);
    }
}

// Real-time frames in the window, paced to the target frame rate (60 when none is set), until
// the window is closed, the game quits, the process is interrupted or `frames` have run.
void RunWindowed(platform::Engine& engine, platform::RenderSystem& render, int frames) {
    using Clock = platform::FramePacer::Clock;
    platform::FramePacer pacer(Clock::now());
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        if (engine.QuitRequested() || g_interrupted != 0) {
            return;
        }
        std::this_thread::sleep_until(pacer.NextFrameTime());
        if (!render.GetWindow()->PollEvents()) {
            engine.RequestQuit();
            return;
        }
        engine.Frame(pacer.BeginFrame(Clock::now(), platform::Time::TargetFrameRate()));
        render.Present();
    }
}

std::string JoinedSceneNames() {
    std::string names;
    for (const std::string& name : platform::SceneManager::RegisteredNames()) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

// One line per level file on standard output; 1 when a file was refused.
int CheckLevels() {
    int status = 0;
    for (const game::LevelDirectory::FileReport& report : content::LevelLibrary::Reports()) {
        if (report.context == nullptr) {
            std::printf("%s\n", report.error.c_str());
            status = 1;
            continue;
        }
        const game::LevelContext& level = *report.context;
        std::printf(
            "%s: ok: %zu zombies, %zu wake volumes, %zu drum cans; %.0f units to the goal, "
            "%.0f s at speed %g\n",
            report.fileName.c_str(), level.Zombies().size(), level.WakeVolumes().size(),
            level.DrumCans().size(), level.DistanceToGoal(),
            level.DistanceToGoal() / level.PlayerSpeed(), level.PlayerSpeed());
    }
    if (content::LevelLibrary::Reports().empty()) {
        std::printf("%s: no level files (level1.json, level2.json, ...)\n",
                    content::LevelLibrary::Directory().c_str());
        status = 1;
    }
    return status;
}

// A refused level file is an error of its own; the other levels still load and the game runs.
void ReportRefusedLevels() {
    for (const game::LevelDirectory::FileReport& report : content::LevelLibrary::Reports()) {
        if (report.context == nullptr) {
            platform::Log::Error("{0}", report.error);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Stormrunner: run the path, strike the zombies, reach the goal."};
    app.set_version_flag("--version", std::string("stormrunner ") + STORMRUNNER_VERSION);
    bool headless = false;
    bool verbose = false;
    int frames = -1;
    std::string screenshot;
    std::string startScene = content::BootSceneName;
    std::string dataDirectory;
    std::optional<uint32_t> seed;
    std::vector<int> insets;
    content::RegisterScenes();
    bool checkLevels = false;
    app.add_flag("--check-levels", checkLevels,
                 "Check every level file, print a line per file and exit (status 1 when one is "
                 "refused)");
    // Runs even when the option is not given (then with the default folder), and before the
    // options below are checked, so that --scene knows the level scenes.
    app.add_option_function<std::string>(
           "--levels",
           [](const std::string& directory) {
               std::error_code error;
               if (!directory.empty() && !std::filesystem::is_directory(directory, error)) {
                   throw CLI::ValidationError("--levels", "\"" + directory + "\" is not a folder");
               }
               content::LevelLibrary::Load(directory);
           },
           "Load the level files (level1.json, level2.json, ...) from DIR instead of the game's "
           "assets/levels")
        ->type_name("DIR")
        ->default_str("")
        ->force_callback();
    CLI::Option* headlessFlag =
        app.add_flag("--headless", headless,
                     "Run without a window, sound device or real time (fixed 1/60 s frames)");
    app.add_option("--screenshot", screenshot,
                   "Render offscreen in fixed 1/60 s frames (no display needed) and write the last "
                   "frame before exit to FILE as a PNG")
        ->type_name("FILE")
        ->excludes(headlessFlag);
    app.add_option("--frames", frames, "Stop after this many frames")
        ->check(CLI::Validator(
            [](const std::string& text) {
                int value = 0;
                const bool whole = CLI::detail::lexical_cast(text, value) && value >= 0;
                return whole ? std::string() : "must be a whole number of frames, 0 or more";
            },
            "FRAMES"));
    app.add_option("--scene", startScene, "Start in this scene instead of the boot scene")
        ->type_name("NAME")
        ->check(CLI::Validator(
            [](const std::string& name) {
                return platform::SceneManager::IsRegistered(name)
                           ? std::string()
                           : "no scene is called \"" + name +
                                 "\"; known scenes: " + JoinedSceneNames();
            },
            "NAME"));
    app.add_option("--data-dir", dataDirectory,
                   "Keep the save file and other game data in DIR instead of the user's data "
                   "directory")
        ->type_name("DIR")
        ->check(CLI::Validator(
            [](const std::string& path) {
                std::error_code error;
                const bool usable = !std::filesystem::exists(path, error) ||
                                    std::filesystem::is_directory(path, error);
                return usable ? std::string() : "\"" + path + "\" exists and is not a directory";
            },
            "DIR"));
    app.add_option("--seed", seed, "Seed of every random draw, to reproduce a run exactly")
        ->type_name("N");
    app.add_option("--safe-area-insets", insets,
                   "Pretend the screen has a notch or bars: pixels left out of the safe area at "
                   "the left, right, top and bottom edges, as L,R,T,B")
        ->type_name("L,R,T,B")
        ->delimiter(',')
        ->expected(4)
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--verbose", verbose,
                 "Also print the engine's own lines (audio backend, scene loads, SDK calls)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version exit 0; every bad option or value is a usage error, status 2.
        const int status = app.exit(error);
        return status == 0 ? 0 : 2;
    }

    if (checkLevels) {
        return CheckLevels();
    }
    ReportRefusedLevels();

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    if (verbose) {
        platform::Log::SetMinimumLevel(platform::LogLevel::Debug);
    }
    if (!dataDirectory.empty()) {
        platform::FileSystem::SetDataDirectoryOverride(dataDirectory);
    }
    if (!seed) {
        seed = std::random_device{}();
        platform::Log::Info("Random seed: {0} (repeat this run with --seed {0})", *seed);
    }
    const bool offscreen = !screenshot.empty();
    // Only the windowed game uses the machine's sound and rumble devices: headless runs and
    // screenshots stay reproducible and silent.
    const bool devices = !headless && !offscreen;
    platform::AudioSystem::SetDeviceRequested(devices);
    platform::Haptics::SetDeviceRequested(devices);

    platform::Engine engine({.seed = *seed});
    engine.GetModule<platform::AudioSystem>();  // chooses (and names) its backend now
    platform::RenderSystem& render = engine.GetModule<platform::RenderSystem>();
    if (!insets.empty()) {
        platform::Screen::SetSafeAreaInsets(insets[0], insets[1], insets[2], insets[3]);
    }
    if (offscreen || !headless) {
        std::string error;
        const bool ready =
            offscreen ? render.UseOffscreen(platform::RenderSystem::DefaultScreenWidth,
                                            platform::RenderSystem::DefaultScreenHeight, error)
                      : render.UseWindow({}, error);
        if (!ready) {
            std::fprintf(stderr, "stormrunner: %s: %s\n",
                         offscreen ? "cannot render offscreen" : "cannot open the window",
                         error.c_str());
            return 1;
        }
    }
    platform::SceneManager::LoadScene(startScene);

    if (headless || offscreen) {
        RunFixed(engine, frames);
        if (offscreen && !render.WriteScreenshot(screenshot)) {
            return 1;
        }
        return 0;
    }
    RunWindowed(engine, render, frames);
    return 0;
}
