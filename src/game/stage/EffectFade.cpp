/*
 * Drives a fade from one progress value between 0 and 1. Awake records the full-strength alphas
 * and the scale, OnEnable restores them, and LateUpdate turns age into progress for Apply. Both
 * lists share one index per renderer.
 */
#include "game/stage/EffectFade.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Ease.h"

namespace game {

void EffectFade::Awake() {
    _baseScale = transform().LocalScale();
    for (platform::Renderer* renderer :
         gameObject().GetComponentsInChildren<platform::Renderer>(true)) {
        // Must come before SharedMaterial below, so that the material stored is the renderer's own
        // instance.
        _alphas.push_back(renderer->MaterialInstance().MainColor().a);
        _materials.push_back(renderer->SharedMaterial());
    }
}

void EffectFade::OnEnable() {
    _age = 0.0f;
    Apply(0.0f);
}

void EffectFade::LateUpdate() {
    _age += platform::Time::DeltaTime();
    // Negative during the delay, which the clamp holds at 0. With delay 0.1 and duration 0.3, an
    // age of 0.25 gives 0.5.
    const float progress =
        _settings.duration > 0.0f ? (_age - _settings.delay) / _settings.duration : 1.0f;
    Apply(std::clamp(progress, 0.0f, 1.0f));
    if (_age >= _settings.delay + _settings.duration) {
        gameObject().SetActive(false);
    }
}

// Computes from the recorded values, so repeated calls do not compound: at progress 0.5 an alpha
// of 0.8 becomes 0.4.
void EffectFade::Apply(float progress) {
    for (std::size_t i = 0; i < _materials.size(); ++i) {
        platform::Color color = _materials[i]->MainColor();
        color.a = _alphas[i] * (1.0f - progress);
        _materials[i]->SetMainColor(color);
    }
    const float grow = platform::EvaluateEase(platform::Ease::OutQuad, progress);
    transform().SetLocalScale(_baseScale * (1.0f + (_settings.endScale - 1.0f) * grow));
}

}  // namespace game
