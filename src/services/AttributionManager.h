#pragma once

#include "toolkit/KivSingletonComponent.h"

namespace services {

// Attribution tracking is switched off in this build; the manager only says so.
class AttributionManager final : public toolkit::KivSingletonComponent<AttributionManager> {
protected:
    void Start() override;
};

}  // namespace services
