#pragma once

#include "platform/core/Component.h"

namespace game {

// A piece of scenery on a conveyor: it slides towards negative local Z at its speed and, once
// below local Z 0, jumps back to the rewind position (the overshoot is dropped). Elements spaced
// along Z with one speed and a rewind value equal to the loop's length scroll endlessly; at the
// speed of 0 they start with, they stay where the level puts them.
class BuildingElement final : public platform::Component {
public:
    struct Settings {
        float rewindPositionZ = 24.0f;  // local Z to jump back to
    };

    // Scene and prefab building only.
    void Configure(Settings settings) { _settings = settings; }
    const Settings& GetSettings() const { return _settings; }

    // Units per second towards negative local Z; a negative speed moves it away for good.
    void SetMoveSpeed(float speed) { _speed = speed; }
    float MoveSpeed() const { return _speed; }

protected:
    void Update() override;

private:
    Settings _settings;
    float _speed = 0.0f;
};

}  // namespace game
