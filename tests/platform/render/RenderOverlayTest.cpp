// Overlays drawn over the world by the render system, and told when their GL context goes.

#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderOverlay.h"
#include "platform/render/RenderSystem.h"

namespace {

using platform::Engine;
using platform::RenderSystem;

constexpr int Width = 64;
constexpr int Height = 48;

// What an overlay saw: its calls, the GL state it was handed, and whether the GL object it
// made was still alive (its context current) when it was asked to let go.
struct OverlayLog {
    int draws = 0;
    int releases = 0;
    std::array<int, 2> size{};
    std::array<GLint, 4> viewport{};
    bool scissorOn = true;
    bool textureAliveAtRelease = false;
};

// Paints one screen rectangle (pixels, origin bottom-left) in a flat colour, holding one GL
// texture meanwhile so that its release can be checked against the context. Leaves scissor and
// a tiny viewport behind, as a careless overlay might.
class PaintOverlay : public platform::RenderOverlay {
public:
    PaintOverlay(std::array<GLint, 4> rect, std::array<float, 3> colour, OverlayLog& log)
        : _rect(rect), _colour(colour), _log(log) {}

    void DrawOverlay(int width, int height) override {
        ++_log.draws;
        _log.size = {width, height};
        glGetIntegerv(GL_VIEWPORT, _log.viewport.data());
        _log.scissorOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
        if (_texture == 0) {
            glGenTextures(1, &_texture);
            glBindTexture(GL_TEXTURE_2D, _texture);
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(_rect[0], _rect[1], _rect[2], _rect[3]);
        glClearColor(_colour[0], _colour[1], _colour[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glViewport(0, 0, 1, 1);
    }

    void ReleaseGraphics() override {
        ++_log.releases;
        _log.textureAliveAtRelease = _texture != 0 && glIsTexture(_texture) == GL_TRUE;
        if (_texture != 0) {
            glDeleteTextures(1, &_texture);
            _texture = 0;
        }
    }

private:
    std::array<GLint, 4> _rect;
    std::array<float, 3> _colour;
    OverlayLog& _log;
    GLuint _texture = 0;
};

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};

class RenderOverlayOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!Render().UseOffscreen(Width, Height, error)) {
            GTEST_SKIP() << "no offscreen OpenGL on this machine: " << error;
        }
        camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
        camera->SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
    }

    RenderSystem& Render() { return engine->GetModule<RenderSystem>(); }

