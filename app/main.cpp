// Stormrunner: command line, then the frame loop until the game or the player ends it.

#include <fmt/format.h>
#include <signal.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "diagnostics/DebugConsole.h"
#include "game/flow/LevelContext.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/AppLifecycleEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/files/FileSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/render/DisplayLoop.h"
#include "platform/render/FramePacer.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Screen.h"
#include "shell/LevelLibrary.h"
#include "tools/Autopilot.h"
#include "tools/Replay.h"
#include "tools/ReplayReader.h"
#include "tools/ReplaySession.h"
#include "tools/StateDigest.h"

namespace {

// The signal that asked the run to end (SIGINT for Ctrl-C, SIGTERM), 0 while none has.
volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int number) {
    g_stopSignal = number;
}

// Checked between frames, so a Ctrl-C or SIGTERM ends every kind of run within one frame and
// never in the middle of one: a save the frame made is complete (and saves replace the file as
// a whole in any case). The game hears it as the Quit notice.
bool KeepRunning(platform::Engine& engine) {
    if (g_stopSignal != 0) {
        engine.NotifyLifecycle(platform::AppLifecycleEvent::Quit);
    }
    return !engine.QuitRequested();
}

// Fixed 1/60 s frames, as many as `frames` (until stopped or quit when negative).
void RunFixed(platform::Engine& engine, platform::RenderSystem& render, int frames) {
    for (int frame = 0; (frames < 0 || frame < frames) && KeepRunning(engine); ++frame) {
        engine.Frame(platform::Engine::HeadlessDeltaTime);
        render.Present();
    }
}

// Real-time frames in the window, paced to the target frame rate (60 when none is set), until
// the window is closed, the game quits, the process is stopped or `frames` have run. The
// window's events are taken in each frame's input phase. In the background the game stands
// still, so a few frames a second are enough to hear that it is back. With `fixedStep` (a
// replay) every frame still lasts 1/60 s of game time, however long it took.
void RunWindowed(platform::Engine& engine, platform::RenderSystem& render, int frames,
                 bool fixedStep) {
    constexpr int BackgroundFrameRate = 10;
    using Clock = platform::FramePacer::Clock;
    platform::FramePacer pacer(Clock::now());
    int frame = 0;
    platform::DisplayLoop::Run(pacer, [&] {
        if ((frames >= 0 && frame >= frames) || !KeepRunning(engine)) {
            return false;
        }
        const int rate =
            engine.InBackground() ? BackgroundFrameRate : platform::Time::TargetFrameRate();
        const float delta = pacer.BeginFrame(Clock::now(), rate);
        engine.Frame(fixedStep ? platform::Engine::HeadlessDeltaTime : delta);
        render.Present();
        ++frame;
        return true;
    });
}

// Every option's value: an empty one ('') is a mistake, never a request for a default.
CLI::Validator NotEmpty() {
    return CLI::Validator(
        [](const std::string& text) { return text.empty() ? "must not be empty" : ""; }, "");
}

// Creates the data directory when missing and proves that files can be made in it; the reason it
// cannot serve, or an empty text.
std::string PrepareDataDirectory(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        return "cannot create \"" + path + "\": " + error.message();
    }
    const std::filesystem::path probe = std::filesystem::path(path) / ".stormrunner-write-test";
    if (FILE* file = std::fopen(probe.c_str(), "wb")) {
        std::fclose(file);
        std::filesystem::remove(probe, error);
        return {};
    }
    return "cannot write in \"" + path + "\": " + std::strerror(errno);
}

// Whether a screenshot can be written to `path`, asked before any frame runs; the reason it
// cannot, or an empty text. An existing file is opened without being changed.
std::string CheckWritableFile(const std::string& path) {
    std::error_code error;
    const bool existed = std::filesystem::exists(path, error);
    FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        return "cannot write \"" + path + "\": " + std::strerror(errno);
    }
    std::fclose(file);
    if (!existed) {
        std::filesystem::remove(path, error);
    }
    return {};
}

// The command line's own usage errors found after parsing: said like CLI11's, status 2.
int UsageError(const std::string& option, const std::string& message) {
    std::fprintf(stderr, "%s: %s\nRun with --help for more information.\n", option.c_str(),
                 message.c_str());
    return 2;
}

