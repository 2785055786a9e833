/*
 * Writes one log line when the component starts, nothing more.
 */
#include "shell/AttributionManager.h"

#include "platform/core/Log.h"

namespace shell {

void AttributionManager::Start() {
    platform::Log::Info("AttributionManager 無効");
}

}  // namespace shell
