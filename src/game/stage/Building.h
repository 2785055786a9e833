#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class BuildingElement;

// The elements of one scenery conveyor, moved together.
class Building final : public platform::Component {
public:
    struct Settings {
        std::vector<platform::Ref<BuildingElement>> elements{};
    };

    // Scene and prefab building only.
    void Configure(Settings settings) { _settings = std::move(settings); }

    const std::vector<platform::Ref<BuildingElement>>& Elements() const {
        return _settings.elements;
    }
    // Sets the speed of every element, in list order; gone elements are skipped.
    void SetMoveSpeed(float speed);

private:
    Settings _settings;
};

}  // namespace game