    // The last frame's pixel at a screen position (origin bottom-left).
    Rgb At(int x, int y) {
        std::vector<uint8_t> rgba;
        int w = 0;
        int h = 0;
        EXPECT_TRUE(Render().ReadLastFrame(rgba, w, h));
        const uint8_t* p = rgba.data() + (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    platform::Camera* camera = nullptr;
};

TEST_F(RenderOverlayOffscreen, OverlaysDrawOverTheWorldInTheOrderAddedOnTheWholeScreen) {
    // The camera fills the left half only, so the backend's last viewport is not the screen.
    camera->SetRect({0.0f, 0.0f, 0.5f, 1.0f});
    OverlayLog first;
    OverlayLog second;
    PaintOverlay lowerLeft({0, 0, 32, 24}, {1.0f, 0.0f, 0.0f}, first);
    PaintOverlay middle({16, 12, 32, 24}, {0.0f, 1.0f, 0.0f}, second);
    Render().AddOverlay(&lowerLeft);
    Render().AddOverlay(&middle);
    Render().AddOverlay(&lowerLeft);  // once is enough
    engine->RunFrames(1);

    EXPECT_EQ(At(4, 4), Red);      // over the camera's clear
    EXPECT_EQ(At(20, 16), Green);  // the later overlay on top of the earlier
    EXPECT_EQ(At(40, 30), Green);  // outside any camera, still the screen's
    EXPECT_EQ(At(4, 40), Blue);    // the world where no overlay paints
    for (const OverlayLog* log : {&first, &second}) {
        EXPECT_EQ(log->draws, 1);
        EXPECT_EQ(log->size, (std::array<int, 2>{Width, Height}));
        EXPECT_EQ(log->viewport, (std::array<GLint, 4>{0, 0, Width, Height}));
        EXPECT_FALSE(log->scissorOn);
    }
    Render().RemoveOverlay(&lowerLeft);
    Render().RemoveOverlay(&middle);
}

TEST_F(RenderOverlayOffscreen, ReleaseGraphicsRunsInTheOldContextWheneverItGoes) {
    OverlayLog log;
    PaintOverlay overlay({0, 0, 8, 8}, {1.0f, 0.0f, 0.0f}, log);
    Render().AddOverlay(&overlay);
    engine->RunFrames(1);
    ASSERT_EQ(log.releases, 0);

    // Replaced by a new context: released in the old one, then drawn again in the new one.
    std::string error;
    ASSERT_TRUE(Render().UseOffscreen(Width, Height, error)) << error;
    EXPECT_EQ(log.releases, 1);
    EXPECT_TRUE(log.textureAliveAtRelease);
    engine->RunFrames(1);
    EXPECT_EQ(log.draws, 2);
    EXPECT_EQ(At(2, 2), Red);

    // The render system destroyed with the engine.
    engine.reset();
    EXPECT_EQ(log.releases, 2);
    EXPECT_TRUE(log.textureAliveAtRelease);
}

TEST_F(RenderOverlayOffscreen, RemovingAnOverlayReleasesItWhileTheContextLives) {
    OverlayLog log;
    PaintOverlay overlay({0, 0, 8, 8}, {1.0f, 0.0f, 0.0f}, log);
    Render().AddOverlay(&overlay);
    engine->RunFrames(1);
    Render().RemoveOverlay(&overlay);
    EXPECT_EQ(log.releases, 1);
    EXPECT_TRUE(log.textureAliveAtRelease);
    Render().RemoveOverlay(&overlay);  // no longer known: nothing
    engine->RunFrames(1);
    EXPECT_EQ(log.draws, 1);
    EXPECT_EQ(log.releases, 1);
    EXPECT_EQ(At(2, 2), Blue);
}

// Removes itself from inside one of its callbacks.
class SelfRemovingOverlay : public platform::RenderOverlay {
public:
    SelfRemovingOverlay(RenderSystem& render, bool whileDrawing)
        : _render(render), _whileDrawing(whileDrawing) {}

    void DrawOverlay(int, int) override {
        ++draws;
        if (_whileDrawing) {
            _render.RemoveOverlay(this);
        }
    }
    void ReleaseGraphics() override {
        ++releases;
        _render.RemoveOverlay(this);
    }

    int draws = 0;
    int releases = 0;

private:
    RenderSystem& _render;
    bool _whileDrawing;
};

TEST_F(RenderOverlayOffscreen, AnOverlayMayRemoveItselfFromItsOwnCallbacks) {
    OverlayLog log;
    PaintOverlay after({0, 0, 8, 8}, {1.0f, 0.0f, 0.0f}, log);
    SelfRemovingOverlay drawing(Render(), true);
    SelfRemovingOverlay releasing(Render(), false);
    Render().AddOverlay(&drawing);
    Render().AddOverlay(&releasing);
    Render().AddOverlay(&after);
    engine->RunFrames(2);
    EXPECT_EQ(drawing.draws, 1);
    EXPECT_EQ(drawing.releases, 1);
    EXPECT_EQ(releasing.draws, 2);
    EXPECT_EQ(log.draws, 2);  // the overlays after a removed one still draw

    std::string error;
    ASSERT_TRUE(Render().UseOffscreen(Width, Height, error)) << error;
    EXPECT_EQ(releasing.releases, 1);
    EXPECT_EQ(log.releases, 1);
    engine->RunFrames(1);
    EXPECT_EQ(releasing.draws, 2);
    EXPECT_EQ(log.draws, 3);
    Render().RemoveOverlay(&after);
}

// An overlay that is an engine module itself, like the UI system: it removes itself when it is
// destroyed, and copes with a render system that went first.
class OverlayModule final : public platform::EngineModule, public platform::RenderOverlay {
public:
    explicit OverlayModule(Engine& engine) : _engine(engine) {}
    ~OverlayModule() override {
        if (RenderSystem* render = _engine.FindModule<RenderSystem>()) {
            render->RemoveOverlay(this);
        }
    }
    void DrawOverlay(int, int) override { ++log->draws; }
    void ReleaseGraphics() override { ++log->releases; }

    OverlayLog* log = nullptr;

private:
    Engine& _engine;
};

TEST(RenderOverlayModules, EitherModuleMayGoFirstAndTheOverlayIsReleasedOnce) {
    for (const bool overlayFirst : {true, false}) {
        SCOPED_TRACE(overlayFirst ? "overlay made first" : "render system made first");
        OverlayLog log;
        {
            Engine engine;
            OverlayModule* overlay = nullptr;
            if (overlayFirst) {
                overlay = &engine.GetModule<OverlayModule>();
            }
            RenderSystem& render = engine.GetModule<RenderSystem>();
            if (!overlayFirst) {
                overlay = &engine.GetModule<OverlayModule>();
            }
            overlay->log = &log;
            std::string error;
            if (!render.UseOffscreen(Width, Height, error)) {
                GTEST_SKIP() << "no offscreen OpenGL on this machine: " << error;
            }
            render.AddOverlay(overlay);
            engine.RunFrames(1);
        }
        EXPECT_EQ(log.draws, 1);
        EXPECT_EQ(log.releases, 1);
    }
}

TEST(RenderOverlayHeadless, NothingIsDrawnOrReleasedWithoutAContext) {
    Engine engine;
    RenderSystem& render = engine.GetModule<RenderSystem>();
    OverlayLog log;
    PaintOverlay overlay({0, 0, 8, 8}, {1.0f, 0.0f, 0.0f}, log);
    render.AddOverlay(&overlay);
    engine.RunFrames(2);
    render.RemoveOverlay(&overlay);
    EXPECT_EQ(log.draws, 0);
    EXPECT_EQ(log.releases, 0);
}

}  // namespace
