/*
 * Gives a character its dead look or starts one of its animations; the player's states call both
 * as they are entered. A missing root or animator turns the call into a no-op.
 */
#include "game/player/ActorBody.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace game {

void ActorBody::Darken(platform::GameObject* characterRoot) {
    if (characterRoot == nullptr) {
        return;
    }
    for (platform::Renderer* renderer :
         characterRoot->GetComponentsInChildren<platform::Renderer>(true)) {
        renderer->MaterialInstance().SetMainColor({0.1f, 0.1f, 0.1f, 1.0f});
    }
}

void ActorBody::Play(platform::Animator* animator, const char* stateName) {
    if (animator != nullptr) {
        animator->Play(stateName, 0, 0.0f);
    }
}

}  // namespace game
