/*
 * Hands out inactive pooled objects and makes a copy only when a full round finds none.
 * Deactivating an object is what gives it back.
 */
#include "toolkit/KivObjectPool.h"

#include <cstddef>

namespace toolkit {

platform::GameObject* KivObjectPool::GetDisabledObjectOrCreate(const platform::Prefab& prefab,
                                                               bool setActive) {
    if (!prefab) {
        return nullptr;
    }
    // Pooled entries are not compared with prefab, so a pool should be used with one template
    // only.
    if (platform::GameObject* pooled = GetDisabledObject(setActive)) {
        return pooled;
    }
    platform::GameObject* copy = platform::Instantiate(prefab);
    Add(copy);
    if (copy != nullptr) {
        copy->SetActive(setActive);
    }
    return copy;
}

void KivObjectPool::SetDisableAll() {
    for (const auto& entry : _objectList) {
        if (entry) {
            entry->SetActive(false);
        }
    }
}

void KivObjectPool::Add(platform::GameObject* object) {
    _objectList.emplace_back(object);
}

platform::GameObject* KivObjectPool::GetDisabledObject(bool setActive) {
    platform::GameObject* found = nullptr;
    // The count is read again before each visit, as SetActive may run code that grows the pool.
    for (std::size_t visit = 0; visit < _objectList.size(); ++visit) {
        // Wraps late: after three visits to three entries the cursor is 3, which returns to 0
        // here, or reaches a copy added meanwhile.
        if (static_cast<std::size_t>(_currentIdx) >= _objectList.size()) {
            _currentIdx = 0;
        }
        platform::GameObject* entry = _objectList[static_cast<std::size_t>(_currentIdx)].Get();
        ++_currentIdx;
        if (entry != nullptr && !entry->ActiveSelf()) {
            found = entry;
            break;
        }
    }
    // The cursor is already past the entry, so code run by SetActive can use the pool again. With
    // setActive false the entry stays eligible for later calls.
    if (found != nullptr) {
        found->SetActive(setActive);
    }
    return found;
}

}  // namespace toolkit
