#pragma once

namespace platform {
class GameObject;
}

namespace game {

// The dark look of a dead character, shared by the player and the zombies.
class DeadMaterial {
public:
    // Gives every renderer on `characterRoot` and its descendants, inactive ones included, its
    // own material instance and turns that instance's main colour to a near-black grey, so that
    // renderers sharing the material with the living keep their colours. Null does nothing.
    static void Apply(platform::GameObject* characterRoot);
};

}  // namespace game
