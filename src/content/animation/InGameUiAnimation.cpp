/*
 * Assembles the state machines for the popup, start prompt, coin counter and buttons of the
 * in-game canvas. The popup borrows its clips from PanelAnimation, while the others build short
 * scale clips here, some with an added alpha curve. Elements with an on and an off look share
 * TwoStates, so game code only sets one bool; the coin counter has no parameter and is triggered
 * by playing a state. Each call builds a new controller.
 */
#include "content/animation/InGameUiAnimation.h"

#include <utility>
#include <vector>

namespace content {

namespace {

using platform::AnimationClip;
using platform::AnimationCurve;
using platform::AnimatorController;

// Drives all three axes with one curve, so the object keeps its proportions. The clip is returned
// mutable because some callers still add an alpha curve.
std::shared_ptr<AnimationClip> ScaleClip(const char* name, const std::string& path,
                                         AnimationCurve curve) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->AddTransformCurve(path, AnimationClip::TransformProperty::LocalScale, curve, curve,
                            curve);
    return clip;
}

// A layer of two states switched by one bool: `off` while it is false, `on` while it is true.
std::shared_ptr<const AnimatorController> TwoStates(const char* parameter, bool start,
                                                    AnimatorController::State off,
                                                    AnimatorController::State on) {
    // Replaces any transitions the caller put in the states. The two names must differ, since they
    // are the targets of the transitions.
    off.transitions = {{.to = on.name, .conditions = {{parameter, true}}}};
    on.transitions = {{.to = off.name, .conditions = {{parameter, false}}}};
    // Copied before the states are moved into the layer below, which would leave their names
    // unusable. Picking it from `start` makes the first state agree with the parameter's initial
    // value.
    const std::string defaultState = start ? on.name : off.name;
    return std::make_shared<const AnimatorController>(
        parameter, std::vector<AnimatorController::Parameter>{{parameter, start}},
        std::vector<AnimatorController::Layer>{{.name = "Base",
                                                .states = {std::move(off), std::move(on)},
                                                .defaultState = defaultState}});
}

}  // namespace

std::shared_ptr<const AnimatorController> InGameUiAnimation::Popup(
    const PanelAnimation::Settings& settings) {
    // State and clip names do not line up here: the resting state "Hide" plays HiddenClip, and the
    // exit "Out" plays HideClip. Only the two transitions that can interrupt a slide halfway, "In"
    // to "Out" and "Out" to "In", blend for 0.1 s; the rest join clips at matching or nearly
    // matching poses.
    constexpr const char* IsIn = PanelAnimation::IsInParameter;
    return std::make_shared<const AnimatorController>(
        "Popup", std::vector<AnimatorController::Parameter>{{IsIn, false}},
        std::vector<AnimatorController::Layer>{{
            .name = "Popup",
            .states =
                {{.name = "Hide",
                  .clip = PanelAnimation::HiddenClip(settings),
                  .loop = true,
                  .transitions = {{.to = "In", .conditions = {{IsIn, true}}}}},
                 {.name = "In",
                  .clip = PanelAnimation::SlideInClip(settings),
                  .transitions = {{.to = "Out", .conditions = {{IsIn, false}}, .duration = 0.1f},
                                  {.to = "Loop", .exitTime = 1.0f}}},
                 {.name = "Loop",
                  .clip = PanelAnimation::LoopClip(settings),
                  .loop = true,
                  .transitions = {{.to = "Out", .conditions = {{IsIn, false}}}}},
                 {.name = "Out",
                  .clip = PanelAnimation::HideClip(settings),
                  .transitions = {{.to = "In", .conditions = {{IsIn, true}}, .duration = 0.1f},
                                  {.to = "Hide", .exitTime = 1.0f}}}},
            .defaultState = "Hide",
        }});
}

