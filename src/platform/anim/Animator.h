#pragma once

#include <memory>
#include <string_view>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateEvent.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/core/Component.h"
#include "platform/rx/Observable.h"

namespace platform {

class AnimatorSystem;

// Runs an AnimatorController on its object: keeps the bool parameters and the current state of
// each layer, plays the states' clips onto the transforms and float properties under the object,
// and publishes every state entry. The AnimatorSystem advances it once per frame in the animation
// phase; a disabled animator (or one on an inactive object) is frozen where it stands, and a
// Play request made meanwhile waits for it to run again.
//
// One update of a layer, in this order:
//   1. A state requested by Play is entered at its requested time; a layer that has not started
//      enters its default state at time 0; otherwise the current state's time moves on by the
//      frame's scaled delta. A state entered here keeps its entry time for this update.
//   2. At most one transition is taken (see AnimatorController), entering its destination at
//      time 0. With a duration, the pose cross-fades from where it stood to the new state's over
//      that many seconds; the new state is the current one from the start of the fade.
// Then the clips of all layers are sampled (a later layer overrides an earlier one on the same
// property) and written, and the entries of this update are published in order.
//
// State entry notifications: every entry is published, whether by Play, by a transition
// (a transition from a state to itself included) or by the start of a layer in its default
// state. The default state's entry comes from the first update, in the animation phase after the
// animator woke, so a component that subscribes in its Awake or Start hears it. A looping state
// wrapping round to its beginning is not an entry and is not published. Each subscriber runs
// guarded: an exception escaping it is logged and the others still hear the entry.
//
// A clip's paths are looked up under the object when its state is first entered; a path that is
// not there then is reported with a warning and stays unanimated. A property that no layer's
// current clip animates is left as it is.
class Animator final : public Component {
public:
    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    // Replaces the controller: parameters go back to their defaults and every layer starts again
    // in its default state at the next update. Subscriptions to the entry stream stay.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    // Requests the state `stateName` on `layer` (-1: the first layer that has a state of that
    // name), at `normalizedTime` (0: its beginning). It is entered at the next update of the
    // animator, and so re-entered (and published) when it is already the current state. A later
    // request for the same layer before that update replaces this one. An unknown state or layer
    // logs a warning naming the state and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);

    // Bool parameters. Transitions read them at the next update. An unknown name logs a warning;
    // GetBool then answers false.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // The current state of `layer` (an empty name before its first update or for a layer that
    // does not exist).
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    int LayerCount() const { return _controller ? _controller->LayerCount() : 0; }

    // Every state entry, in the order they happen.
    Observable<AnimatorStateEvent>& OnStateEnterObserver();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class AnimatorSystem;
    struct Runtime;

    void Advance(float deltaSeconds);
    void StepLayer(int layer, float deltaSeconds);
    void Enter(int layer, int state, double seconds, float fadeSeconds);
    void Bind(int layer, int state);
    void SampleAndApply();
    void PublishEntries();
    bool Holds(const AnimatorController::ResolvedTransition& transition, int layer) const;
    float NormalizedTime(int layer) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::unique_ptr<Runtime> _runtime;
    AnimatorSystem* _system = nullptr;
};

}  // namespace platform
