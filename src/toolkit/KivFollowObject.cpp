/*
 * Copies the enabled parts of the target's transform outright, with no offset or smoothing, in
 * LateUpdate so that movement made during Update is already included.
 */
#include "toolkit/KivFollowObject.h"

namespace toolkit {

void KivFollowObject::LateUpdate() {
    const platform::Transform* target = _settings.target.Get();
    if (target == nullptr) {
        return;
    }
    if (_settings.followPosition) {
        transform().SetPosition(target->Position());
    }
    if (_settings.followRotation) {
        transform().SetRotation(target->Rotation());
    }
    if (_settings.followLocalScale) {
        transform().SetLocalScale(target->LocalScale());
    }
}

}  // namespace toolkit
