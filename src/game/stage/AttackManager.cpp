/*
 * Turns an attack kind into a running attack and tells how far each kind reaches. Set plays the
 * sound, looks up the kind's template, copies it under the root and brings the copy to life before
 * handing it back. BlastRadius needs no instance: it reads the constants of the attack classes, so
 * it can be asked before anything is placed.
 */
#include "game/stage/AttackManager.h"

#include "audio/KivSoundManager.h"
#include "game/stage/AttackActor.h"
#include "game/stage/AttackActorDrumCanBomb.h"
#include "game/stage/AttackActorMeteor.h"
#include "game/stage/AttackActorThunder.h"
#include "toolkit/KivCollectionUtility.h"
#include "toolkit/KivObjectUtility.h"

namespace game {

AttackActor* AttackManager::Set(EAttackType attackType, const platform::Vector3& position,
                                platform::Transform* targetTransform) {
    if (attackType != EAttackType::Meteor) {
        const int32_t soundId = attackType == EAttackType::DrumCanBomb
                                    ? AttackActor::ExplosionSoundId
                                    : AttackActor::ThunderSoundId;
        audio::KivSoundManager::PlaySE(soundId, false, 1.0f);
    }
    const platform::Prefab prefab =
        toolkit::KivCollectionUtility::GetItemSafety(_settings.templates, attackType);
    AttackActor* attack = toolkit::KivObjectUtility::InstantiateGetComponent<AttackActor>(
        prefab, _settings.templateRoot.Get(), false);
    if (attack == nullptr) {
        return nullptr;
    }
    // Initialize comes before OnStart, so the attack is set up by the time it receives its
    // position.
    attack->Initialize();
    attack->OnStart(position, targetTransform);
    return attack;
}

float AttackManager::BlastRadius(EAttackType attackType) {
    switch (attackType) {
        case EAttackType::Meteor:
            return AttackActorMeteor::VolumeRadius;
        case EAttackType::DrumCanBomb:
            return AttackActorDrumCanBomb::VolumeRadius;
        // Thunder leaves the switch for the final return, which also answers for a value outside
        // the enum.
        case EAttackType::Thunder:
            break;
    }
    return AttackActorThunder::VolumeRadius;
}

}  // namespace game
