/*
 * Turns the outcome of the latest save into a line on the screen. Update builds a small object
 * tree (canvas, safe area, coloured bar, text) at the first failure and afterwards only switches
 * its root on and off, so later failures reuse it. Shown looks at the same root, and both methods
 * check that it still exists before using it.
 */
#include "app/SaveFailureNotice.h"

#include "persistence/SaveDataManager.h"
#include "platform/render/Color.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/AdjustSafeArea.h"

namespace app {

namespace {

constexpr int SortOrder = 900;  // over the game's canvases, under the debug console
constexpr int FontSize = 40;
constexpr platform::Color Background{0.55f, 0.08f, 0.08f, 0.85f};
constexpr platform::Vector2 Size{760.0f, 72.0f};
constexpr float TopMargin = 150.0f;  // below the top row of the game's buttons

platform::RectTransform* Rect(platform::GameObject* object) {
    return object->AddComponent<platform::RectTransform>();
}

// A canvas of its own, kept across scene loads: the line stays while levels come and go.
platform::GameObject* Build() {
    platform::GameObject* root = platform::GameObject::Create("SaveFailureNotice");
    Rect(root);
    root->AddComponent<platform::Canvas>()->SetSortOrder(SortOrder);
    platform::DontDestroyOnLoad(root);

    platform::GameObject* area = platform::GameObject::Create("SafeArea", &root->transform());
    platform::RectTransform* areaRect = Rect(area);
    areaRect->SetAnchors({0, 0}, {1, 1});
    areaRect->SetSizeDelta({0, 0});
    area->AddComponent<ui::AdjustSafeArea>();

    platform::GameObject* line = platform::GameObject::Create("Line", &area->transform());
    platform::RectTransform* lineRect = Rect(line);
    lineRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    lineRect->SetPivot({0.5f, 1.0f});
    // Anchor and pivot both sit at the top centre, so the offset moves the bar's top edge down:
    // with a height of 72 it covers 150 to 222 units below the top of the safe area.
    lineRect->SetAnchoredPosition({0, -TopMargin});
    lineRect->SetSizeDelta(Size);
    platform::Image* back = line->AddComponent<platform::Image>();
    back->SetColor(Background);
    back->SetRaycastTarget(false);  // the touches are the game's

    platform::GameObject* text = platform::GameObject::Create("Text", &line->transform());
    platform::RectTransform* textRect = Rect(text);
    textRect->SetAnchors({0, 0}, {1, 1});
    textRect->SetSizeDelta({0, 0});
    platform::Label* label = text->AddComponent<platform::Label>();
    label->SetText(SaveFailureNotice::Text);
    label->SetFontSize(FontSize);
    label->SetBold(true);
    label->SetAlignment(platform::TextAnchor::MiddleCenter);
    label->SetColor(platform::Color::White());
    // The text covers the whole bar, so it must let touches through as well, or it would take them
    // in the bar's place.
    label->SetRaycastTarget(false);
    return root;
}

}  // namespace

void SaveFailureNotice::Update() {
    const bool failed = persistence::SaveDataManager::LastSaveFailed();
    if (!_notice && failed) {
        _notice = platform::Ref<platform::GameObject>(Build());
    }
    // Runs for a line built just above as well as for an older one, which a successful save hides
    // here.
    if (platform::GameObject* notice = _notice.Get(); notice != nullptr) {
        notice->SetActive(failed);
    }
}

const platform::GameObject* SaveFailureNotice::Shown() const {
    const platform::GameObject* notice = _notice.Get();
    // A hidden line still exists, so the root's own active flag has to be asked too.
    return notice != nullptr && notice->ActiveSelf() ? notice : nullptr;
}

}  // namespace app
