#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace toolkit {

// Glues its object to another one: each frame, after every per-frame update, copies the
// target's world position (and, when asked, world rotation and local scale). Without a target,
// or once it is destroyed, the object keeps the last pose it was given.
class KivFollowObject : public platform::Component {
public:
    // Designer data.
    struct Settings {
        platform::Ref<platform::Transform> target{};  // missing: the object stays where it is
        bool followPosition = true;                   // world position
        bool followRotation = false;                  // world rotation
        bool followLocalScale = false;                // local scale
    };
    // Scene and prefab building only.
    void Configure(const Settings& settings) { _settings = settings; }

protected:
    void LateUpdate() override;

private:
    Settings _settings;
};

}  // namespace toolkit
