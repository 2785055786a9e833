#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/PointerEvent.h"
#include "platform/math/Vector3.h"

namespace platform {

class GameObject;
class UISystem;

// Turns the pointer stream into UI events. For each pointer:
//   - Down: the topmost graphic under the pointer that is a raycast target is hit. The press
//     goes to the nearest object, from the hit one up through its parents, with an active and
//     enabled PointerDownHandler (all such handlers on that object are told); failing that,
//     the nearest with a PointerClickHandler becomes the pressed object without being told.
//     The nearest object with a DragHandler becomes the drag target.
//   - Move while pressed: once the pointer is DragThreshold pixels or more from where it went
//     down, the drag target gets BeginDrag and, in the same move, Drag; every later move gets
//     Drag. A drag begun on another object than the pressed one cancels the press: the pressed
//     object gets PointerUp at once and no click follows.
//   - Up: the pressed object gets PointerUp (wherever the pointer is); then PointerClick when
//     the pointer is released over it (the nearest click handler from the graphic hit at the
//     release is the pressed object); then, if dragging, the drag target gets EndDrag.
// A full-screen raycast target behind the buttons therefore receives every press that no
// button takes. Handlers are called guarded: one that throws is logged and the rest run.
class EventSystem {
public:
    static constexpr float DragThreshold = 10.0f;  // pixels

    explicit EventSystem(UISystem& ui) : _ui(ui) {}

    void Process(const PointerEvent& event);

private:
    struct PointerState {
        int pointerId = 0;
        Vector2 position{0.0f};
        Vector2 pressPosition{0.0f};
        Ref<GameObject> pressed;
        Ref<GameObject> dragTarget;
        bool dragging = false;
        bool eligibleForClick = false;
    };

    PointerState* Find(int pointerId);
    GameObject* HitObject(const Vector2& position) const;
    void Down(const PointerEvent& event);
    void Move(PointerState& state, const PointerEvent& event);
    void Up(PointerState& state, const PointerEvent& event);

    UISystem& _ui;
    std::vector<PointerState> _pressed;  // pointers that are down
};

}  // namespace platform
