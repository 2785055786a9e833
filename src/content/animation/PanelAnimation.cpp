/*
 * Builds the clips that slide, fade and gently pulse a panel's content, and the controller that
 * runs them as hidden, in, loop and hide states. The clips are made to join: each begins at the
 * pose the one before it ends on, and all of them key position, scale and alpha of the same
 * content object. An optional second layer pops a button in under its own bool, independently of
 * the panel. InGameUiAnimation reuses the four clips for its popup.
 */
#include "content/animation/PanelAnimation.h"

#include <utility>
#include <vector>

namespace content {

namespace {

using platform::AnimationClip;
using platform::AnimationCurve;
using platform::AnimatorController;
using platform::Vector3;

// Used for values that must not move during a clip but still have to be written, so that nothing
// remains from the previous state.
AnimationCurve Hold(float value) {
    return AnimationCurve::Constant(value);
}

// Keys the content's position from `from` to `to` over `seconds`, easing in and out.
void Slide(AnimationClip& clip, const std::string& path, const Vector3& from, const Vector3& to,
           float seconds) {
    // Each axis gets its own pair of keys; an axis on which both positions agree simply stays put.
    const auto axis = [seconds](float a, float b) {
        return AnimationCurve::Smooth({{0.0f, a}, {seconds, b}});
    };
    clip.AddTransformCurve(path, AnimationClip::TransformProperty::LocalPosition,
                           axis(from.x, to.x), axis(from.y, to.y), axis(from.z, to.z));
}

// Keys a fixed position, so that a state without movement still sets where the content stands.
void Place(AnimationClip& clip, const std::string& path, const Vector3& at) {
    clip.AddTransformCurve(path, AnimationClip::TransformProperty::LocalPosition, Hold(at.x),
                           Hold(at.y), Hold(at.z));
}

// One curve for all three axes keeps the proportions.
void Scale(AnimationClip& clip, const std::string& path, const AnimationCurve& curve) {
    clip.AddTransformCurve(path, AnimationClip::TransformProperty::LocalScale, curve, curve, curve);
}

}  // namespace

std::shared_ptr<const AnimationClip> PanelAnimation::SlideInClip(const Settings& settings) {
    auto clip = std::make_shared<AnimationClip>(InState);
    const float t = settings.inSeconds;
    // The entry starts at the pose HiddenClip holds, so changing the offset in one of them
    // requires the same change in the other, and in HideClip's end.
    const Vector3 start = settings.shownPosition + settings.slideOffset;
    // A point 4% of the slide beyond the resting place, on the far side from the start. With an
    // offset of 500 on X and a shown X of 0, the content runs from 500 to -20 at three quarters of
    // the time and settles at 0.
    const Vector3 past = settings.shownPosition - settings.slideOffset * 0.04f;
    // The duration must be above zero, or the three keys fall on the same time.
    const auto axis = [t](float a, float over, float b) {
        return AnimationCurve::Smooth({{0.0f, a}, {t * 0.75f, over}, {t, b}});
    };
    clip->AddTransformCurve(settings.contentPath, AnimationClip::TransformProperty::LocalPosition,
                            axis(start.x, past.x, settings.shownPosition.x),
                            axis(start.y, past.y, settings.shownPosition.y),
                            axis(start.z, past.z, settings.shownPosition.z));
    Scale(*clip, settings.contentPath, Hold(1.0f));
    // Opacity is full at 60% of the time, before the overshoot at 75%, so the settling movement is
    // seen at full strength. The last key holds it there to the end.
    clip->AddFloatCurve(settings.contentPath, AlphaProperty,
                        AnimationCurve::Smooth({{0.0f, 0.0f}, {t * 0.6f, 1.0f}, {t, 1.0f}}));
    return clip;
}

std::shared_ptr<const AnimationClip> PanelAnimation::LoopClip(const Settings& settings) {
    auto clip = std::make_shared<AnimationClip>(LoopState);
    const float t = settings.loopSeconds;
    Place(*clip, settings.contentPath, settings.shownPosition);
    // A pulse of 1.5% that is back at 1 when the loop restarts. It begins at the scale SlideInClip
    // ends with.
    Scale(*clip, settings.contentPath,
          AnimationCurve::Smooth({{0.0f, 1.0f}, {t * 0.5f, 1.015f}, {t, 1.0f}}));
    clip->AddFloatCurve(settings.contentPath, AlphaProperty,
                        AnimationCurve::Linear({{0.0f, 1.0f}, {t, 1.0f}}));
    return clip;
}

std::shared_ptr<const AnimationClip> PanelAnimation::HideClip(const Settings& settings) {
    auto clip = std::make_shared<AnimationClip>(HideState);
    const float t = settings.hideSeconds;
    // Retraces the way in without an overshoot and ends at HiddenClip's position, while the alpha
    // below reaches 0 at the same moment.
    Slide(*clip, settings.contentPath, settings.shownPosition,
          settings.shownPosition + settings.slideOffset, t);
    Scale(*clip, settings.contentPath, Hold(1.0f));
    clip->AddFloatCurve(settings.contentPath, AlphaProperty,
                        AnimationCurve::Smooth({{0.0f, 1.0f}, {t, 0.0f}}));
    return clip;
}

std::shared_ptr<const AnimationClip> PanelAnimation::HiddenClip(const Settings& settings) {
    auto clip = std::make_shared<AnimationClip>(HiddenState);
    // Parks the content at the slide's starting point with alpha 0, rather than deactivating
    // anything, so the next entry can begin from here.
    Place(*clip, settings.contentPath, settings.shownPosition + settings.slideOffset);
    Scale(*clip, settings.contentPath, Hold(1.0f));
    clip->AddFloatCurve(settings.contentPath, AlphaProperty, Hold(0.0f));
    return clip;
}

// Uses the default Settings; all the building is done by the overload below.
std::shared_ptr<const AnimatorController> PanelAnimation::Controller() {
    return Controller(Settings{});
}

std::shared_ptr<const AnimatorController> PanelAnimation::Controller(const Settings& settings) {
    using Transition = AnimatorController::Transition;
    // No blend is asked for, because the hidden pose and the first key of the entry are the same.
    const Transition toIn{.to = InState, .conditions = {{IsInParameter, true}}};
    // Closing in the middle of the entry (or opening in the middle of the exit) fades briefly
    // from where the content stands instead of jumping to the other clip's first pose.
    const Transition inToHide{
        .to = HideState, .conditions = {{IsInParameter, false}}, .duration = 0.1f};
    // The counterpart for reopening: without the blend, content caught halfway out would snap to
    // the far end of the slide first.
    const Transition hideToIn{
        .to = InState, .conditions = {{IsInParameter, true}}, .duration = 0.1f};
    // The entry and exit each have two ways out: the bool turning round early, or an exit time of
    // 1, which lets the clip finish and moves on to the loop or the hidden state. The loop leaves
    // without a blend, since its pose differs from the start of the exit by at most the 1.5%
    // pulse.
    std::vector<AnimatorController::Layer> layers{{
        .name = "Panel",
        .states = {{.name = HiddenState,
                    .clip = HiddenClip(settings),
                    .loop = true,
                    .transitions = {toIn}},
                   {.name = InState,
                    .clip = SlideInClip(settings),
                    .loop = false,
                    .transitions = {inToHide, {.to = LoopState, .exitTime = 1.0f}}},
                   {.name = LoopState,
                    .clip = LoopClip(settings),
                    .loop = true,
                    .transitions = {{.to = HideState, .conditions = {{IsInParameter, false}}}}},
                   {.name = HideState,
                    .clip = HideClip(settings),
                    .loop = false,
                    .transitions = {hideToIn, {.to = HiddenState, .exitTime = 1.0f}}}},
        .defaultState = HiddenState,
    }};
    // Without a button path the controller has just the panel layer. The button should be a
    // different object from the content, as both layers key scale and alpha.
    if (!settings.buttonPath.empty()) {
        auto hidden = std::make_shared<AnimationClip>(ButtonHiddenState);
        Scale(*hidden, settings.buttonPath, Hold(0.6f));
        hidden->AddFloatCurve(settings.buttonPath, AlphaProperty, Hold(0.0f));
        auto in = std::make_shared<AnimationClip>(ButtonInState);
        // Starts at the 0.6 scale held by the hidden clip, swells to 1.1 at 0.2 s and settles at 1
        // by 0.3 s; the alpha is already full at 0.15 s.
        Scale(*in, settings.buttonPath,
              AnimationCurve::Smooth({{0.0f, 0.6f}, {0.2f, 1.1f}, {0.3f, 1.0f}}));
        in->AddFloatCurve(settings.buttonPath, AlphaProperty,
                          AnimationCurve::Smooth({{0.0f, 0.0f}, {0.15f, 1.0f}, {0.3f, 1.0f}}));
        // Appended after the panel, which keeps that one at layer 0. These transitions test only
        // the button's bool, so clearing the panel's bool does not reset the button; game code has
        // to clear both.
        layers.push_back({
            .name = "Button",
            .states = {{.name = ButtonHiddenState,
                        .clip = std::move(hidden),
                        .loop = true,
                        .transitions = {{.to = ButtonInState,
                                         .conditions = {{IsInButtonParameter, true}}}}},
                       {.name = ButtonInState,
                        .clip = std::move(in),
                        .loop = false,
                        .transitions = {{.to = ButtonHiddenState,
                                         .conditions = {{IsInButtonParameter, false}}}}}},
            .defaultState = ButtonHiddenState,
        });
    }
    // Both bools are declared even when there is no button layer, so the parameters are the same
    // for every panel.
    return std::make_shared<const AnimatorController>(
        "Panel",
        std::vector<AnimatorController::Parameter>{{IsInParameter, false},
                                                   {IsInButtonParameter, false}},
        std::move(layers));
}

}  // namespace content
