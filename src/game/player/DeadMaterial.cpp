/*
 * Blackens a whole character by walking its renderers and recolouring the material instance of
 * each; a null root ends the call before the walk.
 */
#include "game/player/DeadMaterial.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace game {

void DeadMaterial::Apply(platform::GameObject* characterRoot) {
    if (characterRoot == nullptr) {
        return;
    }
    for (platform::Renderer* renderer :
         characterRoot->GetComponentsInChildren<platform::Renderer>(true)) {
        renderer->MaterialInstance().SetMainColor({0.1f, 0.1f, 0.1f, 1.0f});
    }
}

}  // namespace game
