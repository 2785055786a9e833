/*
 * Turns test calls into engine work: a gesture injects a mouse event and then runs a frame, which
 * lets the engine process it before the call returns. Targets given as paths or world points are
 * first resolved to screen positions, and Tap and Drag are built from Press, MoveTo and Release.
 * Lookups go through the current world and main camera, so they need a living engine although they
 * are static.
 */
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"

namespace testing_support {

using platform::Vector2;

SceneHarness::SceneHarness() : SceneHarness(Settings{}) {}

SceneHarness::SceneHarness(const Settings& settings)
    : _log(std::make_unique<platform::LogCapture>()),
      _engine(std::make_unique<platform::Engine>(platform::EngineSettings{.seed = settings.seed})) {
    _engine->GetModule<platform::RenderSystem>().SetScreenSize(settings.screenWidth,
                                                               settings.screenHeight);
}

SceneHarness::~SceneHarness() {
    // Subscriptions end before the engine goes, so nothing emitted during its teardown reaches a
    // recording.
    _subscriptions.Disposables().Dispose();
    _engine.reset();
}

void SceneHarness::LoadScene(std::string_view name) {
    // A failed expectation is only noted; the load below still runs.
    EXPECT_TRUE(platform::SceneManager::IsRegistered(name)) << "no scene named " << name;
    platform::SceneManager::LoadScene(name);
    Step();
}

platform::GameObject* SceneHarness::Instantiate(const platform::Prefab& prefab) {
    return platform::Instantiate(prefab);
}

void SceneHarness::Step(int frames) {
    _engine->RunFrames(frames);
}

platform::GameObject* SceneHarness::Find(std::string_view path) {
    // "Canvas/Panel/Ok" splits into the root name "Canvas" and the rest "Panel/Ok". Without a
    // slash, substr keeps the whole path as the root name.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (platform::GameObject* root : platform::World::Current().Roots()) {
        if (root->Name() != rootName) {
            continue;
        }
        // Roots may share a name, so one that lacks the rest of the path does not end the search.
        if (platform::Transform* found = root->transform().Find(rest)) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

Vector2 SceneHarness::ScreenPointOf(std::string_view path) {
    platform::GameObject* object = Find(path);
    if (object == nullptr) {
        ADD_FAILURE() << "no object at " << path;
        return {0.0f, 0.0f};
    }
    const auto* rect = object->GetComponent<platform::RectTransform>();
    if (rect == nullptr) {
        ADD_FAILURE() << path << " is not a UI element";
        return {0.0f, 0.0f};
    }
    // The rect's centre is local to the element. TransformPoint takes it to world space, whose x
    // and y serve directly as screen pixels, with no camera involved.
    const platform::Vector3 centre =
        rect->transform().TransformPoint({rect->GetRect().Center(), 0.0f});
    return {centre.x, centre.y};
}

Vector2 SceneHarness::ScreenPointOf(const platform::Vector3& world) {
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        ADD_FAILURE() << "no main camera to see a world point through";
        return {0.0f, 0.0f};
    }
    const platform::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

void SceneHarness::Press(const Vector2& screen) {
    platform::InputSystem::Current().InjectMouseButton(platform::MouseButton::Left, true, screen);
    Step();
}

void SceneHarness::MoveTo(const Vector2& screen) {
    platform::InputSystem::Current().InjectMouseMove(screen);
    Step();
}

void SceneHarness::Release(const Vector2& screen) {
    platform::InputSystem::Current().InjectMouseButton(platform::MouseButton::Left, false, screen);
    Step();
}

void SceneHarness::Tap(const Vector2& screen) {
    Press(screen);
    Release(screen);
}

void SceneHarness::Drag(const Vector2& from, const Vector2& to, int moves) {
    Press(from);
    for (int i = 1; i <= moves; ++i) {
        // From x 400 to 600 in 2 moves this gives 500, then 600: the last factor is exactly 1, so
        // the pointer reaches `to` before the release. With `moves` at 0 the press is followed
        // directly by the release.
        MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    }
    Release(to);
}

}  // namespace testing_support
