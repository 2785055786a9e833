#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace game {

// Keeps its object turned towards a fixed world point, world up as up.
class LookAt final : public platform::Component {
public:
    struct Settings {
        platform::Vector3 position{0.0f, 0.0f, 0.0f};  // the world point to face
    };
    // Scene building only.
    void Configure(const Settings& settings) { _settings = settings; }

protected:
    void Update() override;

private:
    Settings _settings;
};

}  // namespace game
