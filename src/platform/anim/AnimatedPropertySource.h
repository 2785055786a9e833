#pragma once

#include <string_view>

namespace platform {

// Implemented by a component that lets animation clips drive some of its values by name (a
// panel's "alpha", a material's colour channel). An animator writes a clip's float curve to the
// first component on the target object that accepts the property.
class AnimatedPropertySource {
public:
    virtual ~AnimatedPropertySource() = default;

    // Sets the property to `value` and returns true, or returns false for a property this
    // component does not have (the animator then offers it to the next component).
    virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;

protected:
    AnimatedPropertySource() = default;
    AnimatedPropertySource(const AnimatedPropertySource&) = default;
    AnimatedPropertySource& operator=(const AnimatedPropertySource&) = default;
};

}  // namespace platform
