// The costliest level a level file may describe: every list at its limit (LevelFileReader's), and
// laid out to cost the most: every zombie on one spot beside the start, every drum can on
// another, every scenery piece a full row of buildings, and every wake volume naming every
// zombie. The autopilot taps to start and then only watches, so the crowd runs at the runner.
//
//   BM_WorstLevelFrame/zombies:Z/cans:C/rows:R/trees:T   a level with Z zombies, C drum cans, R
//       full rows of buildings and T trees (the last case is every limit at once): the median and
//       the slowest headless frame (logic, physics, animation, culling) over ten seconds from the
//       level's load, in CPU milliseconds of the main thread, with the median's share of the
//       16.7 ms of a 60 fps frame.
//
// A phone's core does perhaps a third of this machine's work in the same time, and it has to draw
// the frame as well: the limits hold the worst legal level's headless frame to a quarter of the
// budget here.

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "content/Scenes.h"
#include "game/flow/LevelFileReader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/files/FileSystem.h"
#include "shell/LevelLibrary.h"
#include "tools/Autopilot.h"

namespace {

using game::LevelFileReader;

constexpr int TenSecondsOfFrames = 600;
constexpr double BudgetMilliseconds = 1000.0 / 60.0;

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// A level file with `zombies` zombies on one spot, `drumCans` drum cans on another, `rows` full
// rows of buildings and `trees` trees, and the path and wake volumes at their limits.
std::string WorstLevel(std::size_t zombies, std::size_t drumCans, std::size_t rows,
                       std::size_t trees) {
    std::string path;
    for (std::size_t i = 0; i < LevelFileReader::MaxPathPoints; ++i) {
        path += fmt::format("{0}[0, {1}]", i == 0 ? "" : ", ", i * 4);
    }
    std::string crowd, names;
    for (std::size_t i = 0; i < zombies; ++i) {
        crowd += fmt::format("{0}{{\"id\": \"z{1}\", \"position\": [2, 20], \"speed\": 50}}",
                             i == 0 ? "" : ", ", i);
        names += fmt::format("{0}\"z{1}\"", i == 0 ? "" : ", ", i);
    }
    std::string volumes;
    for (std::size_t i = 0; i < LevelFileReader::MaxWakeVolumes && zombies > 0; ++i) {
        volumes += fmt::format(
            "{0}{{\"box\": {{\"center\": [0, {1}], \"size\": [40, 2]}}, "
            "\"zombies\": [{2}]}}",
            i == 0 ? "" : ", ", 10 + i * 8, names);
    }
    std::string cans;
    for (std::size_t i = 0; i < drumCans; ++i) {
        cans += fmt::format("{0}{{\"position\": [-4, 30]}}", i == 0 ? "" : ", ");
    }
    // Rows beside the road on both sides, one after another up the course.
    std::string scenery;
    for (std::size_t i = 0; i < rows; ++i) {
        scenery += fmt::format(
            "{0}{{\"kind\": \"buildings\", \"position\": [{1}, {2}], \"facing\": 0, \"count\": "
            "{3}, "
            "\"spacing\": 12, \"variant\": {4}}}",
            i == 0 ? "" : ", ", i % 2 == 0 ? 10 : -18, static_cast<int>(i / 2) * 8 - 2000,
            LevelFileReader::MaxBuildingsInRow, i % 1000);
    }
    for (std::size_t i = 0; i < trees; ++i) {
        scenery +=
            fmt::format("{0}{{\"kind\": \"tree\", \"position\": [{1}, {2}], \"size\": [2, 5, 2]}}",
                        scenery.empty() ? "" : ", ", i % 2 == 0 ? -9 : 9, static_cast<int>(i) * 3);
    }
    return fmt::format(R"({{
  "format": 1,
  "ground": {{"center": [0, 0], "size": [10000, 10000]}},
  "path": [{0}],
  "goal": {{"center": [0, 1000], "size": [14, 2]}},
  "zombies": [{1}],
  "wakeVolumes": [{2}],
  "drumCans": [{3}],
  "scenery": [{4}]
}})",
                       path, crowd, volumes, cans, scenery);
}

