/*
 * Checks the harness against a small panel built in code: finding objects by path, tapping,
 * dragging, projecting a world point and capturing the log. The panel reaches the engine once as a
 * registered scene and once as a prefab, so both ways of building are exercised. DragTrace sits on
 * the button and turns its drag callbacks into strings that can be compared in order.
 */
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/rx/Unit.h"
#include "platform/ui/BeginDragHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/EndDragHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using platform::GameObject;
using platform::Vector2;
using testing_support::SceneHarness;

// Notes each drag callback with the pointer's position.
class DragTrace final : public platform::Component,
                        public platform::BeginDragHandler,
                        public platform::DragHandler,
                        public platform::EndDragHandler {
public:
    void OnBeginDrag(const platform::PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const platform::PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const platform::PointerEventData& e) override { Note("end", e); }

    std::vector<std::string> trace;

private:
    void Note(const char* what, const platform::PointerEventData& e) {
        // Whole pixels keep the text exact: x 500 becomes "begin 500".
        trace.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)));
    }
};

// A canvas with one 200 × 200 button at the centre of the screen, inside a panel.
GameObject* BuildPanel() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<platform::RectTransform>();
    canvas->AddComponent<platform::Canvas>();
    GameObject* panel = GameObject::Create("Panel", &canvas->transform());
    auto* panelRect = panel->AddComponent<platform::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the panel fill the canvas.
    panelRect->SetAnchors({0, 0}, {1, 1});
    panelRect->SetSizeDelta({0, 0});
    GameObject* button = GameObject::Create("Ok", &panel->transform());
    button->AddComponent<platform::RectTransform>()->SetSizeDelta({200, 200});
    button->AddComponent<platform::Image>();
    button->AddComponent<platform::Button>();
    button->AddComponent<DragTrace>();
    return canvas;
}

TEST(SceneHarness, TapsAnElementFoundByPathAndRecordsWhatItsStreamEmitted) {
    // The scene must be registered before LoadScene asks for it by name.
    platform::SceneManager::RegisterScene("HarnessPanel", [](platform::Scene&) { BuildPanel(); });
    SceneHarness harness({.screenWidth = 800, .screenHeight = 600});
    harness.LoadScene("HarnessPanel");
    GameObject* ok = SceneHarness::Find("Canvas/Panel/Ok");
    ASSERT_NE(ok, nullptr);
    // The reference stays live: later taps add to this same vector.
    const auto& clicks = harness.Record(ok->GetComponent<platform::Button>()->OnClickObserver());

    // Half of 800 × 600, as the button is centred on the screen.
    EXPECT_EQ(SceneHarness::ScreenPointOf("Canvas/Panel/Ok"), Vector2(400.0f, 300.0f));
    harness.Tap("Canvas/Panel/Ok");
    // The button covers x 300 to 500 and y 200 to 400, so this tap must add no click.
    harness.Tap(Vector2{20.0f, 20.0f});  // beside it
    EXPECT_EQ(clicks.size(), 1u);

    EXPECT_EQ(SceneHarness::Find("Canvas/Panel/Cancel"), nullptr);
    EXPECT_EQ(SceneHarness::Find("Panel"), nullptr) << "paths start at a root";
}

TEST(SceneHarness, DragsFromAnElementInEvenStepsOneFrameEach) {
    SceneHarness harness({.screenWidth = 800, .screenHeight = 600});
    harness.Instantiate(platform::Prefab("Panel", BuildPanel));
    // Lets the new panel start before the pointer touches it.
    harness.Step();
    harness.Drag("Canvas/Panel/Ok", {600.0f, 300.0f}, 2);
    const auto* trace = SceneHarness::Find("Canvas/Panel/Ok")->GetComponent<DragTrace>();
    // The drag runs from x 400 to 600 in two moves, at 500 and 600. The press leaves no entry; the
    // first move gives both a begin and a drag, and the release ends at the last position.
    EXPECT_EQ(trace->trace,
              (std::vector<std::string>{"begin 500", "drag 500", "drag 600", "end 600"}));
}

TEST(SceneHarness, SeesAWorldPointThroughTheMainCameraAndCapturesTheLog) {
    SceneHarness harness({.screenWidth = 800, .screenHeight = 600});
    auto* camera = GameObject::Create("Camera")->AddComponent<platform::Camera>();
    camera->SetTaggedMain(true);
    // The camera was never moved or turned, so a point 10 units along +Z lies on its axis and must
    // land in the middle of the screen.
    const Vector2 centre = SceneHarness::ScreenPointOf(platform::Vector3{0.0f, 0.0f, 10.0f});
    EXPECT_NEAR(centre.x, 400.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 300.0f, 1e-3f);

    platform::Log::Warning("heard");
    EXPECT_TRUE(harness.Log().Contains("heard"));
}

}  // namespace
