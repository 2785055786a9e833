#pragma once

#include <string_view>
#include <vector>

#include "platform/anim/AnimatedPropertySource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Graphic;
class Selectable;
}  // namespace platform

namespace ui {

// Fades a piece of UI as a whole: the animated float "alpha" (0 to 1) multiplies the opacity
// every graphic under this object had when the group first faded, and the controls under it
// take the pointer only while the group is at least half opaque, so that a button faded out
// cannot be pressed unseen. Groups nest: a group inside another is faded by both, and owns the
// graphics under it. Graphics and controls added later are left alone.
class UIAlphaGroup final : public platform::Component, public platform::AnimatedPropertySource {
public:
    static constexpr const char* AlphaProperty = "alpha";

    UIAlphaGroup() = default;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);

    bool SetAnimatedFloat(std::string_view property, float value) override;

private:
    struct Member {
        platform::Ref<platform::Graphic> graphic;
        float baseAlpha;
    };

    void Collect();
    void CollectUnder(const platform::Transform& parent);
    // The product of the alphas of the groups this one is nested in.
    float InheritedAlpha() const;
    void Apply(float inherited);

    std::vector<Member> _members;
    std::vector<platform::Ref<platform::Selectable>> _controls;
    std::vector<platform::Ref<UIAlphaGroup>> _nested;
    bool _collected = false;
    float _alpha = 1.0f;
};

}  // namespace ui
