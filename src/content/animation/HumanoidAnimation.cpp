/*
 * Builds the keyframed clips for the HumanoidBody figure and wires them into two state machines,
 * one for the player and one for the zombie. Each clip function starts an empty clip, writes the
 * hips' position and the rotation of all seven joints through the small helpers, and returns the
 * clip as read-only. Looping clips end on the values they start from, so they repeat without a
 * jump. The controller functions call the clip functions on first use and hand out the same
 * controller afterwards.
 */
#include "content/animation/HumanoidAnimation.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "content/animation/HumanoidBody.h"

namespace content {

namespace {

using platform::AnimationClip;
using platform::AnimationCurve;
using platform::AnimatorController;
using Points = std::initializer_list<AnimationCurve::Point>;

// Takes {seconds, value} keys as a braced list, so the clips below can write their curves inline.
AnimationCurve Smooth(Points points) {
    return AnimationCurve::Smooth(points);
}
// Angles that stay still are keyed with this rather than left out, so that a clip overwrites
// whatever the previous state left there.
AnimationCurve Hold(float value) {
    return AnimationCurve::Constant(value);
}

// Shorthands that key all three Euler angles of a joint, or the hips' position around its rest.
void Turn(AnimationClip& clip, const char* path, AnimationCurve x, AnimationCurve y,
          AnimationCurve z) {
    // The curves give the joint's whole local rotation in degrees, relative to its parent: a turn
    // of the spine also carries the head and arms.
    clip.AddTransformCurve(path, AnimationClip::TransformProperty::LocalEulerAngles, std::move(x),
                           std::move(y), std::move(z));
}
// Pins Y and Z to zero as well as keying X. This is what straightens a spine that the run had
// twisted about Y once the idle clip takes over.
void TurnX(AnimationClip& clip, const char* path, AnimationCurve x) {
    Turn(clip, path, std::move(x), Hold(0.0f), Hold(0.0f));
}
void PlaceHips(AnimationClip& clip, AnimationCurve y, AnimationCurve z) {
    // Y and Z are positions under the root, not offsets from the rest pose, so callers add their
    // offsets to HipsPosition.y themselves.
    clip.AddTransformCurve(HumanoidBody::HipsPath, AnimationClip::TransformProperty::LocalPosition,
                           Hold(HumanoidBody::HipsPosition.x), std::move(y), std::move(z));
}

// A swing of the given amplitude about `centre` over `cycle` seconds, starting at centre -
// amplitude (or + when `reversed`), at the far end halfway and back at the start when the cycle
// ends.
AnimationCurve Swing(float centre, float amplitude, float cycle, bool reversed = false) {
    // Negating the amplitude swaps the two ends: Swing(0, 35, 0.5, true) gives 35 at 0 s, -35 at
    // 0.25 s and 35 at 0.5 s.
    const float a = reversed ? -amplitude : amplitude;
    return Smooth({{0.0f, centre - a}, {cycle * 0.5f, centre + a}, {cycle, centre - a}});
}

// Two bobs per cycle (one per step), low at footfall.
AnimationCurve Bob(float low, float high, float cycle) {
    // With a 0.5 s cycle the lows fall at 0, 0.25 and 0.5 s, just when a Swing of the same cycle
    // has the legs furthest apart, and the highs at 0.125 and 0.375 s, as the legs pass. Clips
    // must therefore give both helpers the same cycle.
    return Smooth({{0.0f, low},
                   {cycle * 0.25f, high},
                   {cycle * 0.5f, low},
                   {cycle * 0.75f, high},
                   {cycle, low}});
}

// The clip stays mutable while curves are added; it becomes const when the clip functions return
// it.
std::shared_ptr<AnimationClip> NewClip(std::string name) {
    return std::make_shared<AnimationClip>(std::move(name));
}

}  // namespace

std::shared_ptr<const AnimationClip> HumanoidAnimation::IdleClip() {
    auto clip = NewClip("Idle");
    const float h = HumanoidBody::HipsPosition.y;
    PlaceHips(*clip, Smooth({{0.0f, h}, {1.0f, h - 0.015f}, {2.0f, h}}), Hold(0.0f));
    Turn(*clip, HumanoidBody::HipsPath, Hold(0.0f), Hold(0.0f), Hold(0.0f));
    TurnX(*clip, HumanoidBody::SpinePath, Smooth({{0.0f, 0.0f}, {1.0f, 3.0f}, {2.0f, 0.0f}}));
    // The head hangs under the spine, so its -2 degrees take back most of the spine's 3 and the
    // face tips by only 1 degree with each breath.
    TurnX(*clip, HumanoidBody::HeadPath, Smooth({{0.0f, 0.0f}, {1.0f, -2.0f}, {2.0f, 0.0f}}));
    Turn(*clip, HumanoidBody::ArmLPath, Hold(0.0f), Hold(0.0f),
         Smooth({{0.0f, -6.0f}, {1.0f, -9.0f}, {2.0f, -6.0f}}));
    Turn(*clip, HumanoidBody::ArmRPath, Hold(0.0f), Hold(0.0f),
         Smooth({{0.0f, 6.0f}, {1.0f, 9.0f}, {2.0f, 6.0f}}));
    TurnX(*clip, HumanoidBody::LegLPath, Hold(0.0f));
    TurnX(*clip, HumanoidBody::LegRPath, Hold(0.0f));
    return clip;
}

// Positive X turns a hanging limb backwards (and leans the spine forwards), so a leg forward is
// negative; each arm swings against the leg on its side.
std::shared_ptr<const AnimationClip> HumanoidAnimation::RunClip() {
    // Every swing and bob below shares this cycle, which keeps arms, legs and hips in step. At 0 s
    // the left leg is at -40 (forward) and the left arm at +35 (back), with the right side
    // mirrored.
    const float cycle = RunCycleSeconds;
    auto clip = NewClip("FastRun");
    const float h = HumanoidBody::HipsPosition.y;
    PlaceHips(*clip, Bob(h - 0.05f, h + 0.05f, cycle), Hold(0.0f));
    Turn(*clip, HumanoidBody::HipsPath, Hold(0.0f), Swing(0.0f, 6.0f, cycle), Hold(0.0f));
    // The spine twists against the hips: when they are at -6 degrees it is at +8, which leaves the
    // chest turned about 2 degrees the other way.
    Turn(*clip, HumanoidBody::SpinePath, Hold(15.0f), Swing(0.0f, 8.0f, cycle, true), Hold(0.0f));
    // Takes back 10 of the spine's 15 degrees of lean, so the figure looks ahead rather than at
    // the ground.
    TurnX(*clip, HumanoidBody::HeadPath, Hold(-10.0f));
    Turn(*clip, HumanoidBody::ArmLPath, Swing(0.0f, 35.0f, cycle, true), Hold(0.0f), Hold(-8.0f));
    Turn(*clip, HumanoidBody::ArmRPath, Swing(0.0f, 35.0f, cycle), Hold(0.0f), Hold(8.0f));
    TurnX(*clip, HumanoidBody::LegLPath, Swing(0.0f, 40.0f, cycle));
    TurnX(*clip, HumanoidBody::LegRPath, Swing(0.0f, 40.0f, cycle, true));
    return clip;
}

std::shared_ptr<const AnimationClip> HumanoidAnimation::CheerClip() {
    const float cycle = 0.8f;
    auto clip = NewClip("Goal");
    const float h = HumanoidBody::HipsPosition.y;
    // One hop per cycle, from rest height to 0.2 above it at 0.4 s and back.
    PlaceHips(*clip, Smooth({{0.0f, h}, {cycle * 0.5f, h + 0.2f}, {cycle, h}}), Hold(0.0f));
    Turn(*clip, HumanoidBody::HipsPath, Hold(0.0f), Hold(0.0f), Hold(0.0f));
    TurnX(*clip, HumanoidBody::SpinePath, Hold(-5.0f));
    TurnX(*clip, HumanoidBody::HeadPath, Hold(-15.0f));
    // Z turns a hanging arm outwards: -150 on the left arm and +150 on the right raise both
    // above the head; they wave twice per hop.
    const auto wave = [cycle](float sign) {
        return Smooth({{0.0f, sign * 150.0f},
                       {cycle * 0.25f, sign * 170.0f},
                       {cycle * 0.5f, sign * 150.0f},
                       {cycle * 0.75f, sign * 170.0f},
                       {cycle, sign * 150.0f}});
    };
    Turn(*clip, HumanoidBody::ArmLPath, Hold(0.0f), Hold(0.0f), wave(-1.0f));
    Turn(*clip, HumanoidBody::ArmRPath, Hold(0.0f), Hold(0.0f), wave(1.0f));
    // Both legs swing forward together and reach -15 degrees at the top of the hop, so they hang
    // straight again on landing.
    const auto tuck = Smooth({{0.0f, 0.0f}, {cycle * 0.5f, -15.0f}, {cycle, 0.0f}});
    TurnX(*clip, HumanoidBody::LegLPath, tuck);
    TurnX(*clip, HumanoidBody::LegRPath, tuck);
    return clip;
}

// Backwards onto the ground with a small bounce: the hips drop and tip over to lie flat, half a
// unit behind where the figure stood, arms flung out.
std::shared_ptr<const AnimationClip> HumanoidAnimation::FallClip() {
    // The first keys equal the idle clip's first pose, including the arms at 6 degrees outwards,
    // so a fall from standing starts without a jump. The last keys are the lying pose, at 1 s.
    auto clip = NewClip("Death");
    const float h = HumanoidBody::HipsPosition.y;
    // The hips land at 0.18 after 0.7 s, rebound to 0.26 and settle at 0.2, about the height of a
    // body lying on the ground. Z reaches -0.6 at the landing and stays there, so only the bounce
    // moves afterwards.
    PlaceHips(*clip, Smooth({{0.0f, h}, {0.7f, 0.18f}, {0.85f, 0.26f}, {1.0f, 0.2f}}),
              Smooth({{0.0f, 0.0f}, {0.7f, -0.6f}, {1.0f, -0.6f}}));
    // The tilt shares the height's key times: it overshoots to -92 degrees at the landing, gives
    // way to -84 in the bounce and ends flat at -90. Change both sets of keys together.
    Turn(*clip, HumanoidBody::HipsPath,
         Smooth({{0.0f, 0.0f}, {0.7f, -92.0f}, {0.85f, -84.0f}, {1.0f, -90.0f}}), Hold(0.0f),
         Hold(0.0f));
    TurnX(*clip, HumanoidBody::SpinePath, Smooth({{0.0f, 0.0f}, {0.7f, -10.0f}, {1.0f, -5.0f}}));
    TurnX(*clip, HumanoidBody::HeadPath, Smooth({{0.0f, 0.0f}, {0.8f, -20.0f}, {1.0f, -15.0f}}));
    const auto fling = [](float sign) {
        return Smooth({{0.0f, sign * 6.0f}, {0.5f, sign * 80.0f}, {1.0f, sign * 75.0f}});
    };
    const auto lift = Smooth({{0.0f, 0.0f}, {0.7f, -20.0f}, {1.0f, -15.0f}});
    Turn(*clip, HumanoidBody::ArmLPath, lift, Hold(0.0f), fling(-1.0f));
    Turn(*clip, HumanoidBody::ArmRPath, lift, Hold(0.0f), fling(1.0f));
    // The legs rise by different amounts, so the body does not land symmetrically.
    TurnX(*clip, HumanoidBody::LegLPath, Smooth({{0.0f, 0.0f}, {0.6f, -35.0f}, {1.0f, -20.0f}}));
    TurnX(*clip, HumanoidBody::LegRPath, Smooth({{0.0f, 0.0f}, {0.6f, -15.0f}, {1.0f, -8.0f}}));
    return clip;
}

std::shared_ptr<const AnimationClip> HumanoidAnimation::ZombieRunClip() {
    const float cycle = 0.9f;
    auto clip = NewClip("ZombieRun");
    const float h = HumanoidBody::HipsPosition.y;
    // A shallower, uneven bob than the run's: 0.03 below rest height and 0.02 above it.
    PlaceHips(*clip, Bob(h - 0.03f, h + 0.02f, cycle), Hold(0.0f));
    Turn(*clip, HumanoidBody::HipsPath, Hold(0.0f), Hold(0.0f), Swing(0.0f, 4.0f, cycle));
    TurnX(*clip, HumanoidBody::SpinePath, Hold(18.0f));
    // The constant 12 degrees about Z keep the head cocked to one side.
    Turn(*clip, HumanoidBody::HeadPath, Hold(-5.0f), Hold(0.0f), Hold(12.0f));
    // Arms held out in front, bobbing against each other.
    Turn(*clip, HumanoidBody::ArmLPath, Swing(-80.0f, 5.0f, cycle), Hold(0.0f), Hold(-4.0f));
    // Around -80 degrees the arms point almost straight ahead of the chest, moving between -85 and
    // -75. The left arm moves in phase with the left leg here, unlike in the player's run.
    Turn(*clip, HumanoidBody::ArmRPath, Swing(-80.0f, 5.0f, cycle, true), Hold(0.0f), Hold(4.0f));
    TurnX(*clip, HumanoidBody::LegLPath, Swing(0.0f, 25.0f, cycle));
    TurnX(*clip, HumanoidBody::LegRPath, Swing(0.0f, 25.0f, cycle, true));
    return clip;
}

std::shared_ptr<const AnimationClip> HumanoidAnimation::ZombieBiteClip() {
    const float cycle = 0.5f;
    auto clip = NewClip("ZombieBite");
    // The hips stay lowered by 0.1 for the whole clip; the attack comes from the spine, head and
    // arms alone.
    PlaceHips(*clip, Hold(HumanoidBody::HipsPosition.y - 0.1f), Hold(0.0f));
    Turn(*clip, HumanoidBody::HipsPath, Hold(0.0f), Hold(0.0f), Hold(0.0f));
    // Centre 32.5 and amplitude 7.5 give a lean from 25 to 40 degrees and back in each 0.5 s bite.
    TurnX(*clip, HumanoidBody::SpinePath, Swing(32.5f, 7.5f, cycle));
    TurnX(*clip, HumanoidBody::HeadPath, Swing(0.0f, 10.0f, cycle));
    // Reversed, so the arms go from -60 to -110 while the spine bends from 25 to 40: they lift as
    // the body lunges and drop as it draws back. Both arms share the curve and strike together.
    const auto claw = Swing(-85.0f, 25.0f, cycle, true);
    Turn(*clip, HumanoidBody::ArmLPath, claw, Hold(0.0f), Hold(-4.0f));
    Turn(*clip, HumanoidBody::ArmRPath, claw, Hold(0.0f), Hold(4.0f));
    // A fixed stride, left leg forward and right leg back.
    TurnX(*clip, HumanoidBody::LegLPath, Hold(-15.0f));
    TurnX(*clip, HumanoidBody::LegRPath, Hold(20.0f));
    return clip;
}

std::shared_ptr<const AnimatorController> HumanoidAnimation::PlayerController() {
    // The function-local static is initialised once, even if threads race to the first call. With
    // no parameters and no transitions, a state lasts until game code plays another.
    static const auto controller = std::make_shared<const AnimatorController>(
        "Player", std::vector<AnimatorController::Parameter>{},
        std::vector<AnimatorController::Layer>{{
            .name = "Base",
            .states = {{.name = IdleState, .clip = IdleClip(), .loop = true},
                       {.name = FastRunState, .clip = RunClip(), .loop = true},
                       {.name = GoalState, .clip = CheerClip(), .loop = true},
                       {.name = DeathState, .clip = FallClip(), .loop = false}},
            .defaultState = IdleState,
        }});
    return controller;
}

std::shared_ptr<const AnimatorController> HumanoidAnimation::ZombieController() {
    // The two transitions test opposite values of one bool, so at most one is open at a time, and
    // each blends for 0.2 s. No transition leads into or out of the death state: it must be played
    // by name, and changes to the bool no longer matter once it is entered.
    static const auto controller = std::make_shared<const AnimatorController>(
        "Zombie", std::vector<AnimatorController::Parameter>{{IsBitingParameter, false}},
        std::vector<AnimatorController::Layer>{{
            .name = "Base",
            .states = {{.name = ZombieRunState,
                        .clip = ZombieRunClip(),
                        .loop = true,
                        .transitions = {{.to = ZombieBiteState,
                                         .conditions = {{IsBitingParameter, true}},
                                         .duration = 0.2f}}},
                       {.name = ZombieBiteState,
                        .clip = ZombieBiteClip(),
                        .loop = true,
                        .transitions = {{.to = ZombieRunState,
                                         .conditions = {{IsBitingParameter, false}},
                                         .duration = 0.2f}}},
                       {.name = DeathState, .clip = FallClip(), .loop = false}},
            .defaultState = ZombieRunState,
        }});
    return controller;
}

}  // namespace content
