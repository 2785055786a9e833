/*
 * Keeps the list of registered animators and advances the active ones in one engine phase step.
 * Animators may register or unregister while the step walks the list, so removal then only blanks
 * the entry, and the walk tolerates blanks until they are swept.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace platform {

AnimatorSystem::AnimatorSystem(Engine& engine) {
    engine.AddPhaseStep(PhaseStep::Animators, [this] { Step(); });
}

std::size_t AnimatorSystem::AnimatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::Register(Animator& animator) {
    _animators.push_back(&animator);
}

void AnimatorSystem::Unregister(Animator& animator) {
    const auto at = std::find(_animators.begin(), _animators.end(), &animator);
    if (at == _animators.end()) {
        return;
    }
    // During a step the list is being walked by index: leave a hole, swept after the step.
    if (_stepping) {
        *at = nullptr;
    } else {
        _animators.erase(at);
    }
}

void AnimatorSystem::Step() {
    const float delta = Time::DeltaTime();
    _stepping = true;
    // Taking the count first leaves animators appended during the walk for the next step. Indexing
    // stays valid even if such an append reallocates the vector.
    const std::size_t count = _animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = _animators[i];
        if (animator != nullptr && animator->IsActiveAndEnabled()) {
            animator->Advance(delta);
        }
    }
    _stepping = false;
    // Closes the holes while keeping the order of the remaining animators.
    std::erase(_animators, nullptr);
}

}  // namespace platform
