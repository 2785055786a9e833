/*
 * Holds a process-wide table of scene builders and at most one requested load. LoadScene only
 * records the name; ApplyPendingLoad later swaps the active scene in the current World and runs
 * the builder between BeginBuild and EndBuild.
 */
#include "platform/core/SceneManager.h"

#include <map>
#include <optional>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace platform {

namespace {

struct SceneRegistry {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::optional<std::string> pending;
};

SceneRegistry& Registry() {
    // Created on first use, so scenes can be registered even during static initialization.
    static SceneRegistry registry;
    return registry;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    Registry().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Registry().builders.find(name) != Registry().builders.end();
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Registry().builders) {
        names.push_back(name);
    }
    return names;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '{0}' couldn't be loaded because it is not registered", name);
        return;
    }
    // Stores its own copy, as the caller's view may be gone by the time the load is applied.
    Registry().pending = std::string(name);
}

Scene& SceneManager::GetActiveScene() {
    return World::Current().ActiveScene();
}

bool SceneManager::ApplyPendingLoad() {
    SceneRegistry& registry = Registry();
    if (!registry.pending) {
        return false;
    }
    // The request is cleared before the builder runs, so a LoadScene made by the builder stays
    // pending for the next call.
    const std::string name = std::move(*registry.pending);
    registry.pending.reset();
    // Copy the builder: a builder may register scenes itself.
    const Builder builder = registry.builders.at(name);
    World& world = World::Current();
    Scene& scene = world.ReplaceActiveScene(name);
    Log::Debug("Loaded scene \"{0}\"", name);
    world.BeginBuild();
    RunGuarded([&] { builder(scene); });
    world.EndBuild();
    return true;
}

void SceneManager::ClearPendingLoad() {
    Registry().pending.reset();
}

}  // namespace platform
