#pragma once

#include <memory>
#include <string>

namespace platform {

// The game's window on the desktop (SDL2), with an OpenGL 3.3 core context current on the
// thread that made it.
class Window {
public:
    struct Settings {
        std::string title = "Stormrunner";
        int width = 540;  // portrait, like a phone
        int height = 960;
        bool resizable = true;
    };

    // Null, with the reason in `error`, when there is no display or no suitable GL.
    static std::unique_ptr<Window> Create(const Settings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the frame drawn since the last call. (The window's events, close included, are
    // taken by the input system's event pump.)
    void SwapBuffers();
    // The size of the drawing area in pixels (larger than the window size on high-density
    // screens), as of the last SwapBuffers: the next frame is drawn at that size.
    int DrawableWidth() const { return _drawableWidth; }
    int DrawableHeight() const { return _drawableHeight; }

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    void UpdateDrawableSize();

    std::unique_ptr<Impl> _impl;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
};

}  // namespace platform
