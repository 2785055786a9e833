/*
 * Assembles the level select screen object by object, in the order it needs: system components if
 * none are found, then a camera, then a canvas whose visible parts hang under one safe-area child.
 * The two file-local helpers make captions and coloured buttons. The level buttons are not made
 * here: LevelSelectScene receives a button prefab and the grid's transform to work with. The
 * continue button is made here, and its click is routed to that same component.
 */
#include "content/LevelSelectSceneContent.h"

#include <string>

#include "content/SystemObject.h"
#include "content/UiPlacement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameSystem.h"
#include "shell/LevelSelectScene.h"
#include "ui/AdjustSafeArea.h"

namespace content {

namespace {

using platform::Color;
using platform::RectTransform;
using platform::Vector2;

constexpr Color kBackground{0.09f, 0.11f, 0.18f, 1.0f};
constexpr Color kButton{0.93f, 0.62f, 0.16f, 1.0f};
constexpr Color kContinue{0.30f, 0.62f, 0.86f, 1.0f};
constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};

// Puts the caption on a child stretched over the whole parent, so it is centred on whatever size
// the parent has or is later given. It ignores the pointer, which leaves presses to the button
// underneath. The label is returned so that a caller can change the style, as the subtitle does to
// drop the bold.
platform::Label* AddLabel(platform::GameObject* parent, const std::string& text, int size) {
    platform::GameObject* object = platform::GameObject::Create("Label", &parent->transform());
    AddRect(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* label = object->AddComponent<platform::Label>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetBold(true);
    label->SetColor(kText);
    label->SetAlignment(platform::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

// A coloured button with a centred caption.
platform::GameObject* BuildButton(platform::Transform* parent, const std::string& name,
                                  const Color& color, const std::string& caption) {
    platform::GameObject* object = platform::GameObject::Create(name, parent);
    // Centred at 300 by 160 to begin with; the continue button overrides its anchors, size and
    // position after this call.
    AddRect(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 160});
    object->AddComponent<platform::Image>()->SetColor(color);
    object->AddComponent<platform::Button>();
    AddLabel(object, caption, 48);
    return object;
}

}  // namespace

void BuildLevelSelectScene(platform::Scene&,
                           const std::shared_ptr<const game::GameContext>& gameContext) {
    // Started directly, there is no boot scene to have brought the system components.
    if (platform::FindFirstObjectByType<shell::GameSystem>() == nullptr) {
        // With `true` the game system initialises as soon as the object is built, so this comes
        // before anything else in the scene.
        BuildSystemObject(true, gameContext);
    }

    platform::GameObject* cameraObject = platform::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->SetTaggedMain(true);
    camera->SetBackgroundColor(kBackground);

    platform::GameObject* canvasObject = platform::GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<platform::Canvas>();
    // Everything stays clear of notches and system bars.
    platform::GameObject* canvas =
        platform::GameObject::Create("SafeArea", &canvasObject->transform());
    AddRect(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    canvas->AddComponent<ui::AdjustSafeArea>();

    platform::GameObject* title = platform::GameObject::Create("Title", &canvas->transform());
    // Stretched across the top with its pivot on the upper edge, so the offsets count down from
    // the safe area's top: the title fills 110 to 290, the subtitle 280 to 370, and the grid's
    // `top` of 430 starts below both. Moving one means checking the others.
    AddRect(title, {0, 1}, {1, 1}, {0.5f, 1.0f}, {0, -110}, {0, 180});
    AddLabel(title, "STORMRUNNER", 110);
    platform::GameObject* subtitle = platform::GameObject::Create("Subtitle", &canvas->transform());
    AddRect(subtitle, {0, 1}, {1, 1}, {0.5f, 1.0f}, {0, -280}, {0, 90});
    AddLabel(subtitle, "Choose a level", 56)->SetBold(false);

    platform::GameObject* grid = platform::GameObject::Create("Levels", &canvas->transform());
    AddRect(grid, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Three columns of 300 with two gaps of 40 make a row 980 wide.
    grid->AddComponent<platform::GridLayoutGroup>()->Configure(
        {.cellSize = {300.0f, 140.0f}, .spacing = {40.0f, 30.0f}, .columns = 3, .top = 430.0f});

    platform::Transform* gridTransform = &grid->transform();
    // The prefab holds a function that builds the button without a parent; it captures nothing, so
    // it does not depend on this call's locals.
    const platform::Prefab levelButton(
        "LevelButton", [] { return BuildButton(nullptr, "LevelButton", kButton, "Level"); });
    auto* select = canvas->AddComponent<shell::LevelSelectScene>();
    select->Configure({.base = levelButton, .root = gridTransform});

    platform::GameObject* next =
        BuildButton(&canvas->transform(), "Continue", kContinue, "Continue");
    auto* nextRect = next->GetComponent<RectTransform>();
    // Re-anchored to the middle of the bottom edge. The pivot stays at the button's centre, so at
    // height 160 and offset 190 it covers 110 to 270 above the safe area's bottom.
    nextRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    nextRect->SetSizeDelta({620, 160});
    nextRect->SetAnchoredPosition({0, 190});
    // The handler holds a Ref and tests it on each click, instead of keeping the bare pointer, so
    // a click does nothing once the component is gone.
    const platform::Ref<shell::LevelSelectScene> target(select);
    next->GetComponent<platform::Button>()->OnClickObserver().Subscribe(
        *next, [target](const platform::Unit&) {
            if (target) {
                target->OnClickContinue();
            }
        });
}

}  // namespace content
