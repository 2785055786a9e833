#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderOverlay.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIGlRenderer.h"

namespace platform {

class Canvas;
class Engine;
class Graphic;
class Transform;
struct Rect;

// The engine's UI subsystem: the canvases, their layout, hit testing, event dispatch and
// drawing.
//   - Input phase, after the input system: every canvas follows the screen and every element
//     is re-placed (RectTransform), then this frame's pointer events go through the event
//     system one by one.
//   - Render phase, as the render system's overlay: once the world is drawn, layout again, then
//     all canvases in one batched pass over it (one draw call per run of graphics sharing a
//     texture). Headless runs have no overlay pass; they lay out in the render phase and draw
//     nothing.
class UISystem final : public EngineModule, private RenderOverlay {
public:
    explicit UISystem(Engine& engine);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The UI system of the running engine, created on first request.
    static UISystem& Current();

    // Enabled root canvases in drawing order.
    const std::vector<Canvas*>& Canvases() const { return _canvases; }

    // Brings every canvas and element up to date with the screen.
    void UpdateLayout();
    // The topmost graphic under a screen point that takes pointer events, or null.
    Graphic* Raycast(const Vector2& screenPoint) const;
    // Fills `list` with what the canvases show now, in drawing order.
    void BuildDrawList(UIDrawList& list);

    FontCache& Fonts() { return _fonts; }

private:
    friend class Canvas;
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void SortCanvases();

    void InputStep();
    void RenderStep();
    void DrawOverlay(int width, int height) override;
    void ReleaseGraphics() override;
    void Layout(Transform& transform, const Rect& parentRect);
    Graphic* RaycastIn(const Transform& transform, const Vector2& screenPoint) const;
    void Draw(const Transform& transform, const Rect& parentRect, float canvasScale,
              UIDrawList& list);

    struct Registration {
        Canvas* canvas;
        uint64_t order;  // when it was enabled: breaks ties of sort order
    };

    Engine& _engine;
    std::vector<Registration> _registrations;
    std::vector<Canvas*> _canvases;
    uint64_t _nextOrder = 0;
    EventSystem _events;
    FontCache _fonts;
    UIDrawList _drawList;
    UIGlRenderer _gl;
};

}  // namespace platform
