#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Component;

// Owns the frame routines of every component and resumes them once per frame. A routine never
// resumes in the frame in which it suspended, and ends with its component (destroyed, or its
// object deactivated).
class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    void Step();
    std::size_t RunningCount() const;

    static RoutineRunner* Current() { return s_current; }
    static void SetCurrent(RoutineRunner* runner) { s_current = runner; }

private:
    struct Entry {
        uint64_t id;
        ObjectId owner;
        Routine::Handle root;
        int64_t suspendedFrame;
        bool active;
    };

    // Resumes the innermost routine of an entry; returns false once the entry is finished.
    bool Resume(std::size_t index);
    void Kill(Entry& entry);
    void Compact();

    std::vector<Entry> _entries;
    uint64_t _lastId = 0;
    uint64_t _running = 0;      // entry being resumed, whose frame must not be freed under it
    bool _stopRunning = false;  // the running entry asked to be stopped
    bool _stepping = false;
    static inline RoutineRunner* s_current = nullptr;
};

}  // namespace platform
