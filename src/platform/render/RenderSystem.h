#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/render/Bounds.h"
#include "platform/render/Color.h"
#include "platform/render/FrameDrawList.h"
#include "platform/render/RenderMode.h"
#include "platform/render/Window.h"

namespace platform {

class BlobShadow;
class Camera;
class Component;
class Engine;
class Light;
class OffscreenContext;
class RenderBackend;
class RenderEnvironment;
class RenderOverlay;
class Renderer;

// The engine's rendering subsystem. In the render phase of every frame it advances the
// particle systems, then, for each enabled camera in the order the cameras woke: culls every
// enabled renderer against the camera's view volume, tells each visible renderer's object that
// it is about to be drawn (RenderNotificationReceiver), and batches the visible renderers by
// mesh and material into instanced draws. A GL backend then draws, per camera: the sky (or the
// background colour), the opaque batches, the blob shadows, the transparent and additive
// batches, the particles, and finally the overlays (the UI) over everything, fogged by the
// scene's RenderEnvironment; headless, the batches are counted and dropped and no overlay
// draws.
//
// It starts headless (no window, no GL); UseOffscreen or UseWindow switch to a GL backend.
class RenderSystem final : public EngineModule {
public:
    static constexpr int DefaultScreenWidth = 540;
    static constexpr int DefaultScreenHeight = 960;

    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of the running engine, created on first request.
    static RenderSystem& Current();

    // Draws from now on into an image of width × height pixels in memory, through Mesa's
    // surfaceless EGL (software rendering where there is no GPU, no display needed). False, with
    // the reason in `error`, when no such GL context can be made; the system is then headless.
    bool UseOffscreen(int width, int height, std::string& error);
    // Opens a window and draws into it from now on. False, with the reason, when it fails; the
    // system is then headless.
    bool UseWindow(const Window::Settings& settings, std::string& error);
    RenderMode Mode() const { return _mode; }
    // The window while windowed, else null.
    Window* GetWindow() const { return _window.get(); }
    // Ends the frame just drawn: windowed, shows it; offscreen, lets at most one frame wait to
    // be drawn (OffscreenContext::FinishFrame), which keeps a long run's memory bounded. Call it
    // after every frame. Headless, nothing.
    void Present();

    // The size of the screen that cameras map to, in pixels: the window's drawable size, the
    // offscreen image's size, or (headless) what SetScreenSize set, 540 × 960 by default.
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    // Headless only; a window or offscreen image keeps its own size.
    void SetScreenSize(int width, int height);

    // Light that reaches every surface from everywhere, added to the directional light.
    const Color& AmbientLight() const { return _ambient; }
    void SetAmbientLight(const Color& color) { _ambient = color; }

    // The environment the cameras draw with: the first enabled RenderEnvironment, in the order
    // they were enabled; null when there is none.
    const RenderEnvironment* Environment() const;

    // Draw calls of the last frame: one per batch of identical mesh and material per camera
    // (whatever the material's lighting and blend), one per particle system in view per
    // camera, one for all the blob shadows in view of a camera (headless: the ones a backend
    // would have drawn).
    int DrawCallCount() const { return _drawCallCount; }
    // Frames drawn by a GL backend so far.
    int64_t DrawnFrameCount() const { return _drawnFrames; }

    // The last drawn frame as RGBA bytes, rows from the top. False headless or before the first
    // drawn frame.
    bool ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height);
    // Writes the last drawn frame as a PNG file. False (and the reason logged) when there is
    // none or the file cannot be written.
    bool WriteScreenshot(const std::string& path);

    // Cameras that are awake, in the order they woke.
    const std::vector<Camera*>& Cameras() const { return _cameras; }

    // Draws `overlay` over the world in every frame a GL backend draws from now on, after the
    // overlays added before it; adding it again changes nothing. It stays registered until removed
    // or until this system is destroyed (it then gets ReleaseGraphics and is forgotten), so an
    // overlay that dies first removes itself, from its most derived class's destructor.
    void AddOverlay(RenderOverlay* overlay);
    // Forgets `overlay`; while a GL context lives, its ReleaseGraphics runs first, in that
    // context. Unknown overlays are ignored. Safe from inside any overlay's callbacks.
    void RemoveOverlay(RenderOverlay* overlay);

private:
    friend class BlobShadow;
    friend class Camera;
    friend class Light;
    friend class RenderEnvironment;
    friend class Renderer;

    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddLight(Light& light);
    void RemoveLight(Light& light);
    void AddShadow(BlobShadow& shadow);
    void RemoveShadow(BlobShadow& shadow);
    void AddEnvironment(RenderEnvironment& environment);
    void RemoveEnvironment(RenderEnvironment& environment);

    void RenderFrame();
    void DrawCamera(Camera& camera);
    void NotifyWillRender(Renderer& renderer);
    void GatherEnvironment(FrameDrawList& list) const;
    void GatherShadows();
    void ReleaseBackend();
    void MakeContextCurrent();
    bool HasOverlay(const RenderOverlay* overlay) const;
    void ReleaseOverlay(RenderOverlay* overlay);

    // What the frame knows of each renderer, taken once before the cameras run; indexed like
    // _frameRenderers.
    struct FrameRenderer {
        Renderer* renderer = nullptr;
        glm::mat4 matrix{1.0f};
        Bounds bounds;
        bool drawable = false;
    };
    // A visible mesh renderer waiting to be batched.
    struct SortItem {
        uint64_t materialId;
        uint64_t meshId;
        uint32_t frameIndex;
        float depth;   // along the camera's forward axis; blended ones only
        bool blended;  // a transparent or additive material
    };
    // A blob shadow's disc this frame, before culling.
    struct FrameShadow {
        BlobShadow* shadow = nullptr;
        FrameDrawList::ShadowInstance disc;
        Bounds bounds;
    };
    // A blended batch of one view and the depth of its farthest instance.
    struct BlendedRun {
        float depth;
        uint32_t batch;
    };

    RenderMode _mode = RenderMode::Headless;
    std::unique_ptr<Window> _window;
    std::unique_ptr<OffscreenContext> _offscreen;
    std::unique_ptr<RenderBackend> _backend;
    int _screenWidth = DefaultScreenWidth;
    int _screenHeight = DefaultScreenHeight;
    Color _ambient{0.25f, 0.25f, 0.25f, 1.0f};
    int _drawCallCount = 0;
    int64_t _drawnFrames = 0;

    std::vector<Renderer*> _renderers;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
    std::vector<BlobShadow*> _shadows;
    std::vector<RenderEnvironment*> _environments;
    std::vector<RenderOverlay*> _overlays;
    // The overlay whose ReleaseGraphics the system is calling, so that removing itself from
    // there does not release it twice.
    RenderOverlay* _releasingOverlay = nullptr;
    uint64_t _backendReleases = 0;  // tells a frame that its backend went while it drew

    // Per-frame scratch, kept for its capacity.
    std::vector<FrameRenderer> _frameRenderers;
    std::vector<Camera*> _frameCameras;
    std::vector<uint32_t> _visible;
    std::vector<SortItem> _sortItems;
    std::vector<FrameShadow> _frameShadows;
    std::vector<BlendedRun> _blendedOrder;
    std::vector<FrameDrawList::Batch> _blendedBatches;
    std::vector<Component*> _components;
    std::vector<RenderOverlay*> _frameOverlays;
    FrameDrawList _drawList;
};

}  // namespace platform
