// The shipped levels as the game plays them: the autopilot taps, aims and strikes through the
// touch input, and every figure is taken over its play.
//
//   BM_LevelFrame/N        the whole headless frame of level N during main play (logic,
//                          physics, animation, culling, UI): the median CPU time over a minute
//                          of play, and that median as a share of the 16.7 ms of a 60 fps frame
//   BM_LevelAllocations/N  heap allocations per frame of main play after its first second
//   BM_LevelMemory/N       the most live heap seen at the end of a frame, and the resident set
//   BM_LevelRender/N/Z     level N drawn offscreen with Z more zombies beside its own: draw
//                          calls and CPU time of the whole process per frame (the software GL
//                          rasteriser runs on threads of its own)
//
// A minute of play is longer than a level: when the autopilot has cleared it and the next level
// loads, the same level is loaded again from the save, as a retry does.

#include <malloc.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "content/Scenes.h"
#include "content/stage/CharacterPrefabs.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSceneLoader.h"
#include "persistence/SaveDataManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/files/FileSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "shell/LevelLibrary.h"
#include "support/AllocationCounter.h"
#include "tools/Autopilot.h"

namespace {

constexpr int MinuteOfFrames = 60 * 60;
constexpr int WarmUpFrames = 60;  // the first second of main play fills pools and caches
constexpr double BudgetMilliseconds = 1000.0 / 60.0;

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double LiveHeapMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// A /proc/self/status figure in megabytes ("VmRSS", "VmHWM").
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
        }
    }
    return 0.0;
}

// The program's own data directory, removed at exit. It is named once: the file system keeps
// the directory it was first given.
class DataDirectory {
public:
    DataDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stormrunner-bench-XXXXXX").string();
        _path = mkdtemp(pattern.data());
        platform::FileSystem::SetDataDirectoryOverride(_path);
    }
    ~DataDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

private:
    std::string _path;
};

// Writes a fresh save that starts at `level`.
void SaveStartingAt(int level) {
    static DataDirectory directory;
    platform::Engine engine;
    platform::GameObject::Create("Save")->AddComponent<persistence::SaveDataManager>();
    persistence::SaveDataManager::Initialize();
    persistence::SaveDataManager::DeleteSaveData();
    persistence::SaveDataManager::SaveData()->StageLevel = level;
    persistence::SaveDataManager::Save();
}

// The game's scenes with the shipped levels, quiet but for warnings and errors.
void RegisterGame() {
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    platform::AudioSystem::SetDeviceRequested(false);
    content::RegisterScenes(shell::LevelLibrary::Load(""));
}

bool InMainPlay() {
    const auto* manager = platform::FindFirstObjectByType<game::GameManager>();
    return manager != nullptr && manager->LastAcceptedEventID() == game::GameManager::EState::Main;
}

struct Play {
    std::vector<double> frameMilliseconds;  // main play after the warm-up, in order
    std::size_t allocations = 0;            // over those frames
    std::size_t allocatingFrames = 0;       // of those frames, the ones that allocated
    double peakLiveHeapMegabytes = 0.0;
    double residentMegabytes = 0.0;
    double peakResidentMegabytes = 0.0;
};

