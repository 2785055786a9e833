#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/UIGlRenderer.h"

namespace platform {

UISystem::UISystem(Engine& engine) : _engine(engine), _events(*this) {
    // Pointer events come from the input system; the render system draws the UI as its
    // overlay, over the world.
    engine.GetModule<InputSystem>();
    engine.GetModule<RenderSystem>().AddOverlay(this);
    engine.AddPhaseStep(PhaseStep::UiEvents, [this] { InputStep(); });
    engine.AddPhaseStep(PhaseStep::UiLayout, [this] { RenderStep(); });
}

UISystem::~UISystem() {
    // Modules go newest first, so the render system (made before this one) normally outlives
    // it and frees the UI's GL objects as it removes the overlay. Had it gone first, it has
    // released and forgotten this overlay already, and is no longer found.
    if (RenderSystem* render = _engine.FindModule<RenderSystem>()) {
        render->RemoveOverlay(this);
    }
}

UISystem& UISystem::Current() {
    Engine* engine = Engine::Current();
    assert(engine != nullptr && "UISystem::Current: no engine is running");
    return engine->GetModule<UISystem>();
}

void UISystem::AddCanvas(Canvas& canvas) {
    _registrations.push_back({&canvas, _nextOrder++});
    SortCanvases();
}

void UISystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(_registrations, [&](const Registration& r) { return r.canvas == &canvas; });
    SortCanvases();
}

void UISystem::SortCanvases() {
    std::sort(_registrations.begin(), _registrations.end(),
              [](const Registration& a, const Registration& b) {
                  if (a.canvas->SortOrder() != b.canvas->SortOrder()) {
                      return a.canvas->SortOrder() < b.canvas->SortOrder();
                  }
                  return a.order < b.order;
              });
    _canvases.clear();
    for (const Registration& r : _registrations) {
        _canvases.push_back(r.canvas);
    }
}

void UISystem::UpdateLayout() {
    const int width = Screen::Width();
    const int height = Screen::Height();
    for (Canvas* canvas : _canvases) {
        canvas->MatchScreen(width, height);
        const Rect rect = canvas->rectTransform().GetRect();
        for (Transform* child : canvas->transform().Children()) {
            Layout(*child, rect);
        }
    }
}

void UISystem::Layout(Transform& transform, const Rect& parentRect) {
    // Inactive elements too: they must stand in the right place the moment they show.
    RectTransform* rect = transform.gameObject().GetComponent<RectTransform>();
    Rect own;
    if (rect != nullptr) {
        rect->ApplyLayout(parentRect);
        own = rect->RectIn(parentRect);
    }
    for (Transform* child : transform.Children()) {
        Layout(*child, own);
    }
}

Graphic* UISystem::Raycast(const Vector2& screenPoint) const {
    for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it) {
        if (Graphic* hit = RaycastIn((*it)->transform(), screenPoint)) {
            return hit;
        }
    }
    return nullptr;
}

// Reverse drawing order: later siblings and children before their parent.
Graphic* UISystem::RaycastIn(const Transform& transform, const Vector2& screenPoint) const {
    const GameObject& object = transform.gameObject();
    if (!object.ActiveSelf()) {
        return nullptr;
    }
    const std::vector<Transform*>& children = transform.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Graphic* hit = RaycastIn(**it, screenPoint)) {
            return hit;
        }
    }
    Graphic* graphic = object.GetComponent<Graphic>();
    if (graphic == nullptr || !graphic->Enabled() || !graphic->RaycastTarget()) {
        return nullptr;
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return rect != nullptr && rect->ContainsScreenPoint(screenPoint) ? graphic : nullptr;
}

void UISystem::BuildDrawList(UIDrawList& list) {
    list.Clear();
    list.screenWidth = Screen::Width();
    list.screenHeight = Screen::Height();
    for (Canvas* canvas : _canvases) {
        Draw(canvas->transform(), Rect{}, canvas->ScaleFactor(), list);
    }
    _fonts.EndFrame();
}

void UISystem::Draw(const Transform& transform, const Rect& parentRect, float canvasScale,
                    UIDrawList& list) {
    const GameObject& object = transform.gameObject();
    if (!object.ActiveSelf()) {
        return;
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const Rect own = rect != nullptr ? rect->RectIn(parentRect) : Rect{};
    const Graphic* graphic = object.GetComponent<Graphic>();
    if (graphic != nullptr && graphic->Enabled() && rect != nullptr) {
        UIDrawContext context;
        context.localToScreen = transform.LocalToWorldMatrix();
        context.rect = own;
        context.canvasScale = canvasScale;
        context.fonts = &_fonts;
        graphic->Populate(list, context);
    }
    for (const Transform* child : transform.Children()) {
        Draw(*child, own, canvasScale, list);
    }
}

void UISystem::InputStep() {
    UpdateLayout();
    const std::vector<PointerEvent>& events =
        Engine::Current()->GetModule<InputSystem>().PointerEvents();
    for (std::size_t i = 0; i < events.size(); ++i) {
        _events.Process(events[i]);
    }
}

void UISystem::RenderStep() {
    // With a GL backend the overlay pass has just laid out and drawn.
    if (_engine.GetModule<RenderSystem>().Mode() == RenderMode::Headless) {
        UpdateLayout();
    }
}

// The draw list is in the screen's pixels, which are the frame's (width × height).
void UISystem::DrawOverlay(int /*width*/, int /*height*/) {
    UpdateLayout();
    BuildDrawList(_drawList);
    _gl.Draw(_drawList);
}

void UISystem::ReleaseGraphics() {
    _gl.Release();
}

}  // namespace platform
