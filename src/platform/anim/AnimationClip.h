#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"

namespace platform {

// What a state of an animator plays: keyframed curves on the local pose of transforms under the
// animator's object, and on named float properties of components there (see
// AnimatedPropertySource). Targets are named by paths of child names relative to the animator's
// object ("Hips/Spine/ArmL"); the empty path is the animator's own object. The clip is plain data
// and may be shared by any number of animators.
class AnimationClip {
public:
    enum class TransformProperty : int32_t {
        LocalPosition,
        LocalEulerAngles,  // degrees, applied Z, then X, then Y
        LocalScale,
    };

    // One vector property of one transform, a curve per axis. An axis whose curve is empty holds
    // the value that axis had when the animator first took hold of the transform.
    struct TransformCurve {
        std::string path;
        TransformProperty property = TransformProperty::LocalPosition;
        AnimationCurve x;
        AnimationCurve y;
        AnimationCurve z;
    };

    // One float property, set through the components of the object at `path`.
    struct FloatCurve {
        std::string path;
        std::string property;
        AnimationCurve curve;
    };

    explicit AnimationClip(std::string name = {}) : _name(std::move(name)) {}

    AnimationClip& AddTransformCurve(std::string path, TransformProperty property, AnimationCurve x,
                                     AnimationCurve y, AnimationCurve z);
    AnimationClip& AddFloatCurve(std::string path, std::string property, AnimationCurve curve);

    const std::string& Name() const { return _name; }
    // Seconds up to the last key of any curve: the natural length of a state playing the clip.
    float Length() const { return _length; }
    const std::vector<TransformCurve>& TransformCurves() const { return _transformCurves; }
    const std::vector<FloatCurve>& FloatCurves() const { return _floatCurves; }

private:
    std::string _name;
    float _length = 0.0f;
    std::vector<TransformCurve> _transformCurves;
    std::vector<FloatCurve> _floatCurves;
};

}  // namespace platform