// A minute of main play of `level` by the autopilot, headless. Gives up after ten minutes of
// frames, so a level the autopilot cannot get into main play ends the benchmark.
Play PlayLevel(int level) {
    RegisterGame();
    SaveStartingAt(level);
    platform::Engine engine({.seed = 7});
    const std::string scene = fmt::format("InGameLevel{0}", level);
    platform::SceneManager::LoadScene(content::BootSceneName);
    tools::Autopilot::Create({});
    Play play;
    play.frameMilliseconds.reserve(MinuteOfFrames);
    int mainFrames = 0;
    for (int frame = 0; frame < 10 * MinuteOfFrames && mainFrames < MinuteOfFrames; ++frame) {
        const bool counted = InMainPlay() && mainFrames >= WarmUpFrames;
        const std::size_t allocationsBefore = bench_support::AllocationCount();
        const double before = ThreadCpuMilliseconds();
        engine.Frame(platform::Engine::HeadlessDeltaTime);
        const double after = ThreadCpuMilliseconds();
        const std::size_t allocationsAfter = bench_support::AllocationCount();
        if (InMainPlay()) {
            ++mainFrames;
            if (counted) {
                play.frameMilliseconds.push_back(after - before);
                play.allocations += allocationsAfter - allocationsBefore;
                play.allocatingFrames += allocationsAfter != allocationsBefore ? 1 : 0;
            }
        }
        play.peakLiveHeapMegabytes = std::max(play.peakLiveHeapMegabytes, LiveHeapMegabytes());
        const std::string& shown = platform::SceneManager::GetActiveScene().Name();
        if (shown != scene && shown.rfind("InGameLevel", 0) == 0 &&
            persistence::SaveDataManager::SaveData() != nullptr) {
            // Cleared and moved on: play the same level again.
            persistence::SaveDataManager::SaveData()->StageLevel = level;
            game::LevelSceneLoader::LoadSavedLevel();
        }
    }
    play.residentMegabytes = StatusMegabytes("VmRSS");
    play.peakResidentMegabytes = StatusMegabytes("VmHWM");
    return play;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void BM_LevelFrame(benchmark::State& state) {
    Play play;
    for (auto _ : state) {
        play = PlayLevel(static_cast<int>(state.range(0)));
    }
    const double median = Median(play.frameMilliseconds);
    state.counters["frames"] = static_cast<double>(play.frameMilliseconds.size());
    state.counters["median_ms"] = median;
    state.counters["budget_ratio"] = median / BudgetMilliseconds;
}
BENCHMARK(BM_LevelFrame)->DenseRange(1, 6)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LevelAllocations(benchmark::State& state) {
    Play play;
    for (auto _ : state) {
        play = PlayLevel(static_cast<int>(state.range(0)));
    }
    const auto frames =
        static_cast<double>(std::max<std::size_t>(1, play.frameMilliseconds.size()));
    state.counters["allocs_per_frame"] = static_cast<double>(play.allocations) / frames;
    state.counters["allocating_frames"] = static_cast<double>(play.allocatingFrames) / frames;
}
BENCHMARK(BM_LevelAllocations)->DenseRange(1, 6)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LevelMemory(benchmark::State& state) {
    Play play;
    for (auto _ : state) {
        play = PlayLevel(static_cast<int>(state.range(0)));
    }
    state.counters["peak_live_heap_MB"] = play.peakLiveHeapMegabytes;
    state.counters["resident_MB"] = play.residentMegabytes;
    state.counters["peak_resident_MB"] = play.peakResidentMegabytes;
}
BENCHMARK(BM_LevelMemory)->DenseRange(1, 6)->Iterations(1)->Unit(benchmark::kMillisecond);

// Zombies in a square on the ground ahead of the camera, so that all of them are culled,
// animated and drawn as the level's own are.
void AddZombies(int count) {
    const platform::Camera* camera = platform::Camera::Main();
    platform::Vector3 origin{0.0f};
    platform::Vector3 ahead{0.0f, 0.0f, 1.0f};
    if (camera != nullptr) {
        origin = camera->transform().Position();
        ahead = camera->transform().Forward();
    }
    origin.y = 0.0f;
    ahead.y = 0.0f;
    ahead = platform::Vec3::Normalized(ahead);
    const platform::Vector3 side{ahead.z, 0.0f, -ahead.x};
    const int perRow = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
        const auto column = static_cast<float>(i % perRow - perRow / 2);
        const auto row = static_cast<float>(i / perRow);
        platform::GameObject* zombie = platform::Instantiate(content::ZombiePrefab());
        zombie->transform().SetPosition(origin + ahead * (8.0f + row * 1.2f) +
                                        side * (column * 1.2f));
    }
}

void BM_LevelRender(benchmark::State& state) {
    RegisterGame();
    const int level = static_cast<int>(state.range(0));
    SaveStartingAt(level);
    platform::Engine engine({.seed = 7});
    auto& render = engine.GetModule<platform::RenderSystem>();
    std::string error;
    if (!render.UseOffscreen(platform::RenderSystem::DefaultScreenWidth,
                             platform::RenderSystem::DefaultScreenHeight, error)) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    platform::SceneManager::LoadScene(content::BootSceneName);
    // The boot scene hands over to the saved level, which starts waiting for the first tap.
    const std::string scene = fmt::format("InGameLevel{0}", level);
    for (int frame = 0; frame < 600 && (platform::SceneManager::GetActiveScene().Name() != scene ||
                                        platform::Camera::Main() == nullptr);
         ++frame) {
        engine.Frame(platform::Engine::HeadlessDeltaTime);
    }
    engine.RunFrames(3);
    AddZombies(static_cast<int>(state.range(1)));
    engine.RunFrames(3);  // uploads and first-frame work out of the way
    double cpu = 0.0;
    double mainThread = 0.0;
    for (auto _ : state) {
        const double before = ProcessCpuMilliseconds();
        const double threadBefore = ThreadCpuMilliseconds();
        engine.Frame(platform::Engine::HeadlessDeltaTime);
        render.Present();
        mainThread += ThreadCpuMilliseconds() - threadBefore;
        cpu += ProcessCpuMilliseconds() - before;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = render.DrawCallCount();
    state.counters["cpu_ms"] = cpu / iterations;
    state.counters["main_thread_ms"] = mainThread / iterations;
}
BENCHMARK(BM_LevelRender)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6}, {0, 1000, 10000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
