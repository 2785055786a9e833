/*
 * Builds the roulette's objects from a small table of cells and wires them to the view that runs
 * it. Each cell becomes a painted box with an element component, and the view receives those
 * elements together with the strip, the pin and the reading label. The strip, the cells and the
 * pin's travel are all measured in the same canvas units, so their numbers must be changed
 * together.
 */
#include "content/HorizontalRouletteContent.h"

#include <vector>

#include "content/UiBuilder.h"
#include "content/UiIcons.h"
#include "platform/core/GameObject.h"
#include "platform/render/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/HorizontalRouletteElement.h"
#include "ui/HorizontalRouletteView.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;

constexpr float StripWidth = 900.0f;
constexpr float StripHeight = 150.0f;
constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};

GameObject* Build() {
    // The extra 160 units of height hold the 120-unit reading at the bottom and leave a gap of 40
    // under the strip, into which the pin reaches 25.
    GameObject* root =
        UiBuilder::Element("HorizontalRoulette", nullptr,
                           UiBuilder::Centred({0.0f, 0.0f}, {StripWidth, StripHeight + 160.0f}));
    GameObject* strip = UiBuilder::Element("Strip", &root->transform(),
                                           {.anchorMin = {0.5f, 1.0f},
                                            .anchorMax = {0.5f, 1.0f},
                                            .pivot = {0.5f, 1.0f},
                                            .size = {StripWidth, StripHeight}});
    // Cells from the left edge; the richest in the middle, where the pin passes fastest.
    const struct {
        // The widths must add up to StripWidth: 150 + 200 + 200 + 200 + 150 = 900. A different sum
        // would leave part of the strip bare or run past its end.
        float width;
        float value;
        Color color;
    } cells[] = {{150.0f, 1.0f, {0.30f, 0.62f, 0.86f, 1.0f}},
                 {200.0f, 2.0f, {0.22f, 0.72f, 0.38f, 1.0f}},
                 {200.0f, 5.0f, {0.95f, 0.55f, 0.15f, 1.0f}},
                 {200.0f, 2.0f, {0.22f, 0.72f, 0.38f, 1.0f}},
                 {150.0f, 1.0f, {0.30f, 0.62f, 0.86f, 1.0f}}};
    std::vector<platform::Ref<ui::HorizontalRouletteElement>> elements;
    float left = 0.0f;
    for (const auto& cell : cells) {
        // Anchored and pivoted at the left edge, so the position is the cell's left side: 0, 150,
        // 350, 550 and 750. The middle cell spans 350 to 550, centred on the strip's 450.
        GameObject* object = UiBuilder::Element("Cell", &strip->transform(),
                                                {.anchorMin = {0.0f, 0.5f},
                                                 .anchorMax = {0.0f, 0.5f},
                                                 .pivot = {0.0f, 0.5f},
                                                 .position = {left, 0.0f},
                                                 .size = {cell.width, StripHeight}});
        UiBuilder::Paint(object, cell.color);
        auto* element = object->AddComponent<ui::HorizontalRouletteElement>();
        element->Configure({.sizeRect = object->GetComponent<platform::RectTransform>(),
                            .text = UiBuilder::Text(object, "", 46, kText),
                            .value = cell.value});
        elements.emplace_back(element);
        left += cell.width;
    }
    // The pin hangs over the strip's centre, where its local x counts from.
    GameObject* pin = UiBuilder::Element(
        "Pin", &strip->transform(), UiBuilder::Centred({0.0f, 0.0f}, {20.0f, StripHeight + 50.0f}));
    // Created after the cells so that it is drawn over them.
    UiBuilder::Paint(pin, kText, UiIcons::RoundedRect(20, 200, 10.0f));
    GameObject* reading = UiBuilder::Element("Reading", &root->transform(),
                                             {.anchorMin = {0.5f, 0.0f},
                                              .anchorMax = {0.5f, 0.0f},
                                              .pivot = {0.5f, 0.0f},
                                              .size = {StripWidth, 120.0f}});
    // The travel is 450 - 10 = 440 to each side. The pin is 20 wide, so at full swing its outer
    // edge stands at 440 + 10 = 450, the strip's end.
    root->AddComponent<ui::HorizontalRouletteView>()->Configure(
        {.pin = pin,
         .rouletteTotalSizeRect = strip->GetComponent<platform::RectTransform>(),
         .elements = elements,
         .pinMoveLength = StripWidth * 0.5f - 10.0f,  // to the strip's ends, not past them
         .debugText = UiBuilder::Text(reading, "", 80, kText)});
    return root;
}

}  // namespace

// The prefab is made on the first call and shared by later ones; callers get a reference that
// stays valid while the program runs.
const platform::Prefab& HorizontalRoulette() {
    static const platform::Prefab prefab("HorizontalRoulette", Build);
    return prefab;
}

}  // namespace content
