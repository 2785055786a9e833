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

    toolkit::KivTriggerObserver* TriggerObserver() const { return _settings.triggerObserver.Get(); }

private:
    Settings _settings;
};

}  // namespace game
