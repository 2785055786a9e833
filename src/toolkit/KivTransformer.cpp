/*
 * Applies up to three independent steps to the transform each frame, all scaled by one factor
 * picked at the start.
 */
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
    const float k = _settings.useDeltaTime ? platform::Time::DeltaTime() : 1.0f;
    platform::Transform& t = transform();
    if (!IsZero(_settings.addPosition)) {
        t.SetPosition(t.Position() + _settings.addPosition * k);
    }
    if (!IsZero(_settings.addRotation)) {
        t.Rotate(_settings.addRotation * k, platform::Space::Self);
    }
    if (!IsZero(_settings.addScale)) {
        // Added rather than multiplied: at a rate of 0.5 per second a scale of 1 becomes 2 after
        // two seconds, and a negative rate carries on through zero.
        t.SetLocalScale(t.LocalScale() + _settings.addScale * k);
    }
}

}  // namespace toolkit
