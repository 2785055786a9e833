#pragma once

#include <memory>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace content {

// Clips and controllers for the figure of HumanoidBody, for an Animator on the figure's root.
// Every clip keys the same joints (the hips' position and rotation, the rotation of every other
// joint), so whatever state follows another leaves no joint behind in the old pose. The root
// itself is never animated: game code turns and moves it.
class HumanoidAnimation {
public:
    // The player's states.
    static constexpr const char* IdleState = "Idle";
    static constexpr const char* FastRunState = "FastRun";
    static constexpr const char* GoalState = "Goal";
    static constexpr const char* DeathState = "Death";
    // The zombie's.
    static constexpr const char* ZombieRunState = "ZombieRun";
    static constexpr const char* ZombieBiteState = "ZombieBite";
    static constexpr const char* IsBitingParameter = "IsBiting";

    static constexpr float RunCycleSeconds = 0.5f;

    static std::shared_ptr<const platform::AnimationClip> IdleClip();   // breathing, 2 s loop
    static std::shared_ptr<const platform::AnimationClip> RunClip();    // leg and arm swing, loop
    static std::shared_ptr<const platform::AnimationClip> CheerClip();  // arms up and hops, loop
    static std::shared_ptr<const platform::AnimationClip> FallClip();   // falls on its back, once
    static std::shared_ptr<const platform::AnimationClip> ZombieRunClip();   // arms out, shuffle
    static std::shared_ptr<const platform::AnimationClip> ZombieBiteClip();  // hunched, clawing

    // "Idle" (the default), "FastRun", "Goal" and "Death" on layer 0, entered only by Play.
    // Built once and shared.
    static std::shared_ptr<const platform::AnimatorController> PlayerController();
    // "ZombieRun" (the default) and "Death" on layer 0, with the bool "IsBiting": while it is
    // true a running zombie turns to "ZombieBite", and back when it clears. Built once and shared.
    static std::shared_ptr<const platform::AnimatorController> ZombieController();
};

}  // namespace content
