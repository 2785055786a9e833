#include "content/PreviewShowcase.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace content {

void PreviewShowcase::Update() {
    // A shot at 0 belongs to the start of each cycle, so the first frame and each frame that
    // starts a cycle anew take it in.
    const float from = _started ? _time : -1.0f;
    _started = true;
    float to = _time + platform::Time::DeltaTime();
    FireBetween(from, std::min(to, _settings.period));
    if (to >= _settings.period && _settings.period > 0.0f) {
        to -= _settings.period;
        FireBetween(-1.0f, to);
    }
    _time = to;
}

void PreviewShowcase::FireBetween(float from, float to) const {
    for (const Shot& shot : _settings.shots) {
        if (from < shot.at && shot.at <= to && shot.fire) {
            shot.fire();
        }
    }
}

}  // namespace content
