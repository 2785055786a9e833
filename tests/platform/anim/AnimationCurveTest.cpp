#include "platform/anim/AnimationCurve.h"

#include <cmath>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AnimatorCurve, SamplesAtKnownTimesAndHoldsTheEnds) {
    const AnimationCurve linear =
        AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 10.0f}, {3.0f, 30.0f}});
    // Two keys, both ends flat: the smoothstep 3s² - 2s³ scaled to 10.
    const AnimationCurve smooth = AnimationCurve::Smooth({{0.0f, 0.0f}, {1.0f, 10.0f}});
    // The middle key rises through: its tangent is the neighbours' slope, (30 - 0) / 2 = 15.
    const AnimationCurve through =
        AnimationCurve::Smooth({{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 30.0f}});
    struct Case {
        const AnimationCurve* curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {&linear, -1.0f, 0.0f},
        {&linear, 0.25f, 2.5f},
        {&linear, 1.0f, 10.0f},
        {&linear, 2.0f, 20.0f},
        {&linear, 5.0f, 30.0f},
        {&linear, std::nanf(""), 0.0f},
        {&smooth, 0.25f, 1.5625f},
        {&smooth, 0.5f, 5.0f},
        {&smooth, 0.75f, 8.4375f},
        {&smooth, 2.0f, 10.0f},
        {&through, 0.5f, 3.125f},
        {&through, 1.0f, 10.0f},
        // 10·h00 + 15·h10 + 30·h01 with s = 0.5 over a span of width 1 (end tangent flat).
        {&through, 1.5f, 21.875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-4f);
    }
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(7.0f).Evaluate(-3.0f), 7.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(7.0f).Evaluate(100.0f), 7.0f);
    EXPECT_TRUE(AnimationCurve().Empty());
    EXPECT_FLOAT_EQ(linear.Duration(), 3.0f);
}

TEST(AnimatorCurve, SmoothCurvesStayWithinTheirKeysAtTurningPoints) {
    const AnimationCurve peak = AnimationCurve::Smooth({{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}});
    for (int i = 0; i <= 200; ++i) {
        const float value = peak.Evaluate(i * 0.01f);
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 10.0f);
    }
    EXPECT_NEAR(peak.Evaluate(1.5f), 5.0f, 1e-4f);
}

TEST(AnimatorCurve, ExplicitTangentsAreSlopesPerSecondAndKeysAreSorted) {
    // Slope 1 at both ends of a span two seconds wide is the straight line itself; a tangent
    // taken per unit of the span's parameter instead would bend it.
    const AnimationCurve line({
        {.time = 2.0f, .value = 2.0f, .inTangent = 1.0f},
        {.time = 0.0f, .value = 0.0f, .outTangent = 1.0f},
    });
    for (const float t : {0.25f, 0.5f, 1.0f, 1.7f}) {
        EXPECT_NEAR(line.Evaluate(t), t, 1e-5f);
    }
    // Two keys at one time make a step.
    const AnimationCurve step({
        {.time = 0.0f, .value = 0.0f, .interpolation = AnimationCurve::Interpolation::Linear},
        {.time = 1.0f, .value = 1.0f, .interpolation = AnimationCurve::Interpolation::Linear},
        {.time = 1.0f, .value = 5.0f, .interpolation = AnimationCurve::Interpolation::Linear},
        {.time = 2.0f, .value = 5.0f},
    });
    EXPECT_NEAR(step.Evaluate(0.999f), 0.999f, 1e-5f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.5f), 5.0f);
}

}  // namespace
}  // namespace platform
