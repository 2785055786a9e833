/*
 * Runs a prefab's builder between BeginBuild and EndBuild of the current World, and parents the
 * result before the build ends.
 */
#include "platform/core/Prefab.h"

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    if (!prefab) {
        Log::Error("Instantiate was given an empty prefab");
        return nullptr;
    }
    World& world = World::Current();
    world.BeginBuild();
    GameObject* object = nullptr;
    // An exception from the builder stops here, so EndBuild still runs and the result stays null.
    RunGuarded([&] { object = prefab._builder(); });
    if (object != nullptr && parent != nullptr) {
        object->transform().SetParent(parent, worldPositionStays);
    }
    world.EndBuild();
    return object;
}

}  // namespace platform
