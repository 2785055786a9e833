// Cost of a frame of identical cubes: draw calls stay at one however many there are, because
// identical mesh and material go into one instanced call.
//
//   BM_FrameHeadless   the engine's own work: cull against the camera, notify, batch
//   BM_FrameOffscreen  the same plus drawing through GL (Mesa llvmpipe in software here, so
//                      rasterising runs on CPU threads too; timed in real time)
//   BM_StreetHeadless, BM_StreetOffscreen
//                      the game's look: a crowd with a blob shadow each, glowing additive
//                      copies, a textured road, fog and sky; four draw calls however many

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/RenderSystem.h"

namespace {

using platform::Engine;
using platform::GameObject;

// A square grid of cubes on the ground, all in view of a camera above it.
std::vector<GameObject*> BuildCubes(int cubes) {
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPosition({0.0f, 120.0f, -120.0f});
    eye->transform().LookAt(platform::Vector3{0.0f, 0.0f, 0.0f});
    eye->AddComponent<platform::Camera>();
    GameObject::Create("Sun")->AddComponent<platform::Light>()->transform().SetEulerAngles(
        {50.0f, -30.0f, 0.0f});
    auto material = std::make_shared<platform::Material>("Crate");
    const auto mesh = platform::Mesh::Primitive(platform::PrimitiveType::Cube);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(cubes))));
    std::vector<GameObject*> placed;
    for (int i = 0; i < cubes; ++i) {
        GameObject* cube = GameObject::Create("Cube");
        cube->transform().SetPosition({static_cast<float>(i % side - side / 2) * 1.5f, 0.0f,
                                       static_cast<float>(i / side - side / 2) * 1.5f});
        cube->AddComponent<platform::MeshRenderer>(mesh, material);
        placed.push_back(cube);
    }
    return placed;
}

void BuildScene(int cubes) {
    BuildCubes(cubes);
}

// The same grid as a street: each cube a shadowed zombie with an additive glow over it, on a
// textured road under fog and sky.
void BuildStreet(int zombies) {
    const std::vector<GameObject*> crowd = BuildCubes(zombies);
    GameObject::Create("Environment")->AddComponent<platform::RenderEnvironment>();
    auto road = std::make_shared<platform::Material>("Road");
    road->SetMainTexture(platform::ProceduralTexture::Road({}));
    GameObject* ground = GameObject::Create("Road");
    ground->transform().SetLocalScale({20.0f, 1.0f, 20.0f});
    ground->AddComponent<platform::MeshRenderer>(
        platform::Mesh::Primitive(platform::PrimitiveType::Plane), road);
    auto glow = std::make_shared<platform::Material>("Glow");
    glow->SetLighting(platform::Material::Lighting::Unlit);
    glow->SetBlend(platform::Material::Blend::Additive);
    const auto sphere = platform::Mesh::Primitive(platform::PrimitiveType::Sphere);
    for (GameObject* zombie : crowd) {
        zombie->AddComponent<platform::BlobShadow>();
        GameObject* halo = GameObject::Create("Glow");
        halo->transform().SetPosition(zombie->transform().Position());
        halo->AddComponent<platform::MeshRenderer>(sphere, glow);
    }
}

void RunFrames(benchmark::State& state, Engine& engine, void (*build)(int) = BuildScene) {
    auto& render = platform::RenderSystem::Current();
    build(static_cast<int>(state.range(0)));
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

void BM_StreetHeadless(benchmark::State& state) {
    Engine engine;
    RunFrames(state, engine, BuildStreet);
}
BENCHMARK(BM_StreetHeadless)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StreetOffscreen(benchmark::State& state) {
    Engine engine;
    std::string error;
    if (!platform::RenderSystem::Current().UseOffscreen(540, 960, error)) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    RunFrames(state, engine, BuildStreet);
}
BENCHMARK(BM_StreetOffscreen)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
