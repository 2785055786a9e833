#include "services/SocialManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/sdk/SocialSdk.h"

namespace services {

void SocialManager::OnAwake() {
    platform::DontDestroyOnLoad(&gameObject());
    platform::Log::Info("SocialManager.Awake()");
}

void SocialManager::Initialize() {
    platform::Log::Info("SocialManager.Initialize()");
    platform::SocialSdk& sdk = platform::SocialSdk::Current();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    const platform::Ref<SocialManager> self(this);
    sdk.Init(
        [self] {
            if (self) {
                self->SocialInitCallback();
            }
        },
        [](bool) {});
}

void SocialManager::SocialInitCallback() {
    platform::SocialSdk& sdk = platform::SocialSdk::Current();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
    } else {
        platform::Log::Info("Failed to Initialize the social SDK");
    }
    // Registering the app for network attribution would follow here; the game defines no such
    // operation, so nothing is scheduled.
}

}  // namespace services
