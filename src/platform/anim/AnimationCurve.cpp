/*
 * Builds curves from keys or points and evaluates them. The factories all end in the constructor,
 * which sorts the keys, and Evaluate relies on that order to find the span around a time by binary
 * search. Smooth works out its tangents before that, from points it has sorted itself.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float value) {
    // One key is enough: Evaluate returns it before, at and after its time.
    return AnimationCurve({Keyframe{.time = 0.0f, .value = value}});
}

AnimationCurve AnimationCurve::Linear(std::initializer_list<Point> points) {
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    for (const Point& point : points) {
        keys.push_back(
            {.time = point.time, .value = point.value, .interpolation = Interpolation::Linear});
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Smooth(std::initializer_list<Point> points) {
    std::vector<Point> sorted(points);
    // Tangents depend on the neighbours in time, so the points must be in order before the loop
    // looks at them.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Point& a, const Point& b) { return a.time < b.time; });
    std::vector<Keyframe> keys;
    keys.reserve(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        float tangent = 0.0f;
        if (i > 0 && i + 1 < sorted.size()) {
            const Point& before = sorted[i - 1];
            const Point& after = sorted[i + 1];
            const float rise = after.value - sorted[i].value;
            const float fall = sorted[i].value - before.value;
            // A peak or trough (the neighbours lie on the same side) stays flat, so the curve
            // never swings past the keyed extreme.
            const bool turningPoint = rise * fall <= 0.0f;
            // For the points (0, 0), (1, 1) and (2, 4), the middle tangent is (4 - 0) / (2 - 0) =
            // 2. The time test prevents a division by zero when all three share one time.
            if (!turningPoint && after.time > before.time) {
                tangent = (after.value - before.value) / (after.time - before.time);
            }
        }
        keys.push_back({.time = sorted[i].time,
                        .value = sorted[i].value,
                        .inTangent = tangent,
                        .outTangent = tangent,
                        .interpolation = Interpolation::Smooth});
    }
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    // Written as a negation so that NaN, for which every comparison is false, takes this branch
    // and does not reach the search.
    if (!(time > _keys.front().time)) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // The first key after `time`; the span starts at the key before it, so its width is positive.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    // Both keys exist, because `time` now lies strictly between the first and the last key.
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float width = k1.time - k0.time;
    const float s = (time - k0.time) / width;
    if (k0.interpolation == Interpolation::Linear) {
        return k0.value + (k1.value - k0.value) * s;
    }
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights: at s = 0 only h00 is 1 and at s = 1 only h01, so the curve meets both keys
    // exactly. At s = 0.5 the values weigh 0.5 each and the tangent terms 0.125 and -0.125.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // The tangents are slopes per second while `s` runs from 0 to 1 over the span, hence the
    // factor `width`.
    return h00 * k0.value + h10 * width * k0.outTangent + h01 * k1.value +
           h11 * width * k1.inTangent;
}

}  // namespace platform
