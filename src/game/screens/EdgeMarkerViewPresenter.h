#pragma once

#include <optional>
#include <vector>

#include "game/screens/UIPresenter.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class Camera;
}

namespace game {

class EdgeMarkerView;
class EnemyActor;
class PlayerActor;

// Warns of zombies that are about to reach the runner from where the player cannot see them:
// while the runner runs, every chasing zombie that could touch it within `warnAheadSeconds` and
// whose body lies outside the view's watched area gets a marker on the area's edge, on the side
// it comes from, pointing at it. Markers go to the soonest threats first; once a zombie shows
// in the watched area its marker goes.
class EdgeMarkerViewPresenter final : public UIPresenter {
public:
    struct Settings {
        platform::Ref<EdgeMarkerView> view{};
        // How far ahead a zombie is marked, in seconds before it could touch the runner at the
        // speeds both have now. 0 or less: no markers at all.
        float warnAheadSeconds = 1.5f;
    };

    // Where the runner and a zombie close the gap between them, and how long until they touch;
    // none when the zombie is not closing in.
    struct Approach {
        platform::Vector3 runnerPosition{};
        platform::Vector3 runnerVelocity{};  // units per second
        platform::Vector3 zombiePosition{};
        float zombieSpeed = 0.0f;  // straight at the runner
    };
    static std::optional<float> SecondsToContact(const Approach& approach);

    EdgeMarkerViewPresenter() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    // Base initialisation, then the hub's runner and zombies are watched from the next frame.
    void Initialize(game::UIManager& uiManager) override;

protected:
    // After the camera has followed the runner for the frame.
    void LateUpdate() override;

private:
    // A marker to show: where on screen, turned which way, for a zombie that close.
    struct Threat {
        float seconds;
        platform::Vector2 point;
        float degrees;
    };

    // The marker for `zombie` chasing `runner`, none when it is no threat yet or in plain view.
    std::optional<Threat> Assess(const EnemyActor& zombie, const PlayerActor& runner,
                                 const platform::Camera& camera) const;
    // Adds `threat` to the frame's threats, soonest first, keeping no more than `capacity`.
    void Keep(const Threat& threat, std::size_t capacity);

    Settings _settings;
    std::vector<Threat> _threats;  // this frame's, reused
};

}  // namespace game
