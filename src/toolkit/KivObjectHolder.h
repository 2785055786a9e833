#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "toolkit/KivCollectionUtility.h"
#include "toolkit/KivObjectUtility.h"

namespace toolkit {

// Holds a designer-filled list of scene objects of which one is shown at a time (variants of an
// effect, say). Empty and destroyed entries count as absent.
class KivObjectHolder : public platform::Component {
public:
    const std::vector<platform::Ref<platform::GameObject>>& Objects() const { return _objectList; }
    void SetObjects(std::vector<platform::Ref<platform::GameObject>> objects) {
        _objectList = std::move(objects);
    }

    // Shows the entry at `index` and hides the others; an index outside the list hides them all.
    template <KivIndex I>
    void SetActivateOnlyOne(I index) {
        KivObjectUtility::SetActivateOnlyOne(_objectList, index);
    }

    // The position of the first live entry whose own active flag is on; -1 when there is none.
    int32_t GetCurrentActiveIndex() const;
    // The entry at GetCurrentActiveIndex(), or null.
    platform::GameObject* GetCurrentSelect() const;
    int32_t GetObjectCount() const { return static_cast<int32_t>(_objectList.size()); }

private:
    std::vector<platform::Ref<platform::GameObject>> _objectList;
};

}  // namespace toolkit
