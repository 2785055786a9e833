#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/EngineModule.h"

namespace platform {

class Animator;
class Engine;

// Advances every animator once per frame in the animation phase, by the frame's scaled delta
// time, in the order the animators woke. Animators that are disabled, or whose object is inactive
// in the hierarchy, are skipped: they keep their state, time and pose until they run again.
// An animator woken while the phase runs first advances in the next frame.
class AnimatorSystem final : public EngineModule {
public:
    explicit AnimatorSystem(Engine& engine);

    std::size_t AnimatorCount() const;  // animators awake and not yet destroyed

private:
    friend class Animator;
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Step();

    std::vector<Animator*> _animators;  // wake order; null where one left during a step
    bool _stepping = false;
};

}  // namespace platform
