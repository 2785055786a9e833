/*
 * Turns a decaying trauma value into a pose. InduceStress adds trauma between updates; each update
 * scales fresh noise by it, writes the result over the local pose and only then lets the trauma
 * fall.
 */
#include "game/stage/ShakeableTransform.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace game {

void ShakeableTransform::InduceStress(float stress) {
    trauma = platform::Mathf::Clamp01(trauma + stress);
}

void ShakeableTransform::Awake() {
    seed = platform::Random::Looks().Value();  // a look: it must not shift the draws of play
}

void ShakeableTransform::Update() {
    // With an exponent of 2, a trauma of 0.5 shakes at 0.25 of the maximum.
    const float shake = std::pow(trauma, _settings.traumaExponent);
    const float t = static_cast<float>(platform::Time::TimeSinceStart()) * _settings.frequency;
    // One noise row per axis, so the six values move independently of one another.
    const auto noise = [this, t](float row) {
        // Maps 0 to 1 onto -1 to 1, so 0.75 becomes 0.5 and the shake swings both ways.
        return 2.0f * platform::Mathf::PerlinNoise(seed + row, t) - 1.0f;
    };
    const platform::Vector3& move = _settings.maximumTranslationShake;
    const platform::Vector3& turn = _settings.maximumAngularShake;
    transform().SetLocalPosition(
        platform::Vector3{move.x * noise(0.0f), move.y * noise(1.0f), move.z * noise(2.0f)} *
        shake);
    transform().SetLocalRotation(platform::Quat::Euler(
        platform::Vector3{turn.x * noise(3.0f), turn.y * noise(4.0f), turn.z * noise(5.0f)} *
        shake));
    trauma =
        platform::Mathf::Clamp01(trauma - _settings.recoverySpeed * platform::Time::DeltaTime());
}

}  // namespace game
