#include "toolkit/KivFollowObject.h"

namespace toolkit {

void KivFollowObject::LateUpdate() {
    const platform::Transform* target = _target.Get();
    if (target == nullptr) {
        return;
    }
    if (_followPosition) {
        transform().SetPosition(target->Position());
    }
    if (_followRotation) {
        transform().SetRotation(target->Rotation());
    }
    if (_followLocalScale) {
        transform().SetLocalScale(target->LocalScale());
    }
}

}  // namespace toolkit
