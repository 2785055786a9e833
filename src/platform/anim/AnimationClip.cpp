/*
 * Builds a clip by appending curves, each call returning the clip so that calls can be chained.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace platform {

AnimationClip& AnimationClip::AddTransformCurve(std::string path, TransformProperty property,
                                                AnimationCurve x, AnimationCurve y,
                                                AnimationCurve z) {
    // Read before the curves are moved away below. The length only grows: curves ending at 1, 2.5
    // and 0 seconds bring a new clip to 2.5.
    _length = std::max({_length, x.Duration(), y.Duration(), z.Duration()});
    _transformCurves.push_back(
        {std::move(path), property, std::move(x), std::move(y), std::move(z)});
    return *this;
}

AnimationClip& AnimationClip::AddFloatCurve(std::string path, std::string property,
                                            AnimationCurve curve) {
    _length = std::max(_length, curve.Duration());
    _floatCurves.push_back({std::move(path), std::move(property), std::move(curve)});
    return *this;
}

}  // namespace platform
