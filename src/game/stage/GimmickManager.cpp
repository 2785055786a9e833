/*
 * Collects the props, initialises each and listens to the trigger of those that are drum cans. A
 * contact with an attack volume leads to Detonate, which asks the attack manager for a blast and
 * then switches the can off.
 */
#include "game/stage/GimmickManager.h"

#include "game/flow/InGameScene.h"
#include "game/stage/AttackCollisionAttribute.h"
#include "game/stage/AttackManager.h"
#include "game/stage/GimmickActor.h"
#include "game/stage/GimmickDrumCanActor.h"
#include "platform/core/GameObject.h"
#include "toolkit/KivTriggerObserver.h"

namespace game {

void GimmickManager::OnInitialize(InGameScene& inGameScene) {
    InGameManager::OnInitialize(inGameScene);
    for (GimmickActor* actor : gameObject().GetComponentsInChildren<GimmickActor>()) {
        _actors.emplace_back(actor);
    }
    for (const platform::Ref<GimmickActor>& actor : _actors) {
        actor->Initialize();
        auto* can = dynamic_cast<GimmickDrumCanActor*>(actor.Get());
        toolkit::KivTriggerObserver* observer = can != nullptr ? can->TriggerObserver() : nullptr;
        // Other props, and cans without an observer, stay listed but get no subscription.
        if (observer == nullptr) {
            continue;
        }
        observer->TriggerEnterObserver().Subscribe(
            *this,
            [this, can = platform::Ref<GimmickDrumCanActor>(can)](platform::Collider* other) {
                if (can &&
                    other->gameObject().GetComponent<AttackCollisionAttribute>() != nullptr) {
                    Detonate(*can);
                }
            });
    }
}

void GimmickManager::Detonate(GimmickDrumCanActor& can) {
    // Without an attack manager there is no blast, yet the can still vanishes.
    if (game::AttackManager* attacks = Scene() != nullptr ? Scene()->AttackManager() : nullptr) {
        attacks->Set(AttackManager::EAttackType::DrumCanBomb, can.transform().Position(), nullptr);
    }
    // Switched off, not destroyed, so its entry in _actors stays valid.
    can.gameObject().SetActive(false);
}

}  // namespace game
