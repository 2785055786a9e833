#pragma once

#include "game/stage/AttackActor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

// An attack that strikes at once: its volume is live from the moment it is made until the first
// frame in which more than 0.1 s have gathered, and its effect stays until the first frame past
// 1 s, when the attack destroys itself. With long frames the volume may last a single frame.
// The thunder strike and the drum-can blast behave alike and differ only in their looks.
class AttackActorBlast : public AttackActor {
public:
    struct Settings {
        platform::Ref<AttackCollisionAttribute> attackCollisionAttribute{};
        platform::Ref<platform::GameObject> collisionRoot{};  // the child holding the volume
    };

    // Prefab building only.
    void Configure(Settings settings);

    void OnStart(const platform::Vector3& position, platform::Transform* targetTransform) override;

    // Seconds since the attack's first frame update, that frame included.
    float Timer() const { return _timer; }

protected:
    AttackActorBlast() = default;
    void Update() override;

private:
    Settings _settings;
    float _timer = 0.0f;
};

}  // namespace game