// The level as level1.json of a folder of its own, and a data directory with no save, so that
// the boot scene goes to it. Both are named once: the file system keeps the directory it was
// first given.
class WorstLevelFiles {
public:
    WorstLevelFiles() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stormrunner-worst-XXXXXX").string();
        _root = mkdtemp(pattern.data());
        std::filesystem::create_directories(_root / "levels");
        platform::FileSystem::SetDataDirectoryOverride((_root / "data").string());
    }
    ~WorstLevelFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    WorstLevelFiles(const WorstLevelFiles&) = delete;
    WorstLevelFiles& operator=(const WorstLevelFiles&) = delete;

    // Writes the level and answers its folder.
    std::string Write(const std::string& level) const {
        std::ofstream((_root / "levels" / "level1.json").string(), std::ios::binary) << level;
        return (_root / "levels").string();
    }

private:
    std::filesystem::path _root;
};

void BM_WorstLevelFrame(benchmark::State& state) {
    static const WorstLevelFiles files;
    const auto zombies = static_cast<std::size_t>(state.range(0));
    const auto drumCans = static_cast<std::size_t>(state.range(1));
    const auto rows = static_cast<std::size_t>(state.range(2));
    const auto trees = static_cast<std::size_t>(state.range(3));
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    platform::AudioSystem::SetDeviceRequested(false);
    const shell::LevelLibrary levels =
        shell::LevelLibrary::Load(files.Write(WorstLevel(zombies, drumCans, rows, trees)));
    if (levels.Reports().empty() || levels.Reports()[0].context == nullptr) {
        state.SkipWithError(levels.Reports().empty() ? "no level"
                                                     : levels.Reports()[0].error.c_str());
        return;
    }
    content::RegisterScenes(levels);
    std::vector<double> frames;
    for (auto _ : state) {
        platform::Engine engine({.seed = 7});
        platform::SceneManager::LoadScene(content::BootSceneName);
        tools::Autopilot::Create({.strike = false});
        frames.clear();
        for (int frame = 0; frame < 10 * TenSecondsOfFrames && frames.size() < TenSecondsOfFrames;
             ++frame) {
            const double before = ThreadCpuMilliseconds();
            engine.Frame(platform::Engine::HeadlessDeltaTime);
            const double spent = ThreadCpuMilliseconds() - before;
            // From the level's first whole frame: its load is a frame of its own.
            if (platform::SceneManager::GetActiveScene().Name() == "InGameLevel1") {
                frames.push_back(spent);
            }
        }
    }
    if (frames.size() < 2) {
        state.SkipWithError("the level never loaded");
        return;
    }
    frames.erase(frames.begin());  // the load
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["slowest_ms"] = frames.back();
    state.counters["budget_ratio"] = median / BudgetMilliseconds;
}
// Each list at its limit alone, then all of them at once: the worst legal level.
constexpr auto Zombies = static_cast<int64_t>(LevelFileReader::MaxZombies);
constexpr auto DrumCans = static_cast<int64_t>(LevelFileReader::MaxDrumCans);
constexpr int64_t Rows = LevelFileReader::MaxBuildings / LevelFileReader::MaxBuildingsInRow;
constexpr auto Trees = static_cast<int64_t>(LevelFileReader::MaxScenery) - Rows;
BENCHMARK(BM_WorstLevelFrame)
    ->ArgNames({"zombies", "cans", "rows", "trees"})
    ->Args({0, 0, 0, 0})
    ->Args({Zombies, 0, 0, 0})
    ->Args({0, DrumCans, 0, 0})
    ->Args({0, 0, Rows, Trees})
    ->Args({Zombies, DrumCans, Rows, Trees})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
