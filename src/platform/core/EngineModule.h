#pragma once

namespace platform {

// An engine subsystem that lives as long as its engine (physics, rendering, tweening, ...).
// Created on first request through Engine::GetModule<T>(), destroyed in reverse order of
// creation after every scene object is gone.
class EngineModule {
public:
    virtual ~EngineModule() = default;
};

}  // namespace platform
