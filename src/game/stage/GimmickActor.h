#pragma once

#include "platform/core/Component.h"

namespace game {

// Base of the interactive props of a level, gathered and wired by the gimmick manager.
class GimmickActor : public platform::Component {
public:
    // Called once by the gimmick manager; no kind needs anything yet.
    virtual void Initialize() {}

protected:
    GimmickActor() = default;
};

}  // namespace game
