/*
 * Answers questions about the screen by asking the current engine's render system for its size,
 * and cuts simulated insets off that size to get the safe area. The insets are stored as given,
 * apart from negatives, and are fitted to the screen only when read, so they stay valid when the
 * size changes. Without a current engine, reads give zeros and setting insets does nothing.
 */
#include "platform/ui/Screen.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"
#include "platform/render/RenderSystem.h"

namespace platform {

namespace {

// The simulated insets of one engine, so that one test's notch never leaks into the next.
struct SafeAreaInsets final : EngineModule {
    explicit SafeAreaInsets(Engine&) {}
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

}  // namespace

int Screen::Width() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetModule<RenderSystem>().ScreenWidth() : 0;
}

int Screen::Height() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetModule<RenderSystem>().ScreenHeight() : 0;
}

Rect Screen::SafeArea() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return {};
    }
    const SafeAreaInsets& insets = engine->GetModule<SafeAreaInsets>();
    const int width = Width();
    const int height = Height();
    // Left and bottom take their share first, and right and top get at most what remains, so the
    // size cannot go negative: on a width of 100, left 70 and right 50 become 70 and 30, leaving
    // 0.
    const int left = std::min(insets.left, width);
    const int bottom = std::min(insets.bottom, height);
    const int right = std::min(insets.right, width - left);
    const int top = std::min(insets.top, height - bottom);
    return {static_cast<float>(left), static_cast<float>(bottom),
            static_cast<float>(width - left - right), static_cast<float>(height - bottom - top)};
}

void Screen::SetSafeAreaInsets(int left, int right, int top, int bottom) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return;
    }
    SafeAreaInsets& insets = engine->GetModule<SafeAreaInsets>();
    // A negative inset would push the safe area past the screen's edge.
    insets.left = std::max(left, 0);
    insets.right = std::max(right, 0);
    insets.top = std::max(top, 0);
    insets.bottom = std::max(bottom, 0);
}

}  // namespace platform
