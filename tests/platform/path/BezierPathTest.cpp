#include "platform/path/BezierPath.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

using Eop = EndOfPathInstruction;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// 40 units along +Z. The handles sit unevenly (1 and 4 units from the start), so the curve's
// parameter runs at a very uneven speed: only an arc-length lookup puts distance 20 at z = 20.
BezierPath StraightPath() {
    BezierPath path(glm::vec3(1.0f, 2.0f, 0.0f));
    path.AddSegment({1.0f, 2.0f, 1.0f}, {1.0f, 2.0f, 4.0f}, {1.0f, 2.0f, 40.0f});
    return path;
}

// The usual cubic approximation of a quarter circle of radius 10 in the XZ plane, from (10, 0, 0)
// to (0, 0, 10), counter-clockwise seen from above.
constexpr float kRadius = 10.0f;
BezierPath QuarterCircle() {
    const float handle = kRadius * 4.0f / 3.0f * (std::numbers::sqrt2_v<float> - 1.0f);
    BezierPath path(glm::vec3(kRadius, 0.0f, 0.0f));
    path.AddSegment({kRadius, 0.0f, handle}, {handle, 0.0f, kRadius}, {0.0f, 0.0f, kRadius});
    return path;
}

TEST(BezierPathStraight, PointsFollowArcLengthAndStopAtTheEnds) {
    const BezierPath path = StraightPath();
    ASSERT_NEAR(path.Length(), 40.0f, 1e-4f);

    struct Case {
        float distance;
        float expectedZ;
    };
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0.0f, 0.0f},   {0.5f, 0.5f},       {10.0f, 10.0f},        {20.0f, 20.0f},
        {39.9f, 39.9f}, {40.0f, 40.0f},     {55.0f, 40.0f},        {kInfinity, 40.0f},
        {-5.0f, 0.0f},  {-kInfinity, 0.0f}, {std::nanf(""), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectNear(path.GetPointAtDistance(c.distance, Eop::Stop), {1.0f, 2.0f, c.expectedZ},
                   1e-4f);
        ExpectNear(path.GetDirectionAtDistance(c.distance, Eop::Stop), {0.0f, 0.0f, 1.0f}, 1e-5f);
    }
    // The ends are the anchors themselves, not points close to them.
    EXPECT_EQ(path.GetPointAtDistance(path.Length(), Eop::Stop), path.EndPoint());
    EXPECT_EQ(path.GetPointAtDistance(1000.0f, Eop::Stop), glm::vec3(1.0f, 2.0f, 40.0f));
    EXPECT_EQ(path.GetPointAtDistance(-1.0f, Eop::Stop), glm::vec3(1.0f, 2.0f, 0.0f));
}

TEST(BezierPathStraight, RunnerReachesTheEndAfterLengthOverSpeedAndStays) {
    // A runner at 4 units per second on 60 frames per second, as the player steps it.
    const BezierPath path = StraightPath();
    float travelled = 0.0f;
    for (int frame = 1; frame <= 900; ++frame) {
        travelled += 4.0f * (1.0f / 60.0f);
        const glm::vec3 point = path.GetPointAtDistance(travelled, Eop::Stop);
        if (frame == 600) {
            ExpectNear(point, path.EndPoint(), 1e-3f);
        }
        if (frame == 300) {
            ExpectNear(point, {1.0f, 2.0f, 20.0f}, 1e-3f);
        }
    }
    EXPECT_EQ(path.GetPointAtDistance(travelled, Eop::Stop), path.EndPoint());
}

TEST(BezierPathStraight, LoopWrapsAndReverseWalksBack) {
    const BezierPath path = StraightPath();
    struct Case {
        Eop instruction;
        float distance;
        float expectedZ;
        float expectedDirectionZ;
    };
    const Case cases[] = {
        {Eop::Loop, 50.0f, 10.0f, 1.0f},      {Eop::Loop, -10.0f, 30.0f, 1.0f},
        {Eop::Loop, 130.0f, 10.0f, 1.0f},     {Eop::Reverse, 30.0f, 30.0f, 1.0f},
        {Eop::Reverse, 50.0f, 30.0f, -1.0f},  {Eop::Reverse, 90.0f, 10.0f, 1.0f},
        {Eop::Reverse, -10.0f, 10.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.instruction) << " " << c.distance);
        ExpectNear(path.GetPointAtDistance(c.distance, c.instruction), {1.0f, 2.0f, c.expectedZ},
                   1e-3f);
        ExpectNear(path.GetDirectionAtDistance(c.distance, c.instruction),
                   {0.0f, 0.0f, c.expectedDirectionZ}, 1e-5f);
    }
}

