#include "game/flow/LevelContext.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// A curve through every point: each anchor's handles lie along the line between its two
// neighbours, a third of the way to each (a Catmull-Rom spline written as Bézier segments).
platform::BezierPath SmoothPathThrough(const std::vector<platform::Vector2>& points) {
    std::vector<platform::BezierPath::Anchor> anchors;
    anchors.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const platform::Vector3 here = LevelContext::OnGround(points[i]);
        const platform::Vector3 before = LevelContext::OnGround(points[i == 0 ? i : i - 1]);
        const platform::Vector3 after =
            LevelContext::OnGround(points[i + 1 == points.size() ? i : i + 1]);
        const platform::Vector3 tangent = (after - before) / 6.0f;
        anchors.push_back(
            {.position = here, .inControl = here - tangent, .outControl = here + tangent});
    }
    return platform::BezierPath::FromAnchors(anchors);
}

// The first distance, in steps of a quarter unit (coarser on very long paths), at which the path
// stands inside `area`.
float FirstDistanceInside(const platform::BezierPath& path, const LevelContext::Area& area) {
    const float length = path.Length();
    const float step = std::max(0.25f, length / 20000.0f);
    const int steps = static_cast<int>(std::ceil(length / step));
    for (int i = 0; i <= steps; ++i) {
        const float distance = std::min(length, static_cast<float>(i) * step);
        const platform::Vector3 point =
            path.GetPointAtDistance(distance, platform::EndOfPathInstruction::Stop);
        if (area.Contains({point.x, point.z})) {
            return distance;
        }
    }
    return -1.0f;
}

}  // namespace

bool LevelContext::Area::Contains(const platform::Vector2& point) const {
    const platform::Vector2 offset = glm::abs(point - center);
    return offset.x <= size.x * 0.5f && offset.y <= size.y * 0.5f;
}

LevelContext::LevelContext(Settings settings)
    : _settings(std::move(settings)), _movePath(SmoothPathThrough(_settings.path)) {
    _distanceToGoal = FirstDistanceInside(_movePath, _settings.goal);
}

}  // namespace game
