/*
 * Fades a tree of UI by scaling each graphic's recorded opacity by this group's alpha and those of
 * the groups above it. The first SetAlpha collects the tree, and later calls reuse those lists.
 * Collection stops at a nested group, which keeps its own lists and receives the combined alpha
 * through Apply, so a graphic belongs to one group only.
 */
#include "ui/UIAlphaGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace ui {

void UIAlphaGroup::SetAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // _alpha starts at 1, so without the _collected test a first SetAlpha(1) would return before
    // the base opacities are recorded.
    if (_collected && alpha == _alpha) {
        return;  // a held pose costs nothing
    }
    Collect();
    _alpha = alpha;
    Apply(InheritedAlpha());
}

bool UIAlphaGroup::SetAnimatedFloat(std::string_view property, float value) {
    if (property != AlphaProperty) {
        return false;
    }
    SetAlpha(value);
    return true;
}

// Only this group writes the opacity of what it owns, so what it reads here is the base.
void UIAlphaGroup::Collect() {
    if (_collected) {
        return;
    }
    _collected = true;
    // CollectUnder looks at children only, so the group's own object is handled here.
    const platform::GameObject& own = gameObject();
    if (platform::Graphic* graphic = own.GetComponent<platform::Graphic>()) {
        _members.push_back({graphic, graphic->GetColor().a});
    }
    if (platform::Selectable* control = own.GetComponent<platform::Selectable>()) {
        _controls.emplace_back(control);
    }
    CollectUnder(transform());
}

void UIAlphaGroup::CollectUnder(const platform::Transform& parent) {
    for (const platform::Transform* child : parent.Children()) {
        const platform::GameObject& object = child->gameObject();
        if (UIAlphaGroup* nested = object.GetComponent<UIAlphaGroup>()) {
            _nested.emplace_back(nested);
            // Does not descend: the nested group collects this branch itself, and a second owner
            // would overwrite the opacities it sets.
            continue;
        }
        if (platform::Graphic* graphic = object.GetComponent<platform::Graphic>()) {
            _members.push_back({graphic, graphic->GetColor().a});
        }
        if (platform::Selectable* control = object.GetComponent<platform::Selectable>()) {
            _controls.emplace_back(control);
        }
        CollectUnder(*child);
    }
}

float UIAlphaGroup::InheritedAlpha() const {
    float alpha = 1.0f;
    for (const platform::Transform* t = transform().Parent(); t != nullptr; t = t->Parent()) {
        if (const UIAlphaGroup* group = t->gameObject().GetComponent<UIAlphaGroup>()) {
            // A group that has not been faded still has alpha 1 and changes nothing in the
            // product.
            alpha *= group->_alpha;
        }
    }
    return alpha;
}

void UIAlphaGroup::Apply(float inherited) {
    const float alpha = _alpha * inherited;
    for (const Member& member : _members) {
        if (platform::Graphic* graphic = member.graphic.Get()) {
            platform::Color color = graphic->GetColor();
            // Scaled from the recorded base, not from the current opacity, so repeated fades do
            // not build up: base 0.8 with this group at 0.5 inside another at 0.5 gives 0.2 each
            // time.
            color.a = member.baseAlpha * alpha;
            graphic->SetColor(color);
        }
    }
    for (const platform::Ref<platform::Selectable>& control : _controls) {
        if (control) {
            // The combined alpha decides: 0.6 inside a group at 0.6 is 0.36, which switches the
            // control off though each group alone is above one half.
            control->SetInteractable(alpha >= 0.5f);
        }
    }
    for (const platform::Ref<UIAlphaGroup>& nested : _nested) {
        if (nested) {
            // The nested group may not have been faded yet; its base opacities must be recorded
            // before Apply first changes them.
            nested->Collect();
            nested->Apply(alpha);
        }
    }
}

}  // namespace ui
