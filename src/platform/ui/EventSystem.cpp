/*
 * Turns raw pointer events into press, drag, release and click calls on UI components. A press
 * hit-tests the screen, climbs from the hit object to the nearest ones with live handlers and
 * keeps them in a per-pointer state; later moves and the release work from that state instead of
 * choosing new targets. A drag that belongs to a different object than the press takes the pointer
 * over and ends the press without a click. Handlers run guarded, after the state they depend on
 * has been updated or copied.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/ui/BeginDragHandler.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/EndDragHandler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"
#include "platform/ui/UISystem.h"

namespace platform {

namespace {

// The cast goes sideways from the component to a handler interface it may also implement, and
// gives null for a component that does not.
template <class Handler>
Handler* AsLiveHandler(Component* component) {
    auto* handler = dynamic_cast<Handler*>(component);
    return handler != nullptr && component->IsActiveAndEnabled() ? handler : nullptr;
}

// Component lists gathered while dispatching; kept for their capacity, so a drag allocates
// nothing per move. Dispatch never nests (only the UI system's input step runs it).
std::vector<Component*>& Scratch() {
    // There is one shared list, emptied on every call, so a caller must be done with its list
    // before anything else asks for one.
    static std::vector<Component*> components;
    components.clear();
    return components;
}

// The nearest object from `from` up through its parents with a live handler, or null.
template <class Handler>
GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from != nullptr ? &from->transform() : nullptr; t != nullptr;
         t = t->Parent()) {
        std::vector<Component*>& components = Scratch();
        t->gameObject().GetComponents(components);
        if (std::any_of(components.begin(), components.end(),
                        [](Component* c) { return AsLiveHandler<Handler>(c) != nullptr; })) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

// Tells every live handler on `target`. The component list is gathered first: a handler may
// add components or (deferred) destroy them.
template <class Handler, class Call>
void Execute(GameObject* target, const Call& call) {
    if (target == nullptr) {
        return;
    }
    std::vector<Component*>& components = Scratch();
    target->GetComponents(components);
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Checked right before each call, so a component that an earlier handler disabled is
        // skipped.
        if (Handler* handler = AsLiveHandler<Handler>(components[i])) {
            RunGuarded([&] { call(*handler); });
        }
    }
}

PointerEventData DataOf(int pointerId, const Vector2& position, const Vector2& pressPosition,
                        const Vector2& delta, bool dragging) {
    return {pointerId, position, pressPosition, delta, dragging};
}

}  // namespace

void EventSystem::Process(const PointerEvent& event) {
    PointerState* state = Find(event.pointerId);
    switch (event.phase) {
        case PointerEvent::Phase::Down:
            // A second press of a pointer already held is ignored, which keeps at most one state
            // per pointer id. Moves and releases without a state are ignored too.
            if (state == nullptr) {
                Down(event);
            }
            break;
        case PointerEvent::Phase::Move:
            if (state != nullptr) {
                Move(*state, event);
            }
            break;
        case PointerEvent::Phase::Up:
            if (state != nullptr) {
                Up(*state, event);
            }
            break;
    }
}

// The result points into _pressed, so it is good only until an element is added or erased.
EventSystem::PointerState* EventSystem::Find(int pointerId) {
    auto it = std::find_if(_pressed.begin(), _pressed.end(),
                           [&](const PointerState& s) { return s.pointerId == pointerId; });
    return it != _pressed.end() ? &*it : nullptr;
}

GameObject* EventSystem::HitObject(const Vector2& position) const {
    Graphic* hit = _ui.Raycast(position);
    return hit != nullptr ? &hit->gameObject() : nullptr;
}

void EventSystem::Down(const PointerEvent& event) {
    GameObject* hit = HitObject(event.position);
    PointerState state;
    state.pointerId = event.pointerId;
    state.position = state.pressPosition = event.position;
    state.eligibleForClick = true;
    state.dragTarget = FindHandler<DragHandler>(hit);
    GameObject* pressed = FindHandler<PointerDownHandler>(hit);
    // An object that handles only clicks can still be the pressed one. It gets no down call, but
    // Up needs it to match the click.
    if (pressed == nullptr) {
        pressed = FindHandler<PointerClickHandler>(hit);
    }
    state.pressed = pressed;
    _pressed.push_back(state);
    // Told after the state is kept: a handler may start other work, never this pointer's.
    const PointerEventData data =
        DataOf(event.pointerId, event.position, event.position, Vector2(0.0f), false);
    Execute<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(PointerState& state, const PointerEvent& event) {
    const Vector2 delta = event.position - state.position;
    // Updated before the early returns, so each delta spans just one move, even while the drag has
    // not begun.
    state.position = event.position;
    GameObject* dragTarget = state.dragTarget.Get();
    if (dragTarget == nullptr || delta == Vector2(0.0f)) {
        return;
    }
    // Copied out so that nothing after the first handler call reads the state again.
    const int pointerId = state.pointerId;
    const Vector2 pressPosition = state.pressPosition;
    if (!state.dragging) {
        const Vector2 moved = event.position - state.pressPosition;
        // Compares squared lengths, which needs no square root: a move of (3, 4) from the press
        // point counts as 25. A distance equal to the threshold already starts the drag.
        if (glm::dot(moved, moved) < DragThreshold * DragThreshold) {
            return;
        }
        state.dragging = true;
        GameObject* pressed = state.pressed.Get();
        // The drag belongs to another object, as when a pressed child sits in a draggable parent.
        // Clearing the pressed object here stops Up from sending it a second release; its only one
        // follows the begin-drag call below. When both are the same object, the press stays and
        // can still end in a click.
        if (pressed != dragTarget) {
            state.pressed.Reset();
            state.eligibleForClick = false;
        }
        const PointerEventData data = DataOf(pointerId, event.position, pressPosition, delta, true);
        Execute<BeginDragHandler>(dragTarget, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
        if (pressed != dragTarget) {
            Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        }
    }
    // The move that begins a drag also reports a first OnDrag, whose delta covers this move only,
    // not the whole way from the press point.
    const PointerEventData data = DataOf(pointerId, event.position, pressPosition, delta, true);
    Execute<DragHandler>(dragTarget, [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Up(PointerState& state, const PointerEvent& event) {
    // Taken out first: handlers run with this pointer already released.
    const PointerState released = state;
    // The state parameter refers to the element erased here, so everything below uses the copy.
    std::erase_if(_pressed, [&](const PointerState& s) { return s.pointerId == event.pointerId; });

    const PointerEventData data = DataOf(released.pointerId, event.position, released.pressPosition,
                                         event.position - released.position, released.dragging);
    GameObject* pressed = released.pressed.Get();
    Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // The null check matters: a release over nothing also finds no click handler, and the two
    // nulls would compare equal. Otherwise the click needs the nearest click handler under the
    // release point to be on the pressed object, so releasing over another child of the same
    // button still counts.
    if (pressed != nullptr && released.eligibleForClick &&
        FindHandler<PointerClickHandler>(HitObject(event.position)) == pressed) {
        Execute<PointerClickHandler>(pressed,
                                     [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // Comes last, so a drag target that is also the pressed object hears the release, then any
    // click, then the end of the drag.
    if (released.dragging) {
        Execute<EndDragHandler>(released.dragTarget.Get(),
                                [&](EndDragHandler& h) { h.OnEndDrag(data); });
    }
}

}  // namespace platform
