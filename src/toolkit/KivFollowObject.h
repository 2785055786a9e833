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
    // Designer settings.
    void SetTarget(platform::Transform* target) { _target = target; }
    void SetFollowPosition(bool follow) { _followPosition = follow; }
    void SetFollowRotation(bool follow) { _followRotation = follow; }
    void SetFollowLocalScale(bool follow) { _followLocalScale = follow; }

protected:
    void LateUpdate() override;

private:
    platform::Ref<platform::Transform> _target;
    bool _followPosition = true;
    bool _followRotation = false;
    bool _followLocalScale = false;
};

}  // namespace toolkit
