#include "toolkit/KivTransformer.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace toolkit {

namespace {
bool IsZero(const platform::Vector3& v) {
    return platform::Vec3::ApproximatelyEqual(v, platform::Vec3::Zero);
}
}  // namespace

void KivTransformer::Update() {
    const float k = _useDeltaTime ? platform::Time::DeltaTime() : 1.0f;
    platform::Transform& t = transform();
    if (!IsZero(_addPosition)) {
        t.SetPosition(t.Position() + _addPosition * k);
    }
    if (!IsZero(_addRotation)) {
        t.Rotate(_addRotation * k, platform::Space::Self);
    }
    if (!IsZero(_addScale)) {
        t.SetLocalScale(t.LocalScale() + _addScale * k);
    }
}

}  // namespace toolkit
