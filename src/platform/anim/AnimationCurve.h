#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace platform {

// A float that changes over time, given by keyframes. Between two keys the value follows a
// straight line (Linear) or a cubic Hermite spline through the keys' tangents (Smooth); before
// the first key and after the last the curve holds the end value. Evaluation allocates nothing.
class AnimationCurve {
public:
    enum class Interpolation : int32_t {
        Linear,  // straight line to the next key; tangents are ignored
        Smooth,  // Hermite spline: leaves with this key's outTangent, arrives with the next
                 // inTangent
    };

    struct Keyframe {
        float time = 0.0f;  // seconds
        float value = 0.0f;
        float inTangent = 0.0f;   // slope (value per second) arriving at the key
        float outTangent = 0.0f;  // slope leaving the key
        Interpolation interpolation = Interpolation::Smooth;  // of the span that starts here
    };

    struct Point {
        float time;
        float value;
    };

    AnimationCurve() = default;  // empty: animates nothing
    // Keys are sorted by time (keys at equal times keep their order, making a step).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // One value at all times.
    static AnimationCurve Constant(float value);
    // Straight lines between the points.
    static AnimationCurve Linear(std::initializer_list<Point> points);
    // A smooth curve through the points that never overshoots at a turning point: the tangent at
    // an interior point is the slope between its neighbours, or flat where the point is a peak or
    // a trough; the curve starts and ends flat. A cycle keyed from extreme to extreme therefore
    // swings like a pendulum and loops without a jolt.
    static AnimationCurve Smooth(std::initializer_list<Point> points);

    float Evaluate(float time) const;  // 0 for an empty curve; a time that is NaN reads the start

    bool Empty() const { return _keys.empty(); }
    float Duration() const { return _keys.empty() ? 0.0f : _keys.back().time; }  // last key time
    const std::vector<Keyframe>& Keys() const { return _keys; }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace platform
