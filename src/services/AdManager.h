#pragma once

#include "platform/core/Component.h"

namespace services {

// Advertising is switched off in this build; the manager only says so.
class AdManager final : public platform::Component {
protected:
    void Start() override;
};

}  // namespace services
