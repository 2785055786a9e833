// Cost of a frame of identical cubes: draw calls stay at one however many there are, because
// identical mesh and material go into one instanced call.
//
//   BM_FrameHeadless   the engine's own work: cull against the camera, notify, batch
//   BM_FrameOffscreen  the same plus drawing through GL (Mesa llvmpipe in software here, so
//                      rasterising runs on CPU threads too; timed in real time)

#include <cmath>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace {

using platform::Engine;
using platform::GameObject;

// A square grid of cubes on the ground, all in view of a camera above it.
void BuildScene(int cubes) {
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPosition({0.0f, 120.0f, -120.0f});
    eye->transform().LookAt(platform::Vector3{0.0f, 0.0f, 0.0f});
    eye->AddComponent<platform::Camera>();
    GameObject::Create("Sun")->AddComponent<platform::Light>()->transform().SetEulerAngles(
        {50.0f, -30.0f, 0.0f});
    auto material = std::make_shared<platform::Material>("Crate");
    const auto mesh = platform::Mesh::Primitive(platform::PrimitiveType::Cube);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(cubes))));
    for (int i = 0; i < cubes; ++i) {
        GameObject* cube = GameObject::Create("Cube");
        cube->transform().SetPosition({static_cast<float>(i % side - side / 2) * 1.5f, 0.0f,
                                       static_cast<float>(i / side - side / 2) * 1.5f});
        cube->AddComponent<platform::MeshRenderer>(mesh, material);
    }
}

void RunFrames(benchmark::State& state, Engine& engine) {
    auto& render = platform::RenderSystem::Current();
    BuildScene(static_cast<int>(state.range(0)));
    engine.RunFrames(2);  // uploads and first-frame work out of the way
    for (auto _ : state) {
        engine.Frame(Engine::HeadlessDeltaTime);
    }
    state.counters["cubes"] = static_cast<double>(state.range(0));
    state.counters["draw_calls"] = render.DrawCallCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameHeadless(benchmark::State& state) {
    Engine engine;
    RunFrames(state, engine);
}
BENCHMARK(BM_FrameHeadless)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameOffscreen(benchmark::State& state) {
    Engine engine;
    std::string error;
    if (!platform::RenderSystem::Current().UseOffscreen(540, 960, error)) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    RunFrames(state, engine);
}
BENCHMARK(BM_FrameOffscreen)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
