#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace app {

// A line over the game while its progress cannot be saved: shown once a save has failed and
// hidden again when one succeeds, so that a player on a full or broken disk learns it before
// quitting, not from a log nobody reads. Nothing is made until the first failed save.
class SaveFailureNotice {
public:
    static constexpr const char* Text = "Progress could not be saved";

    // Shows or hides the line for the latest save (SaveDataManager::LastSaveFailed); once a
    // frame, after the frame's updates.
    void Update();
    // The line, while it is shown; null otherwise.
    const platform::GameObject* Shown() const;

private:
    platform::Ref<platform::GameObject> _notice;
};

}  // namespace app
