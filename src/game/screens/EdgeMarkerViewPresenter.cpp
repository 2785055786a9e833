#include "game/screens/EdgeMarkerViewPresenter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "game/flow/InGameScene.h"
#include "game/player/ActorBody.h"
#include "game/player/PlayerActor.h"
#include "game/player/PlayerManager.h"
#include "game/screens/EdgeMarkerView.h"
#include "game/stage/EnemyActor.h"
#include "game/stage/EnemyManager.h"
#include "platform/core/Transform.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"

namespace game {

namespace {

// The runner's trigger meets a zombie's at this distance between their centres.
constexpr float ContactDistance = PlayerActor::TriggerRadius + EnemyActor::HitboxRadius;
// A zombie is seen when the middle of its body is: its feet alone may still be under the edge.
constexpr float SightHeight = ActorBody::TriggerHeight / 2.0f;
constexpr float RadiansToDegrees = 57.2957795f;

platform::Vector3 Flat(platform::Vector3 v) {
    v.y = 0.0f;
    return v;
}

// Where the ray from the centre of `area` along `direction` leaves it.
platform::Vector2 OnEdge(const platform::Rect& area, platform::Vector2 direction) {
    const platform::Vector2 centre = area.Center();
    const float halfWidth = area.width / 2.0f;
    const float halfHeight = area.height / 2.0f;
    float reach = 1e9f;
    if (std::abs(direction.x) > 1e-6f) {
        reach = std::min(reach, halfWidth / std::abs(direction.x));
    }
    if (std::abs(direction.y) > 1e-6f) {
        reach = std::min(reach, halfHeight / std::abs(direction.y));
    }
    return centre + direction * reach;
}

}  // namespace

std::optional<float> EdgeMarkerViewPresenter::SecondsToContact(const Approach& approach) {
    const platform::Vector3 gap = Flat(approach.runnerPosition - approach.zombiePosition);
    const float distance = glm::length(gap);
    if (distance <= ContactDistance) {
        return 0.0f;
    }
    // The zombie runs straight at the runner; the runner's own run adds to or takes from that.
    const float closing =
        approach.zombieSpeed - glm::dot(gap / distance, Flat(approach.runnerVelocity));
    if (closing <= 0.0f) {
        return std::nullopt;
    }
    return (distance - ContactDistance) / closing;
}

void EdgeMarkerViewPresenter::Initialize(game::UIManager& uiManager) {
    UIPresenter::Initialize(uiManager);
    if (EdgeMarkerView* view = _settings.view.Get()) {
        _threats.reserve(view->MarkerCount());
        view->HideFrom(0);
    }
}

void EdgeMarkerViewPresenter::LateUpdate() {
    EdgeMarkerView* view = _settings.view.Get();
    if (view == nullptr) {
        return;
    }
    _threats.clear();
    const InGameScene* hub = Scene();
    const PlayerManager* players = hub != nullptr ? hub->PlayerManager() : nullptr;
    const PlayerActor* runner = players != nullptr ? players->MainPlayer() : nullptr;
    const EnemyManager* zombies = hub != nullptr ? hub->EnemyManager() : nullptr;
    const platform::Camera* camera = platform::Camera::Main();
    // Only a running runner can be caught: before the start and after the goal or a death
    // nothing is marked.
    if (_settings.warnAheadSeconds > 0.0f && runner != nullptr && runner->IsMoveState() &&
        zombies != nullptr && camera != nullptr) {
        for (const platform::Ref<EnemyActor>& zombie : zombies->EnemyActors()) {
            if (!zombie) {
                continue;
            }
            if (const std::optional<Threat> threat = Assess(*zombie, *runner, *camera)) {
                Keep(*threat, view->MarkerCount());
            }
        }
    }
    for (std::size_t i = 0; i < _threats.size(); ++i) {
        view->Show(i, _threats[i].point, _threats[i].degrees);
    }
    view->HideFrom(_threats.size());
}

std::optional<EdgeMarkerViewPresenter::Threat> EdgeMarkerViewPresenter::Assess(
    const EnemyActor& zombie, const PlayerActor& runner, const platform::Camera& camera) const {
    if (zombie.IsDead() || !zombie.IsMoveState() || zombie.TargetPlayer() != &runner) {
        return std::nullopt;
    }
    const platform::Vector3 zombiePosition = zombie.transform().Position();
    const std::optional<float> seconds = SecondsToContact({
        .runnerPosition = runner.transform().Position(),
        .runnerVelocity = runner.transform().Forward() * runner.MoveSpeed(),
        .zombiePosition = zombiePosition,
        .zombieSpeed = zombie.MoveSpeed(),
    });
    if (!seconds || *seconds > _settings.warnAheadSeconds) {
        return std::nullopt;
    }
    const EdgeMarkerView& view = *_settings.view;
    const platform::Vector3 body = zombiePosition + platform::Vector3{0.0f, SightHeight, 0.0f};
    const glm::vec4 seen = camera.WorldToCameraMatrix() * glm::vec4(body, 1.0f);
    platform::Vector2 direction;
    if (seen.z > camera.NearClipPlane()) {
        const platform::Vector3 screen = camera.WorldToScreenPoint(body);
        if (view.ScreenRect().Contains({screen.x, screen.y})) {
            return std::nullopt;
        }
        direction = platform::Vector2{screen.x, screen.y} - view.MarkerRect().Center();
    } else {
        // Behind the camera: the way to it on screen is its offset across the view, below the
        // camera when there is none (it comes from under the camera's feet).
        direction = {seen.x, seen.y};
    }
    if (glm::length(direction) < 1e-4f) {
        direction = {0.0f, -1.0f};
    }
    const platform::Vector2 point = OnEdge(view.MarkerRect(), direction);
    return Threat{*seconds, point, std::atan2(-direction.x, direction.y) * RadiansToDegrees};
}

void EdgeMarkerViewPresenter::Keep(const Threat& threat, std::size_t capacity) {
    const auto place = static_cast<std::size_t>(
        std::upper_bound(_threats.begin(), _threats.end(), threat,
                         [](const Threat& a, const Threat& b) { return a.seconds < b.seconds; }) -
        _threats.begin());
    if (place >= capacity) {
        return;
    }
    if (_threats.size() == capacity) {
        _threats.pop_back();
    }
    _threats.insert(_threats.begin() + static_cast<std::ptrdiff_t>(place), threat);
}

}  // namespace game
