/*
 * Hands a preset's number to the running engine's haptics module; without a current engine the
 * request is silently dropped.
 */
#include "audio/Vibration.h"

#include "platform/core/Engine.h"
#include "platform/sdk/Haptics.h"

namespace audio {

void Vibration::Play(PresetType presetType) {
    if (!s_isEnableVibration) {
        return;
    }
    if (platform::Engine* engine = platform::Engine::Current()) {
        engine->GetModule<platform::Haptics>().Play(static_cast<int32_t>(presetType));
    }
}

}  // namespace audio
