#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace content {

// Fires the Preview scene's short-lived pieces (attacks, effects) over and over on a fixed
// timeline, so that they are on show whenever one looks: each shot runs when the cycle's clock
// passes its time, and the clock starts again after `period` seconds.
class PreviewShowcase final : public platform::Component {
public:
    struct Shot {
        float at = 0.0f;  // seconds into the cycle
        std::function<void()> fire{};
    };
    struct Settings {
        float period = 2.5f;
        std::vector<Shot> shots{};
    };

    // Scene building only.
    void Configure(Settings settings) { _settings = std::move(settings); }

protected:
    void Update() override;

private:
    // Runs the shots timed after `from` and up to `to`.
    void FireBetween(float from, float to) const;

    Settings _settings;
    float _time = 0.0f;  // seconds into the current cycle
    bool _started = false;
};

}  // namespace content
