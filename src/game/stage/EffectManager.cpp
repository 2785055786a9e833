/*
 * Makes an effect from its type's template and starts it through Show, so callers get it already
 * placed. The effect destroys itself when its time is up, so a caller must not keep the plain
 * pointer beyond that.
 */
#include "game/stage/EffectManager.h"

#include "game/stage/Effect.h"
#include "toolkit/KivCollectionUtility.h"
#include "toolkit/KivObjectUtility.h"

namespace game {

Effect* EffectManager::Play(EEffectType effectType, const platform::Vector3& position,
                            platform::Transform* targetTransform, int32_t index) {
    const platform::Prefab prefab =
        toolkit::KivCollectionUtility::GetItemSafety(_settings.templates, effectType);
    Effect* effect = toolkit::KivObjectUtility::InstantiateGetComponent<Effect>(
        prefab, _settings.templateRoot.Get(), false);
    if (effect != nullptr) {
        effect->Show(position, targetTransform, index);
    }
    return effect;
}

}  // namespace game
