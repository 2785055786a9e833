#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace toolkit {

// Moves, turns and grows its object at constant rates, per second of scaled time (or per
// frame). A rate too close to zero to count as a vector (squared length below 1e-10) is
// skipped.
class KivTransformer : public platform::Component {
public:
    // Designer data: rates per second, or per frame without `useDeltaTime`.
    struct Settings {
        platform::Vector3 addPosition{0.0f};  // world space
        platform::Vector3 addRotation{0.0f};  // Euler degrees about the object's own axes
        platform::Vector3 addScale{0.0f};     // local scale
        bool useDeltaTime = true;
    };
    // Scene and prefab building only.
    void Configure(const Settings& settings) { _settings = settings; }

protected:
    void Update() override;

private:
    Settings _settings;
};

}  // namespace toolkit
