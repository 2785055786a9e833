/*
 * Writes one log line when the component starts, nothing more.
 */
#include "shell/AdManager.h"

#include "platform/core/Log.h"

namespace shell {

void AdManager::Start() {
    platform::Log::Info("AdManager無効中");
}

}  // namespace shell