std::shared_ptr<const AnimatorController> InGameUiAnimation::Prompt() {
    // Holds scale and alpha at 1 explicitly, so that leaving "Ready" in the middle of a pulse
    // restores both.
    auto waiting = ScaleClip("Waiting", "", AnimationCurve::Constant(1.0f));
    waiting->AddFloatCurve("", PanelAnimation::AlphaProperty, AnimationCurve::Constant(1.0f));
    auto ready =
        ScaleClip("Ready", "", AnimationCurve::Smooth({{0.0f, 1.0f}, {0.6f, 1.08f}, {1.2f, 1.0f}}));
    // Uses the same key times as the scale, so the prompt is faintest (0.65) at 0.6 s, just when
    // it is largest (1.08).
    ready->AddFloatCurve("", PanelAnimation::AlphaProperty,
                         AnimationCurve::Smooth({{0.0f, 1.0f}, {0.6f, 0.65f}, {1.2f, 1.0f}}));
    return TwoStates("IsReady", true, {.name = "Waiting", .clip = waiting, .loop = true},
                     {.name = "Ready", .clip = ready, .loop = true});
}

std::shared_ptr<const AnimatorController> InGameUiAnimation::CoinCounter(const std::string& path) {
    auto idle = ScaleClip("Idle", path, AnimationCurve::Constant(1.0f));
    // Grows to 1.3 in 0.08 s and takes 0.14 s to shrink back, ending at the idle scale so that the
    // return is not visible.
    auto add = ScaleClip("AddCoin", path,
                         AnimationCurve::Smooth({{0.0f, 1.0f}, {0.08f, 1.3f}, {0.22f, 1.0f}}));
    // No transition leads into "AddCoin"; game code plays it by name, and the exit time of 1
    // returns it to "Idle" after one full pass.
    return std::make_shared<const AnimatorController>(
        "CoinCounter", std::vector<AnimatorController::Parameter>{},
        std::vector<AnimatorController::Layer>{
            {.name = "Base",
             .states = {{.name = "Idle", .clip = idle, .loop = true},
                        {.name = "AddCoin",
                         .clip = add,
                         .transitions = {{.to = "Idle", .exitTime = 1.0f}}}},
             .defaultState = "Idle"}});
}

std::shared_ptr<const AnimatorController> InGameUiAnimation::AttackButton(
    const std::string& highlightPath) {
    auto unselected = ScaleClip("Unselected", "", AnimationCurve::Constant(0.9f));
    unselected->AddFloatCurve(highlightPath, PanelAnimation::AlphaProperty,
                              AnimationCurve::Constant(0.0f));
    // Starts from the unselected scale of 0.9, overshoots to 1.1 and rests at 1.05. Looping it
    // would replay that jump every 0.2 s, so only "Unselected" is marked as looping.
    auto selected = ScaleClip("Selected", "",
                              AnimationCurve::Smooth({{0.0f, 0.9f}, {0.12f, 1.1f}, {0.2f, 1.05f}}));
    // The highlight starts at the unselected alpha of 0 and is fully visible at 0.12 s, together
    // with the peak of the scale.
    selected->AddFloatCurve(highlightPath, PanelAnimation::AlphaProperty,
                            AnimationCurve::Smooth({{0.0f, 0.0f}, {0.12f, 1.0f}}));
    return TwoStates("IsSelect", false, {.name = "Unselected", .clip = unselected, .loop = true},
                     {.name = "Selected", .clip = selected});
}

std::shared_ptr<const AnimatorController> InGameUiAnimation::Press() {
    // Each clip begins at the scale where the other ends, 0.92 or 1, so a completed press and its
    // release join up. "Up" is the default state, so a new animator also starts with this short
    // growth.
    auto up = ScaleClip("Up", "", AnimationCurve::Smooth({{0.0f, 0.92f}, {0.08f, 1.0f}}));
    auto down = ScaleClip("Down", "", AnimationCurve::Smooth({{0.0f, 1.0f}, {0.06f, 0.92f}}));
    return TwoStates("IsPointerDown", false, {.name = "Up", .clip = up},
                     {.name = "Down", .clip = down});
}

}  // namespace content
