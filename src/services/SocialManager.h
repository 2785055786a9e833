#pragma once

#include "toolkit/KivSingletonComponent.h"

namespace services {

// Starts the social SDK and reports app activations. Keeps its scene object across loads.
class SocialManager final : public toolkit::KivSingletonComponent<SocialManager> {
public:
    void Initialize();

protected:
    void OnAwake() override;

private:
    void SocialInitCallback();
};

}  // namespace services
