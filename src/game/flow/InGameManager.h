#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class InGameScene;

// Base of the nine managers of a level scene. The hub hands itself to each in OnInitialize, in
// its fixed order, before the scene's first frame; managers reach one another only through it.
class InGameManager : public platform::Component {
public:
    // Stores the hub. Overrides call this first, then subscribe to their siblings' streams:
    // the order of initialisation is the order in which managers hear notifications.
    virtual void OnInitialize(InGameScene& inGameScene);

    // The hub this manager was initialised by; null before OnInitialize.
    InGameScene* Scene() const { return _inGameScene.Get(); }

private:
    platform::Ref<InGameScene> _inGameScene;
};

}  // namespace game
