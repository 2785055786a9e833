#pragma once

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace game {

// What the player and the zombies share: the sizes of their bodies' volumes, and what they do
// alike to their visible bodies.
class ActorBody {
public:
    // A character's volumes, upright capsules standing on its object's point: the walking one of
    // its character controller, and its trigger, as tall as its figure and a little wider than
    // the controller (each kind gives the trigger's radius), so that the trigger meets what
    // touches the character before the controller is stopped by it. The templates are built to
    // these sizes.
    static constexpr float ControllerRadius = 0.35f;
    static constexpr float ControllerHeight = 1.8f;
    static constexpr float TriggerHeight = 1.9f;

    // Gives every renderer on `characterRoot` and its descendants, inactive ones included, its
    // own material instance and turns that instance's main colour to a near-black grey, so that
    // renderers sharing the material with the living keep their colours. Null does nothing.
    static void Darken(platform::GameObject* characterRoot);
    // Plays `stateName` on layer 0 from its beginning; nothing without an animator.
    static void Play(platform::Animator* animator, const char* stateName);
};

}  // namespace game
