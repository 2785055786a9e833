#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Time.h"

namespace toolkit {

// A state holder for owners that drive their own per-frame logic: the owner switches on
// CurrentState() each frame and moves on with NextState() or ChangeState(). There are no
// transitions: any state may be set at any time, and the machine itself runs nothing per frame.
// EnumT's values are 0, 1, 2, ... in the order of the steps; the machine starts in state 0.
template <class EnumT>
class KivSimpleStateMachine {
    static_assert(std::is_enum_v<EnumT>, "states are enumeration values");

public:
    // Callbacks tied to one state. StateExit runs when ChangeState leaves the state, StateInit
    // when it enters it; StateUpdate is the owner's to call.
    struct BaseStateAction {
        std::function<void()> StateInit;
        std::function<void()> StateUpdate;
        std::function<void()> StateExit;
    };

    EnumT CurrentState() const noexcept { return _currentState; }
    float StateTimer() const noexcept { return _stateTimer; }  // seconds gathered in this state

    // Moves to `state`, restarting the timer; changing to the current state restarts it too.
    void ChangeState(EnumT state) {
        if (_currentStateAction && _currentStateAction->StateExit) {
            _currentStateAction->StateExit();
        }
        _currentState = state;
        _stateTimer = 0.0f;
        _currentStateAction.reset();
        const auto index = static_cast<std::underlying_type_t<EnumT>>(state);
        if (std::cmp_greater_equal(index, 0) && std::cmp_less(index, _stateActions.size())) {
            _currentStateAction = _stateActions[static_cast<std::size_t>(index)];
        }
        if (_currentStateAction && _currentStateAction->StateInit) {
            _currentStateAction->StateInit();
        }
    }

    // Moves to the state one above the current one. Past the last named value the machine holds
    // an unnamed value; owners treat it in their default branch.
    void NextState() {
        using Underlying = std::underlying_type_t<EnumT>;
        // Counted in the unsigned type, so the largest value wraps instead of overflowing.
        const auto next = static_cast<std::make_unsigned_t<Underlying>>(_currentState) + 1u;
        ChangeState(static_cast<EnumT>(static_cast<Underlying>(next)));
    }

    // Adds `addTime` seconds (exactly -1: this frame's scaled delta time) to the state timer and
    // tells whether it has reached `targetTime`.
    bool UpdateStateTimer(float addTime, float targetTime) {
        _stateTimer += addTime == -1.0f ? platform::Time::DeltaTime() : addTime;
        return targetTime <= _stateTimer;
    }

protected:
    // Hook records indexed by the integer value of a state; an empty slot means no hooks. Empty
    // unless a derived holder fills it. Records are shared so that the current one stays valid
    // while the table changes.
    std::vector<std::shared_ptr<BaseStateAction>> _stateActions;

private:
    EnumT _currentState{};
    float _stateTimer = 0.0f;
    std::shared_ptr<BaseStateAction> _currentStateAction;
};

}  // namespace toolkit
