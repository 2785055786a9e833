/*
 * Times point and direction lookups by distance along a curved path, and the construction of that
 * path. Both lookup benchmarks prepare the path and 64 distances before their timed loop, then
 * cycle through those distances, so setup stays out of the measurement.
 */
#include <array>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/path/BezierPath.h"

namespace {

using platform::BezierPath;
using platform::EndOfPathInstruction;

// A winding 10-segment course, roughly the shape and size of a level path.
BezierPath WindingPath() {
    std::vector<BezierPath::Anchor> anchors;
    for (int i = 0; i <= 10; ++i) {
        const float z = 12.0f * static_cast<float>(i);
        const float x = 6.0f * std::sin(0.9f * static_cast<float>(i));
        const glm::vec3 position(x, 0.0f, z);
        // About a third of the curve's rate of change per anchor: 12 / 3 = 4 in z, 6 * 0.9 / 3 =
        // 1.8 in x. Mirrored around the anchor, it keeps the direction continuous where segments
        // join.
        const glm::vec3 handle(2.0f * std::cos(0.9f * static_cast<float>(i)), 0.0f, 4.0f);
        anchors.push_back({.position = position,
                           .inControl = position - handle,
                           .outControl = position + handle});
    }
    return BezierPath::FromAnchors(anchors);
}

// Distances spread over the whole path, so the lookups do not all hit one span.
std::array<float, 64> SampleDistances(const BezierPath& path) {
    std::array<float, 64> distances{};
    for (std::size_t i = 0; i < distances.size(); ++i) {
        // 37 and 64 share no factor, so each of 0 to 63 comes up once, scattered: 0, 37, 10, 47.
        // Dividing by 63 includes both path ends.
        distances[i] = path.Length() * static_cast<float>((i * 37) % 64) / 63.0f;
    }
    return distances;
}

void BM_PointAtDistance(benchmark::State& state) {
    const BezierPath path = WindingPath();
    const auto distances = SampleDistances(path);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            path.GetPointAtDistance(distances[i++ % distances.size()], EndOfPathInstruction::Stop));
    }
}
BENCHMARK(BM_PointAtDistance);

void BM_DirectionAtDistance(benchmark::State& state) {
    const BezierPath path = WindingPath();
    const auto distances = SampleDistances(path);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.GetDirectionAtDistance(distances[i++ % distances.size()],
                                                             EndOfPathInstruction::Stop));
    }
}
BENCHMARK(BM_DirectionAtDistance);

// Building the arc-length table happens once per level load.
void BM_BuildPath(benchmark::State& state) {
    for (auto _ : state) {
        // The timing also covers filling the anchor vector, not just FromAnchors.
        benchmark::DoNotOptimize(WindingPath());
    }
}
BENCHMARK(BM_BuildPath);

}  // namespace

BENCHMARK_MAIN();
