#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace toolkit {

// Moves, turns and grows its object at constant rates, per second of scaled time (or per
// frame). A rate too close to zero to count as a vector (squared length below 1e-10) is
// skipped.
class KivTransformer : public platform::Component {
public:
    // Designer settings.
    void SetAddPosition(const platform::Vector3& perSecond) { _addPosition = perSecond; }  // world
    void SetAddRotation(const platform::Vector3& degrees) { _addRotation = degrees; }  // own axes
    void SetAddScale(const platform::Vector3& perSecond) { _addScale = perSecond; }  // local scale
    void SetUseDeltaTime(bool useDeltaTime) { _useDeltaTime = useDeltaTime; }  // false: per frame

protected:
    void Update() override;

private:
    platform::Vector3 _addPosition{0.0f};
    platform::Vector3 _addRotation{0.0f};
    platform::Vector3 _addScale{0.0f};
    bool _useDeltaTime = true;
};

}  // namespace toolkit
