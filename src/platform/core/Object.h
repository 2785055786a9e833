#pragma once

#include <cstdint>

namespace platform {

// Identity of a live engine object: a registry slot and the generation it had when the object
// took it. The generation moves on when the object is freed, so an old id never matches a new
// occupant of the same slot.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 is never live

    friend bool operator==(ObjectId, ObjectId) = default;
};

// Base of everything the engine can destroy (scene objects, components). Liveness is owned by
// one registry, so handles (Ref<T>) can ask whether their target still exists without touching
// freed memory.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }
    // True until the object is freed; a Destroy request still pending at the end of the frame
    // leaves it live until then.
    static bool IsLive(ObjectId id);
    // True once Destroy has been requested (the object is still live until the frame's end).
    bool IsDestroyRequested() const { return _destroyRequested; }

private:
    friend class World;
    ObjectId _id;
    bool _destroyRequested = false;
};

}  // namespace platform
