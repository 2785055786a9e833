/*
 * Opens a windowless EGL context for desktop OpenGL and paces the frames drawn in it. Create takes
 * the process-wide display, checks that it can make contexts without a surface or a config, then
 * makes the context and binds it to the calling thread. Each early return leaves its reason in
 * `error`, and the half-built Impl cleans up after itself. FinishFrame must run with this context
 * current, since it works on a fence that belongs to it.
 */
#include "platform/render/OffscreenContext.h"

// Before any GL or EGL header, as libepoxy requires.
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <dlfcn.h>
#include <fmt/format.h>

#include <string_view>
#include <utility>

namespace platform {

namespace {

// The EGL display is opened once per process and never terminated: every context of the
// process shares it, and terminating it would take the others' contexts down with it.
EGLDisplay SharedDisplay(std::string& error) {
    // The outcome of the first call is kept for the whole process, failure included: later calls
    // do not try again, they only report the stored reason. On success `failure` stays empty, so
    // `error` is cleared.
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // libepoxy aborts the process when it cannot load libEGL, so look for it first.
        if (dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL) == nullptr) {
            failure = "libEGL.so.1 is not installed (Debian: libegl1, libegl-mesa0)";
            error = failure;
            return display;
        }
        // Asked without a display, EGL lists its client extensions, or returns null where it has
        // no such list; null simply selects the default display below.
        const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        const bool surfaceless =
            extensions != nullptr &&
            std::string_view(extensions).find("EGL_MESA_platform_surfaceless") !=
                std::string_view::npos;
        EGLDisplay candidate = surfaceless ? eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA,
                                                                      EGL_DEFAULT_DISPLAY, nullptr)
                                           : eglGetDisplay(EGL_DEFAULT_DISPLAY);
        EGLint major = 0;
        EGLint minor = 0;
        if (candidate == EGL_NO_DISPLAY) {
            failure = "no EGL display (is Mesa's libegl-mesa0 installed?)";
        } else if (eglInitialize(candidate, &major, &minor) != EGL_TRUE) {
            failure = fmt::format("EGL did not initialise (error 0x{:x})", eglGetError());
        } else {
            display = candidate;
        }
    }
    error = failure;
    return display;
}

}  // namespace

struct OffscreenContext::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLsync lastFrame = nullptr;  // signalled once the frame last finished is drawn

    ~Impl() {
        // The fence can only be deleted with its context current, hence the bind first. The
        // context is then released before it is destroyed, because EGL puts off destroying a
        // context that is still current on a thread.
        if (context != EGL_NO_CONTEXT) {
            if (lastFrame != nullptr &&
                eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE) {
                glDeleteSync(lastFrame);
            }
            if (eglGetCurrentContext() == context) {
                eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            }
            eglDestroyContext(display, context);
        }
    }
};

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->display = SharedDisplay(error);
    if (impl->display == EGL_NO_DISPLAY) {
        return nullptr;
    }
    const char* extensions = eglQueryString(impl->display, EGL_EXTENSIONS);
    const std::string_view available = extensions != nullptr ? extensions : "";
    if (available.find("EGL_KHR_surfaceless_context") == std::string_view::npos ||
        available.find("EGL_KHR_no_config_context") == std::string_view::npos) {
        error = "EGL cannot make a context without a surface";
        return nullptr;
    }
    // The bound API is per-thread state and starts out as OpenGL ES, so without this call
    // eglCreateContext would not make a desktop context.
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        error = "EGL has no desktop OpenGL";
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    impl->context = eglCreateContext(impl->display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (impl->context == EGL_NO_CONTEXT) {
        error = fmt::format("EGL made no OpenGL 3.3 core context (error 0x{:x})", eglGetError());
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> result(new OffscreenContext(std::move(impl)));
    if (!result->MakeCurrent()) {
        error = fmt::format("EGL could not make the context current (error 0x{:x})", eglGetError());
        return nullptr;
    }
    return result;
}

OffscreenContext::OffscreenContext(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

OffscreenContext::~OffscreenContext() = default;

bool OffscreenContext::MakeCurrent() {
    return eglMakeCurrent(_impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, _impl->context) ==
           EGL_TRUE;
}

void OffscreenContext::FinishFrame() {
    if (_impl->lastFrame != nullptr) {
        // Waits on the previous frame's fence, not this one's; the first call has none and does
        // not wait.
        glClientWaitSync(_impl->lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(_impl->lastFrame);
    }
    _impl->lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // No buffer swap will push the commands out here, so the flush sends them, with the fence just
    // made behind them.
    glFlush();
}

}  // namespace platform
