// Cost of world-pose reads on a crowd of animated humanoids: each frame the animation writes
// local poses (the body runs forward and its limbs swing), then physics reads every bone's
// world position, rotation and scale to sync its shapes, and rendering reads every bone's
// world matrix to cull and draw it.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "support/AllocationCounter.h"

namespace {

using platform::Transform;
using platform::Vector3;

// A 15-bone body: hips, spine, chest, neck, head, two arms of three bones and two legs of two.
struct Humanoid {
    static constexpr std::size_t BoneCount = 15;
    std::array<Transform*, BoneCount> bones{};
    std::array<Transform*, 6> limbs{};  // the bones the run cycle swings
};

Humanoid BuildHumanoid(float x) {
    Humanoid body;
    std::size_t next = 0;
    auto bone = [&](const char* name, Transform* parent, const Vector3& offset) {
        Transform* t = &platform::GameObject::Create(name, parent)->transform();
        t->SetLocalPosition(offset);
        body.bones[next++] = t;
        return t;
    };
    Transform* hips = bone("Hips", nullptr, {x, 1.0f, 0.0f});
    Transform* spine = bone("Spine", hips, {0.0f, 0.1f, 0.0f});
    Transform* chest = bone("Chest", spine, {0.0f, 0.2f, 0.0f});
    Transform* neck = bone("Neck", chest, {0.0f, 0.25f, 0.0f});
    bone("Head", neck, {0.0f, 0.1f, 0.0f});
    std::size_t limb = 0;
    for (const float side : {-1.0f, 1.0f}) {
        Transform* upperArm = bone("UpperArm", chest, {0.2f * side, 0.2f, 0.0f});
        Transform* foreArm = bone("ForeArm", upperArm, {0.25f * side, 0.0f, 0.0f});
        bone("Hand", foreArm, {0.2f * side, 0.0f, 0.0f});
        Transform* thigh = bone("Thigh", hips, {0.1f * side, -0.05f, 0.0f});
        bone("Shin", thigh, {0.0f, -0.45f, 0.0f});
        body.limbs[limb++] = upperArm;
        body.limbs[limb++] = foreArm;
        body.limbs[limb++] = thigh;
    }
    return body;
}

// One frame's pose writes, then the reads of physics and rendering.
float PoseFrame(std::vector<Humanoid>& crowd, int frame) {
    const float swing = 30.0f * std::sin(static_cast<float>(frame) * 0.2f);
    for (Humanoid& body : crowd) {
        Transform* hips = body.bones[0];
        hips->SetLocalPosition(hips->LocalPosition() + Vector3{0.0f, 0.0f, 0.05f});
        for (std::size_t i = 0; i < body.limbs.size(); ++i) {
            const float sign = i % 2 == 0 ? 1.0f : -1.0f;
            body.limbs[i]->SetLocalRotation(platform::Quat::Euler({sign * swing, 0.0f, 0.0f}));
        }
    }
    float sum = 0.0f;
    for (const Humanoid& body : crowd) {
        for (const Transform* bone : body.bones) {
            const Vector3 position = bone->Position();
            const platform::Quaternion rotation = bone->Rotation();
            const Vector3 scale = bone->LossyScale();
            sum += position.x + rotation.w + scale.y;
        }
    }
    for (const Humanoid& body : crowd) {
        for (const Transform* bone : body.bones) {
            sum += bone->LocalToWorldMatrix()[3][2];
        }
    }
    return sum;
}

void BM_HumanoidPoseReads(benchmark::State& state) {
    platform::Engine engine;
    std::vector<Humanoid> crowd;
    for (int64_t i = 0; i < state.range(0); ++i) {
        crowd.push_back(BuildHumanoid(static_cast<float>(i)));
    }
    int frame = 0;
    PoseFrame(crowd, frame++);

    const std::size_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PoseFrame(crowd, frame++));
    }
    const std::size_t allocations = bench_support::AllocationCount() - before;
    state.counters["bones"] = static_cast<double>(state.range(0)) * Humanoid::BoneCount;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HumanoidPoseReads)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
