/*
 * Lays out the active children in two passes: the first sums their widths and counts them, the
 * second places them in child order from the left. Both passes must skip the same children, or the
 * row would be off centre.
 */
#include "ui/RowLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace ui {

void RowLayout::Arrange() {
    float rowWidth = 0.0f;
    int count = 0;
    for (platform::Transform* child : transform().Children()) {
        const auto* cell = child->gameObject().GetComponent<platform::RectTransform>();
        if (cell != nullptr && child->gameObject().ActiveSelf()) {
            rowWidth += cell->GetRect().width;
            ++count;
        }
    }
    if (count == 0) {
        return;
    }
    rowWidth += _settings.spacing * static_cast<float>(count - 1);
    // Two children 100 wide with spacing 20 make a row of 220: left starts at -110 and the centres
    // land at -60 and 60.
    float left = -rowWidth * 0.5f;
    for (platform::Transform* child : transform().Children()) {
        auto* cell = child->gameObject().GetComponent<platform::RectTransform>();
        if (cell == nullptr || !child->gameObject().ActiveSelf()) {
            continue;
        }
        // Read before the anchors change, since a stretched rectangle's width depends on them.
        // Once both x anchors are equal, the size delta is the width itself.
        const float width = cell->GetRect().width;
        const float y = cell->AnchoredPosition().y;
        cell->SetAnchors({0.5f, cell->AnchorMin().y}, {0.5f, cell->AnchorMax().y});
        cell->SetSizeDelta({width, cell->SizeDelta().y});
        cell->SetPivot({0.5f, cell->Pivot().y});
        cell->SetAnchoredPosition({left + width * 0.5f, y});
        left += width + _settings.spacing;
    }
}

}  // namespace ui
