/*
 * Reports the platform chosen at compile time unless a process-wide override is set; passing an
 * empty optional to the setter brings the compiled answer back.
 */
#include "platform/core/Application.h"

namespace platform {

namespace {
std::optional<RuntimePlatform> g_override;
}

RuntimePlatform Application::Platform() {
    if (g_override) {
        return *g_override;
    }
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::IOS;
#else
    return RuntimePlatform::LinuxDesktop;
#endif
}

void Application::SetPlatformOverride(std::optional<RuntimePlatform> platform) {
    g_override = platform;
}

}  // namespace platform
