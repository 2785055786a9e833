#pragma once

#include <memory>
#include <string>

namespace platform {

// An OpenGL 3.3 core context with no window and no display: Mesa's surfaceless EGL platform
// (software rendering through llvmpipe where there is no GPU). The context has no default
// framebuffer; the GL backend draws into framebuffer objects of its own.
class OffscreenContext {
public:
    // Null, with the reason in `error`, when EGL or a suitable GL cannot be had. On success the
    // context is current on the calling thread.
    static std::unique_ptr<OffscreenContext> Create(std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context current on the calling thread; false when EGL refuses.
    bool MakeCurrent();
    // Ends a frame drawn in this (current) context: sends it to be drawn and waits until the
    // frame before it is done. Nothing shows an offscreen frame, so without this wait a loop
    // that draws as fast as it can queues frames faster than a software renderer draws them,
    // and their memory piles up. One frame stays in flight, so drawing overlaps the next
    // frame's game work.
    void FinishFrame();

private:
    struct Impl;
    explicit OffscreenContext(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace platform