TEST(BezierPathCurve, QuarterCircleHasArcLengthAndEvenSpacing) {
    const BezierPath path = QuarterCircle();
    const float arc = kRadius * std::numbers::pi_v<float> / 2.0f;
    EXPECT_NEAR(path.Length(), arc, 1e-3f * arc);

    // Equal distances along a (near) circle subtend equal chords.
    constexpr int kSteps = 12;
    const float step = path.Length() / kSteps;
    const float expectedChord = 2.0f * kRadius * std::sin(step / (2.0f * kRadius));
    glm::vec3 previous = path.GetPointAtDistance(0.0f, Eop::Stop);
    for (int i = 1; i <= kSteps; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 point = path.GetPointAtDistance(step * static_cast<float>(i), Eop::Stop);
        EXPECT_NEAR(glm::distance(point, previous), expectedChord, 1e-3f * expectedChord);
        EXPECT_NEAR(glm::length(point), kRadius, 3e-3f * kRadius);
        // The direction of travel is the tangent: at right angles to the radius, pointing on.
        const glm::vec3 direction =
            path.GetDirectionAtDistance(step * static_cast<float>(i), Eop::Stop);
        EXPECT_NEAR(glm::length(direction), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(direction, glm::normalize(point)), 0.0f, 2e-3f);
        EXPECT_GT(glm::dot(direction, point - previous), 0.0f);
        previous = point;
    }
    EXPECT_EQ(path.GetPointAtDistance(path.Length(), Eop::Stop), glm::vec3(0.0f, 0.0f, kRadius));
    ExpectNear(path.GetDirectionAtDistance(0.0f, Eop::Stop), {0.0f, 0.0f, 1.0f}, 1e-6f);
    ExpectNear(path.GetDirectionAtDistance(path.Length(), Eop::Stop), {-1.0f, 0.0f, 0.0f}, 1e-6f);
    ExpectNear(path.GetPointAtTime(0.5f, Eop::Stop),
               path.GetPointAtDistance(0.5f * path.Length(), Eop::Stop), 1e-6f);
}

TEST(BezierPathCurve, RunnerKeepsConstantSpeedOnAnUnevenlyParameterisedCurve) {
    // Handles of very different lengths: the parameter crawls at the start and runs some 35 times
    // faster in the middle. Small equal steps of distance must still be equal steps along the
    // curve, and the steps must add up to the length. (The curve bends gently enough that a
    // chord of one step is its arc to well within the tolerance.)
    BezierPath path(glm::vec3(0.0f));
    path.AddSegment({0.0f, 0.0f, 0.3f}, {2.0f, 3.0f, 20.0f}, {10.0f, 0.0f, 20.0f});
    constexpr float kStep = 0.05f;
    glm::vec3 previous = path.GetPointAtDistance(0.0f, Eop::Stop);
    float travelled = 0.0f;
    float walked = 0.0f;
    while (travelled + kStep < path.Length()) {
        travelled += kStep;
        const glm::vec3 point = path.GetPointAtDistance(travelled, Eop::Stop);
        const float chord = glm::distance(point, previous);
        ASSERT_NEAR(chord, kStep, 2e-4f) << "at distance " << travelled;
        walked += chord;
        previous = point;
    }
    walked += glm::distance(path.EndPoint(), previous);
    EXPECT_NEAR(walked, path.Length(), 1e-3f * path.Length());
}

