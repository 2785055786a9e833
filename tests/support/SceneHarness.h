#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/math/Vector3.h"
#include "platform/rx/Observable.h"
#include "support/SubscriptionScope.h"

namespace platform {
class GameObject;
class Prefab;
}  // namespace platform

namespace testing_support {

// Drives a headless engine the way a player and a frame clock would: load a scene or a prefab,
// step frames, tap or drag UI elements (found by their object path) or world points (through
// the main camera), and record what streams emitted and what was logged.
//
// Every gesture is a left-mouse gesture, which the input system turns into pointer -1: the same
// pointer stream a finger feeds. Each press, move and release is followed by one frame, so its
// effects are visible when the call returns.
class SceneHarness {
public:
    struct Settings {
        int screenWidth = 1080;  // pixels of the headless screen
        int screenHeight = 1920;
        uint32_t seed = 0;  // seeds the play stream of Random
    };

    SceneHarness();
    explicit SceneHarness(const Settings& settings);
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    platform::Engine& Engine() { return *_engine; }

    // Loads a registered scene and runs the frame that builds and starts it.
    void LoadScene(std::string_view name);
    // Builds a copy of the prefab at the scene root; it wakes at once, starts in the next frame.
    platform::GameObject* Instantiate(const platform::Prefab& prefab);

    void Step(int frames = 1);

    // The object at `path` ("Canvas/SafeArea/Levels/Level5"): the first segment names a root
    // object of a loaded scene, the rest a chain of children. Null when there is none.
    static platform::GameObject* Find(std::string_view path);

    // Screen position of a UI element's centre, or of a world point seen by the main camera.
    // A missing element or camera fails the current test and answers (0, 0).
    static platform::Vector2 ScreenPointOf(std::string_view path);
    static platform::Vector2 ScreenPointOf(const platform::Vector3& world);

    void Press(const platform::Vector2& screen);
    void MoveTo(const platform::Vector2& screen);
    void Release(const platform::Vector2& screen);
    void Tap(const platform::Vector2& screen);
    void Tap(std::string_view path) { Tap(ScreenPointOf(path)); }
    void TapWorld(const platform::Vector3& world) { Tap(ScreenPointOf(world)); }
    // Press at `from`, `moves` even steps to `to` (one frame each), release at `to`.
    void Drag(const platform::Vector2& from, const platform::Vector2& to, int moves = 4);
    void Drag(std::string_view fromPath, const platform::Vector2& to, int moves = 4) {
        Drag(ScreenPointOf(fromPath), to, moves);
    }
    void DragWorld(const platform::Vector3& from, const platform::Vector3& to, int moves = 4) {
        Drag(ScreenPointOf(from), ScreenPointOf(to), moves);
    }

    // Every value `stream` emits from now on, in order, until the harness dies.
    template <class T>
    const std::vector<T>& Record(platform::Observable<T>& stream) {
        auto record = std::make_unique<Recording<T>>();
        std::vector<T>& values = record->values;
        stream.Subscribe(_subscriptions, [&values](const T& value) { values.push_back(value); });
        _recordings.push_back(std::move(record));
        return values;
    }

    // Log lines written since the harness was made.
    platform::LogCapture& Log() { return *_log; }

private:
    struct RecordingBase {
        virtual ~RecordingBase() = default;
    };
    template <class T>
    struct Recording final : RecordingBase {
        std::vector<T> values;
    };

    // Declared so that recordings outlive the subscriptions that fill them and the engine's
    // teardown is still logged.
    std::unique_ptr<platform::LogCapture> _log;
    std::vector<std::unique_ptr<RecordingBase>> _recordings;
    std::unique_ptr<platform::Engine> _engine;
    SubscriptionScope _subscriptions;
};

}  // namespace testing_support
