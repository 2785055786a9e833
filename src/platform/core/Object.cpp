/*
 * Gives each Object a slot and generation on construction and answers whether an id still names a
 * living one. Freed slots are reused, last freed first, and the generation tells successive
 * occupants apart.
 */
#include "platform/core/Object.h"

#include <vector>

namespace platform {

namespace {

// Slot 0 is reserved so that a default ObjectId is never live.
struct Registry {
    std::vector<uint32_t> generations{0};
    std::vector<bool> live{false};
    std::vector<uint32_t> freeSlots;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& r = TheRegistry();
    uint32_t slot;
    if (!r.freeSlots.empty()) {
        slot = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(r.generations.size());
        r.generations.push_back(0);
        r.live.push_back(false);
    }
    // If slot 5 was freed at generation 1, its next occupant is {5, 2}, and the old {5, 1} fails
    // IsLive.
    r.generations[slot] += 1;
    r.live[slot] = true;
    _id = ObjectId{slot, r.generations[slot]};
}

Object::~Object() {
    Registry& r = TheRegistry();
    // The generation stays unchanged until reuse, so this flag alone rejects old ids meanwhile.
    r.live[_id.slot] = false;
    r.freeSlots.push_back(_id.slot);
}

bool Object::IsLive(ObjectId id) {
    const Registry& r = TheRegistry();
    return id.slot != 0 && id.slot < r.generations.size() && r.live[id.slot] &&
           r.generations[id.slot] == id.generation;
}

}  // namespace platform
