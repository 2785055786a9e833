/*
 * Writes one log line when the component starts, nothing more.
 */
#include "services/AttributionManager.h"

#include "platform/core/Log.h"

namespace services {

void AttributionManager::Start() {
    platform::Log::Info("AttributionManager 無効");
}

}  // namespace services
