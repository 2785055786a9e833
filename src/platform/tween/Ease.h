#pragma once

namespace platform {

// How a tween's progress (0 to 1 over its duration) maps to the share of the way covered. Every
// curve runs from 0 at the start to 1 at the end and never leaves [0, 1], so rotations and
// integer counts never overshoot their targets.
enum class Ease : int {
    Linear,
    InQuad,   // t^2
    OutQuad,  // 1 - (1 - t)^2
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
};

// The ease a tween gets unless it asks for another.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// The share of the way covered at progress `t` (clamped to [0, 1]).
float EvaluateEase(Ease ease, float t);

}  // namespace platform
