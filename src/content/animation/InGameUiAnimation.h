#pragma once

#include <memory>
#include <string>

#include "content/animation/PanelAnimation.h"
#include "platform/anim/AnimatorController.h"

namespace content {

// The animators of the in-game canvas besides the result panels (which use PanelAnimation).
class InGameUiAnimation {
public:
    // A popup panel whose content root is hidden at the state "Hide":
    //   "Hide" (default) --IsIn--> "In" --at its end--> "Loop" (looping)
    //   "In" and "Loop" --not IsIn--> "Out" --at its end--> "Hide";  "Out" --IsIn--> "In"
    // The clips are the panel's (slide and fade of settings.contentPath).
    static std::shared_ptr<const platform::AnimatorController> Popup(
        const PanelAnimation::Settings& settings);

    // The start prompt: while "IsReady" (true from the start) the object pulses in scale and
    // opacity ("Ready"); otherwise it stands still ("Waiting").
    static std::shared_ptr<const platform::AnimatorController> Prompt();

    // The coin counter: "AddCoin" pops the object at `path` and settles back to "Idle".
    static std::shared_ptr<const platform::AnimatorController> CoinCounter(const std::string& path);

    // An attack button: while "IsSelect" the button is enlarged and the object at
    // `highlightPath` (an alpha group) shown ("Selected"), otherwise "Unselected".
    static std::shared_ptr<const platform::AnimatorController> AttackButton(
        const std::string& highlightPath);

    // A pressable button that sinks while "IsPointerDown" ("Up" / "Down").
    static std::shared_ptr<const platform::AnimatorController> Press();
};

}  // namespace content