std::string JoinedSceneNames() {
    std::string names;
    for (const std::string& name : platform::SceneManager::RegisteredNames()) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

// One line per level file on standard output; 1 when a file was refused.
int CheckLevels(const shell::LevelLibrary& levels) {
    int status = 0;
    for (const game::LevelDirectory::FileReport& report : levels.Reports()) {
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
    if (levels.Reports().empty()) {
        std::printf("%s: no level files (level1.json, level2.json, ...)\n",
                    levels.Directory().c_str());
        status = 1;
    }
    return status;
}

// A refused level file is an error of its own; the other levels still load and the game runs.
void ReportRefusedLevels(const shell::LevelLibrary& levels) {
    for (const game::LevelDirectory::FileReport& report : levels.Reports()) {
        if (report.context == nullptr) {
            platform::Log::Error("{0}", report.error);
        }
    }
}

// The level files of this run by name and content hash, as a replay's header keeps them.
std::vector<tools::Replay::Level> LevelHashes(const shell::LevelLibrary& library) {
    std::vector<tools::Replay::Level> levels;
    for (const game::LevelDirectory::FileReport& report : library.Reports()) {
        std::ifstream in(std::filesystem::path(library.Directory()) / report.fileName,
                         std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        levels.push_back({.fileName = report.fileName, .hash = tools::Replay::HashBytes(bytes)});
    }
    return levels;
}

// Why `replay` would not play this build's game the way it was recorded, or an empty text.
std::string ReplayMismatch(const tools::Replay& replay, const shell::LevelLibrary& library) {
    if (replay.gameVersion != STORMRUNNER_VERSION) {
        return fmt::format("was recorded by version {0}, this is {1}", replay.gameVersion,
                           STORMRUNNER_VERSION);
    }
    const std::vector<tools::Replay::Level> levels = LevelHashes(library);
    for (const tools::Replay::Level& recorded : replay.levels) {
        const auto here = std::find_if(levels.begin(), levels.end(), [&](const auto& level) {
            return level.fileName == recorded.fileName;
        });
        if (here == levels.end() || here->hash != recorded.hash) {
            return "was recorded with another " + recorded.fileName;
        }
    }
    if (levels.size() != replay.levels.size()) {
        return fmt::format("was recorded with {0} level files, this game has {1}",
                           replay.levels.size(), levels.size());
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Stormrunner: run the path, strike the zombies, reach the goal."};
    app.set_version_flag("--version", std::string("stormrunner ") + STORMRUNNER_VERSION);
    bool headless = false;
    bool verbose = false;
    bool debugConsole = false;
    int frames = -1;
    std::string screenshot;
    std::string startScene = content::BootSceneName;
    std::string dataDirectory;
    std::optional<uint32_t> seed;
    std::vector<int> insets;
    // The level files of this run, read with --levels (and their scenes registered then).
    shell::LevelLibrary levels;
    bool checkLevels = false;
    app.add_flag("--check-levels", checkLevels,
                 "Check every level file, print a line per file and exit (status 1 when one is "
                 "refused)");
    // Runs even when the option is not given (then with the default folder), and before the
    // options below are checked, so that --scene knows the level scenes.
    app.add_option_function<std::string>(
           "--levels",
           [&levels](const std::string& directory) {
               std::error_code error;
               if (!directory.empty() && !std::filesystem::is_directory(directory, error)) {
                   throw CLI::ValidationError("--levels", "\"" + directory + "\" is not a folder");
               }
               levels = shell::LevelLibrary::Load(directory);
               content::RegisterScenes(levels);
           },
           "Load the level files (level1.json, level2.json, ...) from DIR instead of the game's "
           "assets/levels")
        ->type_name("DIR")
        ->default_str("")
        ->force_callback();
    bool autoplay = false;
    bool autoplayIdle = false;
    bool autoplaySwitches = false;
    std::optional<int32_t> untilClears;
    std::optional<int32_t> untilDeaths;
    app.add_flag("--autoplay", autoplay,
                 "Let the autopilot play: it taps, aims and strikes through the same touch input "
                 "as a finger, and presses the panels' buttons");
    app.add_flag("--autoplay-idle", autoplayIdle,
                 "Let the autopilot tap to start and press the panels' buttons, but never strike");
    app.add_flag("--autoplay-switches", autoplaySwitches,
                 "With the autopilot: before each level's first tap, open the settings panel, flip "
                 "one of its switches (a different one each level) and close it");
    app.add_option("--until-clears", untilClears,
                   "With the autopilot: quit once K levels are cleared and their rewards saved "
                   "(status 1 if --frames runs out first)")
        ->type_name("K")
        ->check(CLI::PositiveNumber);
    app.add_option("--until-deaths", untilDeaths,
                   "With the autopilot: quit once the player has died K times and the level has "
                   "been loaded again (status 1 if --frames runs out first)")
        ->type_name("K")
        ->check(CLI::PositiveNumber);
    CLI::Option* headlessFlag =
        app.add_flag("--headless", headless,
                     "Run without a window, sound device or real time (fixed 1/60 s frames)");
    app.add_option("--screenshot", screenshot,
                   "Render offscreen in fixed 1/60 s frames (no display needed) and write the last "
                   "frame before exit to FILE as a PNG")
        ->type_name("FILE")
        ->check(NotEmpty())
        ->excludes(headlessFlag);
    app.add_option("--frames", frames, "Stop after this many frames")
        ->check(NotEmpty())
        ->check(CLI::Validator(
            [](const std::string& text) {
                int value = 0;
                const bool whole = CLI::detail::lexical_cast(text, value) && value >= 0;
                return whole ? std::string() : "must be a whole number of frames, 0 or more";
            },
            "FRAMES"));
    app.add_option("--scene", startScene, "Start in this scene instead of the boot scene")
        ->type_name("NAME")
        ->check(NotEmpty())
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
        ->check(NotEmpty())
        ->check(CLI::Validator(
            [](const std::string& path) {
                std::error_code error;
                const bool usable = !std::filesystem::exists(path, error) ||
                                    std::filesystem::is_directory(path, error);
                return usable ? std::string() : "\"" + path + "\" exists and is not a directory";
            },
            "DIR"));
    app.add_option("--seed", seed, "Seed of every random draw, to reproduce a run exactly")
        ->type_name("N")
        ->check(NotEmpty());
    app.add_option("--safe-area-insets", insets,
                   "Pretend the screen has a notch or bars: pixels left out of the safe area at "
                   "the left, right, top and bottom edges, as L,R,T,B")
        ->type_name("L,R,T,B")
        ->delimiter(',')
        ->expected(4)
        ->check(NotEmpty())
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--verbose", verbose,
                 "Also print the engine's own lines (audio backend, scene loads, SDK calls)");
    app.add_flag("--debug-console", debugConsole,
                 "Keep the development overlay: F1 or the middle mouse button shows the log, FPS, "
                 "memory and timings");
    std::string recordPath;
    std::string replayPath;
    bool replayAnyway = false;
    int digestEvery = 0;
    CLI::Option* recordOption =
        app.add_option("--record", recordPath,
                       "Record the run (its seed, version, level files and every input) to FILE")
            ->type_name("FILE")
            ->check(NotEmpty());
    CLI::Option* replayOption =
        app.add_option("--replay", replayPath,
                       "Play a recorded run back in fixed 1/60 s frames, ignoring live input, and "
                       "exit where the recording ended")
            ->type_name("FILE")
            ->check(NotEmpty())
            ->excludes(recordOption)
            ->excludes("--autoplay")
            ->excludes("--autoplay-idle")
            ->excludes("--autoplay-switches")
            ->excludes("--seed")
            ->excludes("--scene");
    app.add_flag("--replay-anyway", replayAnyway,
                 "Play a replay recorded by another version or with other level files")
        ->needs(replayOption);
    app.add_option("--digest-every", digestEvery,
                   "Print the game state's digest (\"digest FRAME HEX\") every N frames, from "
                   "the first")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version exit 0; every bad option or value is a usage error, status 2.
        const int status = app.exit(error);
        return status == 0 ? 0 : 2;
    }

    if (!dataDirectory.empty()) {
        if (const std::string problem = PrepareDataDirectory(dataDirectory); !problem.empty()) {
            return UsageError("--data-dir", problem);
        }
    }
    if (!screenshot.empty()) {
        if (const std::string problem = CheckWritableFile(screenshot); !problem.empty()) {
            return UsageError("--screenshot", problem);
        }
    }
    // The window and the offscreen image start at the default size; insets must leave some of it.
    if (!insets.empty() && (insets[0] + insets[1] >= platform::RenderSystem::DefaultScreenWidth ||
                            insets[2] + insets[3] >= platform::RenderSystem::DefaultScreenHeight)) {
        return UsageError(
            "--safe-area-insets",
            fmt::format("{0},{1},{2},{3} leave no safe area on the {4} x {5} screen", insets[0],
                        insets[1], insets[2], insets[3], platform::RenderSystem::DefaultScreenWidth,
                        platform::RenderSystem::DefaultScreenHeight));
    }

    if (checkLevels) {
        return CheckLevels(levels);
    }
    std::optional<tools::Replay> replay;
    if (!replayPath.empty()) {
        std::string error;
        replay = tools::ReplayReader::ReadFile(replayPath, error);
        if (!replay) {
            std::fprintf(stderr, "stormrunner: cannot play \"%s\": %s\n", replayPath.c_str(),
                         error.c_str());
            return 2;
        }
        if (const std::string mismatch = ReplayMismatch(*replay, levels);
            !mismatch.empty() && !replayAnyway) {
            std::fprintf(stderr, "stormrunner: \"%s\" %s (--replay-anyway plays it all the same)\n",
                         replayPath.c_str(), mismatch.c_str());
            return 2;
        }
        if (!platform::SceneManager::IsRegistered(replay->startScene)) {
            std::fprintf(stderr, "stormrunner: \"%s\" starts in an unknown scene \"%s\"\n",
                         replayPath.c_str(), replay->startScene.c_str());
            return 2;
        }
        seed = replay->seed;
        startScene = replay->startScene;
        const int64_t length = replay->frameCount;
        frames = frames < 0 ? static_cast<int>(std::min<int64_t>(length, INT32_MAX))
                            : static_cast<int>(std::min<int64_t>(frames, length));
    }
    ReportRefusedLevels(levels);
    if ((untilClears || untilDeaths || autoplaySwitches) && !autoplay && !autoplayIdle) {
        return UsageError(untilClears   ? "--until-clears"
                          : untilDeaths ? "--until-deaths"
                                        : "--autoplay-switches",
                          "needs --autoplay or --autoplay-idle");
    }

    // One-shot: a second Ctrl-C or SIGTERM ends even a run that no longer reaches the end of
    // its frame.
    struct sigaction stop {};
    stop.sa_handler = OnStopSignal;
    stop.sa_flags = static_cast<int>(SA_RESETHAND);
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);

    diagnostics::DebugConsole::SetDevelopmentForm(debugConsole);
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
    tools::ReplaySession session;
    if (replay) {
        session.Play(engine.GetModule<platform::InputSystem>(), std::move(*replay));
    } else if (!recordPath.empty()) {
        tools::Replay start;
        start.seed = *seed;
        start.gameVersion = STORMRUNNER_VERSION;
        start.startScene = startScene;
        start.levels = LevelHashes(levels);
        std::string error;
        if (!session.Record(engine.GetModule<platform::InputSystem>(), recordPath, start, error)) {
            return UsageError("--record", error);
        }
    }
    if (digestEvery > 0) {
        engine.AddPhaseStep(platform::FramePhase::Render, [digestEvery,
                                                           frame = int64_t{0}]() mutable {
            if (frame % digestEvery == 0) {
                std::printf("digest %lld %016llx\n", static_cast<long long>(frame),
                            static_cast<unsigned long long>(tools::StateDigest::OfCurrentGame()));
                std::fflush(stdout);  // whole lines, however the log's lines come between
            }
            ++frame;
        });
    }
    platform::SceneManager::LoadScene(startScene);
    const platform::Ref<tools::Autopilot> pilot(
        autoplay || autoplayIdle ? tools::Autopilot::Create({.strike = !autoplayIdle,
                                                             .flipSwitches = autoplaySwitches,
                                                             .untilClears = untilClears,
                                                             .untilDeaths = untilDeaths})
                                 : nullptr);

    if (headless || offscreen) {
        RunFixed(engine, render, frames);
    } else {
        // The input system is the window's event pump: without it the window would never close.
        engine.GetModule<platform::InputSystem>();
        RunWindowed(engine, render, frames, replay.has_value());
    }
    if (!recordPath.empty()) {
        session.FinishRecording();
    }
    if (g_stopSignal != 0) {
        return 128 + g_stopSignal;  // the shell's status for a run ended by that signal
    }
    if (offscreen && !render.WriteScreenshot(screenshot)) {
        return 1;
    }
    if (pilot && (untilClears || untilDeaths) && !pilot->Finished()) {
        std::fprintf(stderr, "stormrunner: the autopilot stopped with %d clears and %d deaths\n",
                     pilot->Clears(), pilot->Deaths());
        return 1;
    }
    return 0;
}
