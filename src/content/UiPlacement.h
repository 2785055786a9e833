#pragma once

#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace content {

// Gives `object` a RectTransform placed by anchors, pivot, anchored position and size delta:
// the one step every UI builder repeats for each element.
inline platform::RectTransform* AddRect(platform::GameObject* object, platform::Vector2 anchorMin,
                                        platform::Vector2 anchorMax, platform::Vector2 pivot,
                                        platform::Vector2 position, platform::Vector2 size) {
    auto* rect = object->AddComponent<platform::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

}  // namespace content
