/*
 * Places each active child that has a RectTransform in the next cell, anchored to the element's
 * top left corner.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void GridLayoutGroup::Arrange() {
    const auto* own = gameObject().GetComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    // Division by the column count below needs at least 1.
    const int columns = std::max(1, _settings.columns);
    const float gridWidth = static_cast<float>(columns) * _settings.cellSize.x +
                            static_cast<float>(columns - 1) * _settings.spacing.x;
    // Three 300-wide cells with gaps of 40 make 980, so an element 1200 wide leaves 110 on the
    // left. A grid wider than the element gives a negative value and overhangs both sides equally.
    const float left = (own->GetRect().width - gridWidth) * 0.5f;
    int index = 0;
    for (Transform* child : transform().Children()) {
        auto* cell = child->gameObject().GetComponent<RectTransform>();
        if (cell == nullptr || !child->gameObject().ActiveSelf()) {
            continue;
        }
        const int column = index % columns;
        const int row = index / columns;
        // Counts placed children only, so skipped ones leave no hole.
        ++index;
        cell->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        cell->SetPivot({0.0f, 1.0f});
        cell->SetSizeDelta(_settings.cellSize);
        cell->SetAnchoredPosition(
            {left + static_cast<float>(column) * (_settings.cellSize.x + _settings.spacing.x),
             -_settings.top -
                 static_cast<float>(row) * (_settings.cellSize.y + _settings.spacing.y)});
    }
}

}  // namespace platform
