#pragma once

#include "game/stage/GimmickActor.h"
#include "platform/core/Ref.h"
#include "toolkit/KivTriggerObserver.h"

namespace game {

// A drum can: an attack volume touching it makes it vanish into a blast (the gimmick manager's
// rule), which may in turn reach further cans.
class GimmickDrumCanActor : public GimmickActor {
public:
    struct Settings {
        platform::Ref<toolkit::KivTriggerObserver> triggerObserver{};  // on the can's volume
    };

    // Scene and prefab building only.
    void Configure(Settings settings) { _settings = std::move(settings); }

    // The can's volume, through which attack volumes set it off: an upright capsule standing on
    // the can's foot. The template's volume, and the can it draws, are built to these sizes.
    static constexpr float VolumeRadius = 0.45f;
    static constexpr float VolumeHeight = 1.2f;

    toolkit::KivTriggerObserver* TriggerObserver() const { return _settings.triggerObserver.Get(); }

private:
    Settings _settings;
};

}  // namespace game
