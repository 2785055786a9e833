#include "platform/physics/detail/BodyTable.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "platform/physics/detail/ColliderBody.h"

namespace platform::detail {

namespace {

// How far ahead of its motion a leaf is stretched, in box sizes (Bullet's tree the same way:
// a walking collider then leaves its leaf several times less often).
constexpr btScalar kPrediction = 1.0f;
constexpr uint8_t kStageCount = 2;

}  // namespace

void BodyTable::Enter(ColliderBody& body, const btVector3& min, const btVector3& max) {
    body.slot = _slots.size();
    BodySlot& slot = _slots.emplace_back();
    slot.body = &body;
    slot.serial = body.serial;
    slot.isController = body.isController;
    Place(slot, min, max);
}

void BodyTable::Place(BodySlot& slot, const btVector3& min, const btVector3& max) const {
    slot.leaf = btDbvtVolume::FromMM(min, max);
    slot.boxMin = min;
    slot.boxMax = max;
    slot.stage = _stage;
}

void BodyTable::SortNew(std::size_t firstNew) {
    const auto bySerial = [](const BodySlot& x, const BodySlot& y) { return x.serial < y.serial; };
    const auto middle = _slots.begin() + static_cast<std::ptrdiff_t>(firstNew);
    std::sort(middle, _slots.end(), bySerial);
    // New colliders are mostly the newest: then the table is in order already.
    if (firstNew > 0 && middle != _slots.end() && middle->serial < (middle - 1)->serial) {
        std::inplace_merge(_slots.begin(), middle, _slots.end(), bySerial);
        Reindex(0);
    } else {
        Reindex(firstNew);
    }
}

void BodyTable::Renew(BodySlot& slot, const btVector3& min, const btVector3& max) const {
    btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    if (slot.stage == BodySlot::kSettled || !Intersect(slot.leaf, box)) {
        // Waking from still, or a jump clear of the leaf: a leaf exactly the size of the box.
        slot.leaf = box;
    } else if (!slot.leaf.Contain(box)) {
        // Walking out of the leaf: a new one, stretched on each axis the way the box went.
        const btVector3 delta = min - slot.boxMin;
        btVector3 velocity = ((slot.boxMax - slot.boxMin) / 2) * kPrediction;
        for (int axis = 0; axis < 3; ++axis) {
            if (delta[axis] < 0) {
                velocity[axis] = -velocity[axis];
            }
        }
        box.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
        box.SignedExpand(velocity);
        slot.leaf = box;
    }
    slot.boxMin = min;
    slot.boxMax = max;
    slot.stage = _stage;
}

void BodyTable::Leave(ColliderBody& body) {
    _slots[body.slot].body = nullptr;
    ++_left;
}

void BodyTable::Compact() {
    if (_left == 0) {
        return;
    }
    std::size_t first = 0;
    while (_slots[first].body != nullptr) {
        ++first;
    }
    std::erase_if(_slots, [](const BodySlot& slot) { return slot.body == nullptr; });
    _left = 0;
    Reindex(first);
}

void BodyTable::Reindex(std::size_t from) {
    for (std::size_t i = from; i < _slots.size(); ++i) {
        _slots[i].body->slot = i;
    }
}

void BodyTable::Settle() {
    _stage = static_cast<uint8_t>((_stage + 1) % kStageCount);
    for (BodySlot& slot : _slots) {
        if (slot.stage == _stage) {
            slot.leaf = btDbvtVolume::FromMM(slot.boxMin, slot.boxMax);
            slot.stage = BodySlot::kSettled;
        }
    }
}

void BodyTable::Bounds(btVector3& lo, btVector3& hi) const {
    bool any = false;
    btDbvtVolume bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    for (const BodySlot& slot : _slots) {
        if (slot.body == nullptr) {
            continue;
        }
        if (any) {
            Merge(bounds, slot.leaf, bounds);
        } else {
            bounds = slot.leaf;
            any = true;
        }
    }
    lo = bounds.Mins();
    hi = bounds.Maxs();
}

}  // namespace platform::detail
