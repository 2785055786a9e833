/*
 * Checks which object hears a pointer event, and in what order the events come. Probe components
 * append their events to one shared trace, while the scene presses, moves and releases the
 * pointer, and each test compares the whole trace. The trace keeps growing until a test clears it,
 * so later expectations may include earlier events. Covered are taps, the drag threshold,
 * overlapping objects, handlers on parents, several fingers, throwing handlers and targets
 * destroyed during a press.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/core/LogCapture.h"
#include "platform/rx/Unit.h"
#include "platform/ui/BeginDragHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/EndDragHandler.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"
#include "support/Recorder.h"

namespace {

using platform::PointerEventData;
using platform::Vector2;
using testing_support::Trace;
using ui_test::UiScene;

// Writes every pointer event it gets to a trace as "NAME.Event".
class PointerProbe : public platform::Component,
                     public platform::PointerDownHandler,
                     public platform::PointerUpHandler,
                     public platform::PointerClickHandler,
                     public platform::BeginDragHandler,
                     public platform::DragHandler,
                     public platform::EndDragHandler {
public:
    // The trace is held by reference, so probes on different objects write to one list and their
    // order relative to each other can be checked.
    PointerProbe(Trace& trace, std::string name) : _trace(trace), _name(std::move(name)) {}

    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(const PointerEventData& e) override {
        Note("BeginDrag");
        // Kept so that a test can tell the position where the drag began from the one where the
        // pointer went down.
        beginAt = e.position;
    }
    void OnDrag(const PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }

    Vector2 beginAt{0.0f};

private:
    void Note(const char* what) { _trace.push_back(_name + "." + what); }
    Trace& _trace;
    std::string _name;
};

// Takes only the press and the click, as a button does.
class ClickProbe : public platform::Component,
                   public platform::PointerDownHandler,
                   public platform::PointerUpHandler,
                   public platform::PointerClickHandler {
public:
    ClickProbe(Trace& trace, std::string name) : _trace(trace), _name(std::move(name)) {}
    void OnPointerDown(const PointerEventData&) override { _trace.push_back(_name + ".Down"); }
    void OnPointerUp(const PointerEventData&) override { _trace.push_back(_name + ".Up"); }
    void OnPointerClick(const PointerEventData&) override { _trace.push_back(_name + ".Click"); }

private:
    Trace& _trace;
    std::string _name;
};

// Fails on the press, to show that an exception from one handler does not stop the delivery of
// events.
class Thrower : public platform::Component, public platform::PointerDownHandler {
public:
    void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("boom"); }
};

// A full-screen touch surface with a 200 × 200 button in the middle of the lower half.
class EventSystemTest : public ::testing::Test {
protected:
    // The order of creation matters: the button is the later sibling, so it lies above the surface
    // and is hit first. The surface's image is transparent and draws nothing, but it still catches
    // the pointer.
    EventSystemTest() {
        surfaceRect = ui_test::AddStretched("Surface", scene.Root());
        ui_test::AddImage(surfaceRect, platform::Color::Clear());
        surface = surfaceRect->gameObject().AddComponent<PointerProbe>(trace, "Surface");
        buttonRect = ui_test::AddElement("Button", scene.Root(), {0.0f, -480.0f}, {200.0f, 200.0f});
        ui_test::AddImage(buttonRect);
        buttonRect->gameObject().AddComponent<ClickProbe>(trace, "Button");
    }

    // The button's centre: 480 units below the middle of a 1080 × 1920 screen, 960 - 480 = 480. It
    // reaches from 440 to 640 across and 380 to 580 up, so OnSurface is well clear of it.
    static constexpr Vector2 OnButton{540.0f, 480.0f};
    static constexpr Vector2 OnSurface{540.0f, 1400.0f};

    UiScene scene;
    Trace trace;
    platform::RectTransform* surfaceRect = nullptr;
    platform::RectTransform* buttonRect = nullptr;
    PointerProbe* surface = nullptr;
};

TEST_F(EventSystemTest, ATapWithoutMovementGivesDownUpAndClickAndNoDrag) {
    scene.Tap(OnSurface);
    EXPECT_EQ(trace, (Trace{"Surface.Down", "Surface.Up", "Surface.Click"}));
}

TEST_F(EventSystemTest, ADragBeginsOnceThePointerIsTenPixelsFromWhereItWentDown) {
    scene.Press(OnSurface);
    scene.MoveTo(OnSurface + Vector2(6.0f, 7.0f));  // 9.2 pixels away
    EXPECT_EQ(trace, (Trace{"Surface.Down"}));
    scene.MoveTo(OnSurface + Vector2(6.0f, 8.0f));  // exactly 10
    // The threshold is inclusive, as 6² + 8² = 10². The move that starts the drag also delivers
    // the first Drag.
    EXPECT_EQ(trace, (Trace{"Surface.Down", "Surface.BeginDrag", "Surface.Drag"}));
    EXPECT_EQ(surface->beginAt, OnSurface + Vector2(6.0f, 8.0f));
    scene.MoveTo(OnSurface + Vector2(40.0f, 8.0f));
    scene.Release(OnSurface + Vector2(40.0f, 8.0f));
    // The surface handles both press and drag, so dragging does not cancel its press and the
    // release still clicks. The release adds no further Drag, and EndDrag comes last.
    EXPECT_EQ(trace, (Trace{"Surface.Down", "Surface.BeginDrag", "Surface.Drag", "Surface.Drag",
                            "Surface.Up", "Surface.Click", "Surface.EndDrag"}));
}

TEST_F(EventSystemTest, AButtonAboveTheSurfaceTakesThePressAndTheSurfaceHearsNothing) {
    scene.Tap(OnButton);
    EXPECT_EQ(trace, (Trace{"Button.Down", "Button.Up", "Button.Click"}));
    // Dragging off the button: the button has no drag handler above it, so nothing drags.
    trace.clear();
    scene.Press(OnButton);
    scene.MoveTo(OnSurface);
    scene.Release(OnSurface);
    // The button hears its release even though the pointer has left it, but gets no click because
    // the release was over the surface.
    EXPECT_EQ(trace, (Trace{"Button.Down", "Button.Up"}));
}

TEST_F(EventSystemTest, PointerUpGoesToThePressedObjectAndAClickNeedsTheReleaseOverIt) {
    scene.Press(OnSurface);
    // Released over the button: the surface hears its own release, the button nothing.
    scene.Release(OnButton);
    // The pointer jumps 920 pixels with the release itself, and no drag begins.
    EXPECT_EQ(trace, (Trace{"Surface.Down", "Surface.Up"}));
}

TEST_F(EventSystemTest, NonTargetsInactiveObjectsAndDisabledGraphicsLetThePointerThrough) {
    auto* cover = ui_test::AddStretched("Cover", scene.Root());
    platform::Image* coverImage = ui_test::AddImage(cover);
    cover->gameObject().AddComponent<ClickProbe>(trace, "Cover");

    // The cover is the topmost sibling. One condition is switched off at a time and restored
    // before the next, so each tap tests a single reason for letting the pointer through.
    coverImage->SetRaycastTarget(false);
    scene.Tap(OnButton);
    coverImage->SetRaycastTarget(true);
    coverImage->SetEnabled(false);
    scene.Tap(OnButton);
    coverImage->SetEnabled(true);
    cover->gameObject().SetActive(false);
    scene.Tap(OnButton);
    EXPECT_EQ(trace, (Trace{"Button.Down", "Button.Up", "Button.Click", "Button.Down", "Button.Up",
                            "Button.Click", "Button.Down", "Button.Up", "Button.Click"}));
    cover->gameObject().SetActive(true);
    trace.clear();
    scene.Tap(OnButton);
    // With image, raycast target and object all on again, the cover takes the tap, which shows
    // that it really lay over the button.
    EXPECT_EQ(trace, (Trace{"Cover.Down", "Cover.Up", "Cover.Click"}));
}

TEST_F(EventSystemTest, AnEventOnAChildWithoutHandlersGoesToTheNearestParentThatHasOne) {
    auto* icon =
        ui_test::AddElement("Icon", &buttonRect->transform(), {0.0f, 0.0f}, {50.0f, 50.0f});
    ui_test::AddImage(icon);
    scene.Tap(OnButton);
    // The icon is hit on both press and release, and both lead to the same button, so the click
    // still counts.
    EXPECT_EQ(trace, (Trace{"Button.Down", "Button.Up", "Button.Click"}));
}

TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheChildsPress) {
    // Its centre is at 960 + 440 = 1400, exactly OnSurface, so it takes the press there.
    auto* child =
        ui_test::AddElement("Child", &surfaceRect->transform(), {0.0f, 440.0f}, {200.0f, 200.0f});
    ui_test::AddImage(child);
    child->gameObject().AddComponent<ClickProbe>(trace, "Child");
    scene.Press(OnSurface);
    scene.MoveTo(OnSurface + Vector2(0.0f, 30.0f));
    scene.Release(OnSurface + Vector2(0.0f, 30.0f));
    // The child has no drag handler, so its parent gets the drag. Child.Up arrives between
    // BeginDrag and the first Drag, and the later release gives the child neither Up nor Click,
    // although the pointer moved 30 pixels and is still over it.
    EXPECT_EQ(trace, (Trace{"Child.Down", "Surface.BeginDrag", "Child.Up", "Surface.Drag",
                            "Surface.EndDrag"}));
}

TEST_F(EventSystemTest, FingersArePointersOfTheirOwn) {
    using Phase = platform::PointerEvent::Phase;
    scene.Input().InjectTouch(1, Phase::Down, OnSurface);
    scene.Input().InjectTouch(2, Phase::Down, OnButton);
    scene.Input().InjectTouch(2, Phase::Up, OnButton);
    scene.Input().InjectTouch(1, Phase::Up, OnSurface);
    // All four touches are handled in this one frame, in the order of injection. Finger 2
    // completes its tap while finger 1 stays down, so each needs its own press state.
    scene.engine.RunFrames(1);
    EXPECT_EQ(trace, (Trace{"Surface.Down", "Button.Down", "Button.Up", "Button.Click",
                            "Surface.Up", "Surface.Click"}));
}

TEST_F(EventSystemTest, AHandlerThatThrowsIsLoggedAndTheOthersStillHear) {
    buttonRect->gameObject().AddComponent<Thrower>();
    platform::LogCapture log;
    scene.Tap(OnButton);
    EXPECT_TRUE(log.Contains("boom"));
    // The throwing handler sits on the same object as the probe, which still gets its Down as well
    // as the Up and Click that follow.
    EXPECT_EQ(trace, (Trace{"Button.Down", "Button.Up", "Button.Click"}));
}

TEST_F(EventSystemTest, ADestroyedPressTargetIsForgottenSafely) {
    scene.Press(OnButton);
    platform::Destroy(&buttonRect->gameObject());
    // This frame runs with the pointer still down and its target destroyed.
    scene.engine.RunFrames(1);
    scene.Release(OnButton);
    EXPECT_EQ(trace, (Trace{"Button.Down"}));
    scene.Tap(OnButton);
    // The first entry is left from the old press. The new tap reaches the surface that the button
    // used to cover.
    EXPECT_EQ(trace, (Trace{"Button.Down", "Surface.Down", "Surface.Up", "Surface.Click"}));
}

}  // namespace
