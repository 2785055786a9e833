#include "app/GameRun.h"

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>

#include "app/Options.h"
#include "app/ReplayCompatibility.h"
#include "app/SaveFailureNotice.h"
#include "app/StopSignal.h"
#include "content/Scenes.h"
#include "diagnostics/DebugConsole.h"
#include "persistence/SaveDataManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/AppLifecycleEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/files/DirectoryLock.h"
#include "platform/files/FileSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/render/DisplayLoop.h"
#include "platform/render/FramePacer.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Screen.h"
#include "tools/Autopilot.h"
#include "tools/ReplaySession.h"
#include "tools/StateDigest.h"

namespace app {

namespace {

// What a run sets for the whole process besides the signal handlers, put back when it ends, so
// that the process can run the game again (tests do). The data directory stays: what has read it
// may keep it.
class ProcessSettings {
public:
    ProcessSettings(const Options& options, bool devices)
        : _logLevel(platform::Log::MinimumLevel()),
          _debugConsole(diagnostics::DebugConsole::DevelopmentForm()),
          _audioDevice(platform::AudioSystem::DeviceRequested()),
          _hapticsDevice(platform::Haptics::DeviceRequested()) {
        diagnostics::DebugConsole::SetDevelopmentForm(options.debugConsole);
        if (options.verbose) {
            platform::Log::SetMinimumLevel(platform::LogLevel::Debug);
        }
        if (!options.dataDirectory.empty()) {
            platform::FileSystem::SetDataDirectoryOverride(options.dataDirectory);
        }
        platform::AudioSystem::SetDeviceRequested(devices);
        platform::Haptics::SetDeviceRequested(devices);
    }
    ~ProcessSettings() {
        platform::Haptics::SetDeviceRequested(_hapticsDevice);
        platform::AudioSystem::SetDeviceRequested(_audioDevice);
        platform::Log::SetMinimumLevel(_logLevel);
        diagnostics::DebugConsole::SetDevelopmentForm(_debugConsole);
    }
    ProcessSettings(const ProcessSettings&) = delete;
    ProcessSettings& operator=(const ProcessSettings&) = delete;

private:
    platform::LogLevel _logLevel;
    bool _debugConsole;
    bool _audioDevice;
    bool _hapticsDevice;
};

// Checked between frames, so a Ctrl-C or SIGTERM ends every kind of run within one frame and
// never in the middle of one: a save the frame made is complete (and saves replace the file as
// a whole in any case). The game hears it as the Quit notice.
bool KeepRunning(platform::Engine& engine) {
    if (StopSignal::Number() != 0) {
        engine.NotifyLifecycle(platform::AppLifecycleEvent::Quit);
    }
    return !engine.QuitRequested();
}

// Fixed 1/60 s frames, as many as `frames` (until stopped or quit when negative).
void RunFixedStep(platform::Engine& engine, platform::RenderSystem& render, int frames) {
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
    // The frame holds what it needs by value or on the heap: in the browser it runs after this
    // call's stack is gone (see DisplayLoop).
    const auto pacer = std::make_shared<platform::FramePacer>(Clock::now());
    platform::DisplayLoop::Run(*pacer, [engine = &engine, render = &render, pacer, frames,
                                        fixedStep, frame = 0]() mutable {
        if ((frames >= 0 && frame >= frames) || !KeepRunning(*engine)) {
            return false;
        }
        const int rate =
            engine->InBackground() ? BackgroundFrameRate : platform::Time::TargetFrameRate();
        const float delta = pacer->BeginFrame(Clock::now(), rate);
        engine->Frame(fixedStep ? platform::Engine::HeadlessDeltaTime : delta);
        render->Present();
        ++frame;
        return true;
    });
}

// A "digest FRAME HEX" line on `out` every `every` frames from the first, written as the frame
// is drawn.
void AddDigestLines(platform::Engine& engine, int every, std::ostream& out) {
    engine.AddPhaseStep(platform::FramePhase::Render, [every, out = &out,
                                                       frame = int64_t{0}]() mutable {
        if (frame % every == 0) {
            // Flushed: whole lines, however the log's lines come between.
            *out << fmt::format("digest {0} {1:016x}\n", frame, tools::StateDigest::OfCurrentGame())
                 << std::flush;
        }
        ++frame;
    });
}

}  // namespace

int RunGame(const Options& options, std::optional<tools::Replay> replay, std::ostream& out,
            std::ostream& err) {
    const StopSignal stop;
    const bool offscreen = !options.screenshot.empty();
    // Only the windowed game uses the machine's sound and rumble devices: headless runs and
    // screenshots stay reproducible and silent.
    const ProcessSettings settings(options, !options.headless && !offscreen);
    // One game at a time on a data directory: two would write the same temporary file and each
    // replace the other's progress. Held until the engine, and every save it makes, is gone.
    std::optional<platform::DirectoryLock> lock;
    if (const std::optional<std::string> directory =
            platform::FileSystem::InternalFilesDirectory()) {
        lock.emplace(*directory);
        if (lock->State() == platform::DirectoryLock::EState::InUse) {
            err << "stormrunner: the data directory \"" << *directory
                << "\" is in use by another game (wait for it to end, or choose another "
                   "directory with --data-dir)\n";
            return 2;
        }
        if (lock->State() == platform::DirectoryLock::EState::Failed) {
            platform::Log::Warning(
                "cannot lock the data directory \"{0}\" ({1}): another game "
                "started on it could overwrite this one's saves",
                *directory, lock->Reason());
        }
    }
    uint32_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else {
        seed = std::random_device{}();
        platform::Log::Info("Random seed: {0} (repeat this run with --seed {0})", seed);
    }
    content::RegisterScenes(options.levels);

    // What the frames use lives on the heap: in the browser they run after this call has
    // unwound (see DisplayLoop), and there it stays for the page's life.
    const auto notice = std::make_unique<SaveFailureNotice>();  // outlives the engine
    const auto engineOwner =
        std::make_unique<platform::Engine>(platform::EngineSettings{.seed = seed});
    platform::Engine& engine = *engineOwner;
    engine.GetModule<platform::AudioSystem>();  // chooses (and names) its backend now
    platform::RenderSystem& render = engine.GetModule<platform::RenderSystem>();
    const std::vector<int>& insets = options.safeAreaInsets;
    if (!insets.empty()) {
        platform::Screen::SetSafeAreaInsets(insets[0], insets[1], insets[2], insets[3]);
    }
    if (offscreen || !options.headless) {
        std::string error;
        const bool ready =
            offscreen ? render.UseOffscreen(platform::RenderSystem::DefaultScreenWidth,
                                            platform::RenderSystem::DefaultScreenHeight, error)
                      : render.UseWindow({}, error);
        if (!ready) {
            err << "stormrunner: "
                << (offscreen ? "cannot render offscreen" : "cannot open the window") << ": "
                << error << '\n';
            return 1;
        }
    }
    const bool replaying = replay.has_value();
    const auto sessionOwner = std::make_unique<tools::ReplaySession>();
    tools::ReplaySession& session = *sessionOwner;
    if (replay) {
        session.Play(engine.GetModule<platform::InputSystem>(), std::move(*replay));
    } else if (!options.recordPath.empty()) {
        tools::Replay start;
        start.seed = seed;
        start.gameVersion = STORMRUNNER_VERSION;
        start.startScene = options.startScene;
        start.levels = LevelHashes(options.levels);
        std::string error;
        if (!session.Record(engine.GetModule<platform::InputSystem>(), options.recordPath, start,
                            error)) {
            return UsageError(err, "--record", error);
        }
    }
    if (options.digestEvery > 0) {
        AddDigestLines(engine, options.digestEvery, out);
    }
    engine.AddPhaseStep(platform::FramePhase::Render,
                        [notice = notice.get()] { notice->Update(); });
    platform::SceneManager::LoadScene(options.startScene);
    const bool piloted = options.autoplay || options.autoplayIdle;
    const platform::Ref<tools::Autopilot> pilot(
        piloted ? tools::Autopilot::Create({.strike = !options.autoplayIdle,
                                            .flipSwitches = options.autoplaySwitches,
                                            .untilClears = options.untilClears,
                                            .untilDeaths = options.untilDeaths})
                : nullptr);

    if (options.headless || offscreen) {
        RunFixedStep(engine, render, options.frames);
    } else {
        // The input system is the window's event pump: without it the window would never close.
        engine.GetModule<platform::InputSystem>();
        RunWindowed(engine, render, options.frames, replaying);
    }
    const bool recorded = options.recordPath.empty() || session.FinishRecording();
    if (StopSignal::Number() != 0) {
        return 128 + StopSignal::Number();  // the shell's status for a run ended by that signal
    }
    int status = 0;
    if (!recorded) {
        err << "stormrunner: the recording \"" << options.recordPath
            << "\" could not be written to the end (it plays back the frames before the failure)\n";
        status = 1;
    }
    if (offscreen && !render.WriteScreenshot(options.screenshot)) {
        status = 1;  // the renderer has said why
    }
    if (persistence::SaveDataManager::LastSaveFailed()) {
        err << "stormrunner: the last save failed: the save file holds older progress than this "
               "run made\n";
        status = 1;
    }
    if (pilot && (options.untilClears || options.untilDeaths) && !pilot->Finished()) {
        err << "stormrunner: the autopilot stopped with " << pilot->Clears() << " clears and "
            << pilot->Deaths() << " deaths\n";
        status = 1;
    }
    return status;
}

}  // namespace app
