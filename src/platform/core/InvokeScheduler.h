#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Component;

// Delayed calls of a component's named operations (Component::Invoke). A call due this frame
// runs in the frame's routine step; a call whose component is gone by then is dropped.
class InvokeScheduler {
public:
    InvokeScheduler() = default;
    ~InvokeScheduler();
    InvokeScheduler(const InvokeScheduler&) = delete;
    InvokeScheduler& operator=(const InvokeScheduler&) = delete;

    void Schedule(Component& owner, std::string_view name, float delaySeconds);
    void Cancel(const Component& owner, std::string_view name);  // empty name: all of owner's
    bool IsPending(const Component& owner, std::string_view name) const;
    void Step();

    static InvokeScheduler* Current() { return s_current; }
    static void SetCurrent(InvokeScheduler* scheduler) { s_current = scheduler; }

private:
    struct Entry {
        ObjectId owner;
        Component* component;
        std::string name;
        double due;
        bool active;
    };
    std::vector<Entry> _entries;
    bool _stepping = false;
    static inline InvokeScheduler* s_current = nullptr;
};

}  // namespace platform
