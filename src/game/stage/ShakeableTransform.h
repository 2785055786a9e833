#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace game {

// Shakes its own transform with smooth noise, as strongly as its trauma says. Trauma (0 to 1)
// rises with InduceStress and falls by recoverySpeed per second; the shake's strength is trauma
// raised to traumaExponent, so small knocks stay small while big ones read clearly. It sets the
// local position and rotation every frame, zero and identity when calm, so it belongs on an
// object of its own under whatever is moved by other code.
class ShakeableTransform final : public platform::Component {
public:
    struct Settings {
        platform::Vector3 maximumTranslationShake{1.0f, 1.0f, 1.0f};  // units, per axis
        platform::Vector3 maximumAngularShake{15.0f, 15.0f, 15.0f};   // degrees, per axis
        float frequency = 25.0f;      // noise samples per second of game time
        float traumaExponent = 1.0f;  // strength = trauma ^ traumaExponent
        float recoverySpeed = 1.0f;   // trauma lost per second
    };
    // Scene building only.
    void Configure(const Settings& settings) { _settings = settings; }

    // trauma := trauma + stress, kept within 0 to 1.
    void InduceStress(float stress);
    float Trauma() const { return trauma; }

protected:
    void Awake() override;
    void Update() override;

private:
    Settings _settings;
    float trauma = 0.0f;
    float seed = 0.0f;  // the noise row of this shaker, drawn when it wakes
};

}  // namespace game
