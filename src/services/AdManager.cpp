/*
 * Writes one log line when the component starts, nothing more.
 */
#include "services/AdManager.h"

#include "platform/core/Log.h"

namespace services {

void AdManager::Start() {
    platform::Log::Info("AdManager無効中");
}

}  // namespace services
