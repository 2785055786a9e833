#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
}

namespace game {

// What the clear and game-over panels share: Show activates the panel and sets "IsIn" on its
// animator, Hide clears "IsIn" (the panel stays active while it animates out), SetInButton sets
// "IsInButton"; and every entry of the animator into a state named "Loop" is reported to
// OnLoopState, the derived view's cue to publish itself. Each operation skips a missing
// animator.
class ResultPanelView : public platform::Component {
public:
    static constexpr const char* LoopState = "Loop";

    void Show();
    void Hide();
    void SetInButton();

protected:
    ResultPanelView() = default;

    // Takes the panel's animator and listens to its state entries for this view's lifetime.
    // Called once, by the derived view's Configure.
    void SetAnimator(const platform::Ref<platform::Animator>& animator);
    virtual void OnLoopState() = 0;

private:
    platform::Ref<platform::Animator> _animator;
};

}  // namespace game
