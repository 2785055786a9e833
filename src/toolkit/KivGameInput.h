#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/core/Component.h"

namespace toolkit {

// A table of twelve virtual buttons, each with a four-phase state advanced once per frame from
// an on/off signal by whoever feeds it: a press reads Down for exactly one update, then On while
// held; a release reads Up for exactly one update, then None. Buttons outside the table read
// None and ignore writes. The operations are virtual so that an input source can refine them.
class KivGameInput : public platform::Component {
public:
    enum class eButton : int32_t {
        Up,
        Down,
        Left,
        Right,
        Button1,
        Button2,
        Button3,
        Button4,
        Button5,
        Button6,
        Button7,
        Button8,
        Max,
    };
    enum class eButtonState : int32_t { None, Down, On, Up, Max };

    KivGameInput();

    virtual eButtonState GetButtonState(eButton button) const;
    virtual bool GetButtonDown(eButton button) const;  // Down
    virtual bool GetButton(eButton button) const;      // Down or On
    virtual bool GetButtonOn(eButton button) const;    // On
    virtual bool GetButtonUp(eButton button) const;    // Up
    virtual void SetButtonState(eButton button, eButtonState state);
    virtual void UpdateButtonState(eButton button, bool isOn);

private:
    std::array<eButtonState, static_cast<std::size_t>(eButton::Max)> _buttonStates;
};

}  // namespace toolkit
