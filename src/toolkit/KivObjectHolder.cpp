/*
 * Finds the shown entry by scanning the objects' own active flags on each call; no selected index
 * is stored, so switching objects elsewhere cannot leave the answer stale.
 */
#include "toolkit/KivObjectHolder.h"

#include <cstddef>

namespace toolkit {

int32_t KivObjectHolder::GetCurrentActiveIndex() const {
    for (std::size_t i = 0; i < _settings.objectList.size(); ++i) {
        const platform::GameObject* object = _settings.objectList[i].Get();
        if (object != nullptr && object->ActiveSelf()) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

platform::GameObject* KivObjectHolder::GetCurrentSelect() const {
    const int32_t index = GetCurrentActiveIndex();
    return index >= 0 ? _settings.objectList[static_cast<std::size_t>(index)].Get() : nullptr;
}

}  // namespace toolkit
