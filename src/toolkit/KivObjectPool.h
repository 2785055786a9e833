#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace toolkit {

// Scene objects made from one template, reused by their active flag: an inactive entry is handed
// out again before a new copy is made. Entries are handed out in rotation (a cursor moves past
// each one found), not always the first inactive one. Entries never leave the pool; one that
// the engine destroyed stays in the list and is skipped everywhere.
class KivObjectPool {
public:
    // A pooled inactive object, or a new copy of `prefab` added to the pool; its active flag is
    // then set to `setActive`. Null for an empty template.
    platform::GameObject* GetDisabledObjectOrCreate(const platform::Prefab& prefab, bool setActive);

    // The same, then the object's component C (null when there is no object or no C on it).
    template <class C>
    C* GetDisabledObjectOrCreate(const platform::Prefab& prefab, bool setActive) {
        platform::GameObject* object = GetDisabledObjectOrCreate(prefab, setActive);
        return object != nullptr ? object->GetComponent<C>() : nullptr;
    }

    // Switches every live entry off.
    void SetDisableAll();

private:
    void Add(platform::GameObject* object);
    // The next live entry whose own active flag is off, from the cursor on, round the list once.
    platform::GameObject* GetDisabledObject(bool setActive);

    std::vector<platform::Ref<platform::GameObject>> _objectList;
    int32_t _currentIdx = 0;
};

}  // namespace toolkit
