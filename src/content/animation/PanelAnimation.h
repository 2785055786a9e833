#pragma once

#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/math/Vector3.h"

namespace content {

// The animation of a UI panel that slides in, idles, and slides out, for an Animator on the
// panel. It fades through the float property "alpha" of the panel's content (a component there
// that is an AnimatedPropertySource) and moves the content's local position.
//
// Layer 0 "Panel":
//   "Hidden" (default) --IsIn--> "In" --at its end--> "Loop" (looping)
//   "In" and "Loop" --not IsIn--> "Hide" --at its end--> "Hidden";  "Hide" --IsIn--> "In"
// so setting "IsIn" shows the panel and enters "Loop" once per showing, and clearing it hides
// the panel through "Hide". Playing "In" restarts the entry. With a button path, layer 1
// "Button" pops the button in while "IsInButton" is true ("ButtonHidden" / "ButtonIn").
class PanelAnimation {
public:
    static constexpr const char* HiddenState = "Hidden";
    static constexpr const char* InState = "In";
    static constexpr const char* LoopState = "Loop";
    static constexpr const char* HideState = "Hide";
    static constexpr const char* ButtonHiddenState = "ButtonHidden";
    static constexpr const char* ButtonInState = "ButtonIn";
    static constexpr const char* IsInParameter = "IsIn";
    static constexpr const char* IsInButtonParameter = "IsInButton";
    static constexpr const char* AlphaProperty = "alpha";

    struct Settings {
        std::string contentPath;  // what slides and fades; empty: the animator's own object
        platform::Vector3 shownPosition{0.0f};  // the content's local position while shown
        // Where the content comes from and goes to, relative to shownPosition.
        platform::Vector3 slideOffset{0.0f, -400.0f, 0.0f};
        float inSeconds = 0.4f;
        float loopSeconds = 1.6f;
        float hideSeconds = 0.25f;
        std::string buttonPath;  // the button "IsInButton" reveals; empty: no button layer
    };

    // "In": slides from the offset to the shown position, overshooting a little, and fades in.
    static std::shared_ptr<const platform::AnimationClip> SlideInClip(const Settings& settings);
    // "Loop": shown, breathing in scale by 1.5 %.
    static std::shared_ptr<const platform::AnimationClip> LoopClip(const Settings& settings);
    // "Hide": slides back to the offset and fades out.
    static std::shared_ptr<const platform::AnimationClip> HideClip(const Settings& settings);
    // "Hidden": held at the offset, transparent.
    static std::shared_ptr<const platform::AnimationClip> HiddenClip(const Settings& settings);

    static std::shared_ptr<const platform::AnimatorController> Controller(const Settings& settings);
    static std::shared_ptr<const platform::AnimatorController> Controller();  // default settings
};

}  // namespace content
