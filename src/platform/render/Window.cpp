#include "platform/render/Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <string_view>

#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define STORMRUNNER_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STORMRUNNER_LEAK_CHECKED 1
#endif
#endif

namespace platform {

namespace {

// Under the leak checker only: keeps the GL driver that the context loaded mapped until the
// process ends. The driver keeps some tables for good, and once it is unloaded at exit the leak
// report can no longer name the driver as their owner, so its suppression could not match.
void KeepGlDriverLoadedForTheLeakChecker() {
#if STORMRUNNER_LEAK_CHECKED
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.find("/dri/") != std::string_view::npos) {
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Impl() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<Window> Window::Create(const Settings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (impl->window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    KeepGlDriverLoadedForTheLeakChecker();
    // The frame pacer spaces the frames; waiting for the display as well would halve the rate
    // whenever a frame misses a refresh.
    SDL_GL_SetSwapInterval(0);
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    window->UpdateDrawableSize();
    return window;
}

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

Window::~Window() = default;

void Window::UpdateDrawableSize() {
    SDL_GL_GetDrawableSize(_impl->window, &_drawableWidth, &_drawableHeight);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_impl->window);
    UpdateDrawableSize();
}

}  // namespace platform