TEST(BezierPathSegments, AnchorsJoinSegmentsWithoutGaps) {
    // An L of two straight legs (10 along +Z, then 5 along +X) and a smooth curved third leg.
    const std::array<BezierPath::Anchor, 4> anchors = {{
        {.position = {0.0f, 0.0f, 0.0f}, .outControl = {0.0f, 0.0f, 2.0f}},
        {.position = {0.0f, 0.0f, 10.0f},
         .inControl = {0.0f, 0.0f, 7.0f},
         .outControl = {1.0f, 0.0f, 10.0f}},
        {.position = {5.0f, 0.0f, 10.0f},
         .inControl = {4.0f, 0.0f, 10.0f},
         .outControl = {8.0f, 0.0f, 10.0f}},
        {.position = {10.0f, 3.0f, 20.0f}, .inControl = {10.0f, 0.0f, 14.0f}},
    }};
    const BezierPath path = BezierPath::FromAnchors(anchors);
    ASSERT_EQ(path.SegmentCount(), 3u);
    EXPECT_EQ(path.StartPoint(), anchors[0].position);
    EXPECT_EQ(path.EndPoint(), anchors[3].position);

    // At the corner the point is the anchor and the direction switches from one leg to the next.
    ExpectNear(path.GetPointAtDistance(10.0f, Eop::Stop), anchors[1].position, 1e-4f);
    ExpectNear(path.GetPointAtDistance(12.0f, Eop::Stop), {2.0f, 0.0f, 10.0f}, 1e-4f);
    ExpectNear(path.GetDirectionAtDistance(9.9f, Eop::Stop), {0.0f, 0.0f, 1.0f}, 1e-5f);
    ExpectNear(path.GetDirectionAtDistance(10.0f, Eop::Stop), {1.0f, 0.0f, 0.0f}, 1e-5f);
    ExpectNear(path.GetPointAtDistance(15.0f, Eop::Stop), anchors[2].position, 1e-4f);

    // Walking the whole path in small steps never jumps, and passes every anchor.
    constexpr float kStep = 0.1f;
    std::array<float, 4> closest = {1e9f, 1e9f, 1e9f, 1e9f};
    glm::vec3 previous = path.StartPoint();
    for (float d = 0.0f; d <= path.Length() + kStep; d += kStep) {
        const glm::vec3 point = path.GetPointAtDistance(d, Eop::Stop);
        ASSERT_LE(glm::distance(point, previous), kStep + 1e-4f) << "at distance " << d;
        for (std::size_t i = 0; i < anchors.size(); ++i) {
            closest[i] = std::min(closest[i], glm::distance(point, anchors[i].position));
        }
        previous = point;
    }
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        EXPECT_LE(closest[i], kStep) << "anchor " << i;
    }
}

TEST(BezierPathSegments, HandlesOnTheirAnchorsStillGiveADirection) {
    // Handles on their anchors make the tangent vanish at both ends of the segment.
    BezierPath path(glm::vec3(0.0f));
    path.AddSegment({0.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 8.0f}, {6.0f, 0.0f, 8.0f});
    EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
    for (float d : {0.0f, 5.0f, 10.0f}) {
        SCOPED_TRACE(d);
        ExpectNear(path.GetDirectionAtDistance(d, Eop::Stop), {0.6f, 0.0f, 0.8f}, 1e-4f);
        ExpectNear(path.GetPointAtDistance(d, Eop::Stop), {0.6f * d, 0.0f, 0.8f * d}, 1e-4f);
    }
}

TEST(BezierPathSegments, CollapsedSegmentInTheMiddleIsSkipped) {
    BezierPath path(glm::vec3(0.0f));
    path.AddSegment({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 3.0f});
    path.AddSegment({0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 3.0f});
    path.AddSegment({1.0f, 0.0f, 3.0f}, {2.0f, 0.0f, 3.0f}, {3.0f, 0.0f, 3.0f});
    EXPECT_NEAR(path.Length(), 6.0f, 1e-5f);
    ExpectNear(path.GetPointAtDistance(3.0f, Eop::Stop), {0.0f, 0.0f, 3.0f}, 1e-5f);
    ExpectNear(path.GetPointAtDistance(4.5f, Eop::Stop), {1.5f, 0.0f, 3.0f}, 1e-5f);
    ExpectNear(path.GetDirectionAtDistance(3.0f, Eop::Stop), {1.0f, 0.0f, 0.0f}, 1e-5f);
}

TEST(BezierPathDegenerate, ZeroLengthPathAnswersItsStartPoint) {
    const glm::vec3 start(3.0f, -1.0f, 7.0f);
    BezierPath collapsed(start);
    collapsed.AddSegment(start, start, start);
    const std::vector<BezierPath::Anchor> noAnchors;
    const BezierPath paths[] = {BezierPath(), BezierPath(start), collapsed,
                                BezierPath::FromAnchors(noAnchors)};
    for (const BezierPath& path : paths) {
        EXPECT_EQ(path.Length(), 0.0f);
        for (Eop instruction : {Eop::Stop, Eop::Loop, Eop::Reverse}) {
            for (float d : {-1.0f, 0.0f, 5.0f}) {
                SCOPED_TRACE(::testing::Message() << static_cast<int>(instruction) << " " << d);
                EXPECT_EQ(path.GetPointAtDistance(d, instruction), path.StartPoint());
                EXPECT_EQ(path.GetPointAtTime(0.5f, instruction), path.StartPoint());
                EXPECT_EQ(path.GetDirectionAtDistance(d, instruction), glm::vec3(0.0f, 0.0f, 1.0f));
            }
        }
    }
    EXPECT_EQ(paths[0].StartPoint(), glm::vec3(0.0f));
    EXPECT_EQ(paths[2].StartPoint(), start);
}

}  // namespace
}  // namespace platform
