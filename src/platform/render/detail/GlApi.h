#pragma once

// The GL entry points and the shading language version of the target. Private to the engine
// layer: only .cpp files include it. The desktop reaches OpenGL 3.3 core through libepoxy; the
// browser build gets the browser's WebGL2, which is OpenGL ES 3.0.

#include <string_view>

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace platform::detail {

#if defined(__EMSCRIPTEN__)
inline constexpr bool GlEs = true;
#else
inline constexpr bool GlEs = false;
#endif

// The first line of every shader this target compiles.
inline constexpr std::string_view ShaderVersionLine =
    GlEs ? "#version 300 es\n" : "#version 330 core\n";

// Whether the current context offers what the renderers need: OpenGL 3.3 core on the desktop;
// in the browser the context is WebGL2 or was never made.
inline bool GlContextIsUsable() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
#endif
}

}  // namespace platform::detail
