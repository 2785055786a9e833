#pragma once

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace game {

// What the player and the zombies do alike to their visible bodies.
class ActorBody {
public:
    // Gives every renderer on `characterRoot` and its descendants, inactive ones included, its
    // own material instance and turns that instance's main colour to a near-black grey, so that
    // renderers sharing the material with the living keep their colours. Null does nothing.
    static void Darken(platform::GameObject* characterRoot);
    // Plays `stateName` on layer 0 from its beginning; nothing without an animator.
    static void Play(platform::Animator* animator, const char* stateName);
};

}  // namespace game
