#pragma once

// Building blocks for UI tests: a headless engine with a screen of a chosen size, canvases,
// elements and pointer gestures injected through the input system.

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/SceneHarness.h"

namespace ui_test {

using platform::Vector2;

// A UI element under `parent`: anchors, pivot and anchored position as given, the size as the
// size delta.
inline platform::RectTransform* AddElement(const std::string& name, platform::Transform* parent,
                                           const Vector2& anchoredPosition, const Vector2& size,
                                           const Vector2& anchorMin = {0.5f, 0.5f},
                                           const Vector2& anchorMax = {0.5f, 0.5f},
                                           const Vector2& pivot = {0.5f, 0.5f}) {
    platform::GameObject* object = platform::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<platform::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
}

// An element filling its parent.
inline platform::RectTransform* AddStretched(const std::string& name, platform::Transform* parent) {
    return AddElement(name, parent, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f});
}

inline platform::Image* AddImage(platform::RectTransform* rect,
                                 const platform::Color& color = platform::Color::White()) {
    auto* image = rect->gameObject().AddComponent<platform::Image>();
    image->SetColor(color);
    return image;
}

// A headless engine whose screen is width × height pixels, with one root canvas, driven through
// the scene harness.
class UiScene {
public:
    explicit UiScene(int width = 1080, int height = 1920)
        : harness({.screenWidth = width, .screenHeight = height}), engine(harness.Engine()) {
        canvasObject = platform::GameObject::Create("Canvas");
        canvasObject->AddComponent<platform::RectTransform>();
        canvas = canvasObject->AddComponent<platform::Canvas>();
        engine.GetModule<platform::UISystem>().UpdateLayout();
    }

    platform::Transform* Root() const { return &canvasObject->transform(); }
    platform::InputSystem& Input() { return engine.GetModule<platform::InputSystem>(); }

    // Mouse gestures, each followed by one frame.
    void Press(const Vector2& at) { harness.Press(at); }
    void MoveTo(const Vector2& at) { harness.MoveTo(at); }
    void Release(const Vector2& at) { harness.Release(at); }
    void Tap(const Vector2& at) { harness.Tap(at); }

    testing_support::SceneHarness harness;
    platform::Engine& engine;
    platform::GameObject* canvasObject = nullptr;
    platform::Canvas* canvas = nullptr;
};

}  // namespace ui_test
