#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class RectTransform;
}

namespace ui {

// Scales its object uniformly, every frame, so that its UI rectangle just fits inside the
// rectangle that stands for the safe area (shrinking or growing as needed).
class AdjustSafeAreaScale final : public platform::Component {
public:
    // Designer data.
    struct Settings {
        platform::Ref<platform::RectTransform> safeAreaRect{};   // missing: nothing happens
        platform::Ref<platform::RectTransform> rectTransform{};  // missing: the object's own
    };

    AdjustSafeAreaScale() = default;
    void Configure(const Settings& settings);

protected:
    void Update() override;

private:
    Settings _settings;
};

}  // namespace ui
