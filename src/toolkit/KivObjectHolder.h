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
    // Designer data.
    struct Settings {
        std::vector<platform::Ref<platform::GameObject>> objectList{};
    };
    // Scene and prefab building only.
    void Configure(Settings settings) { _settings = std::move(settings); }

    // The list is also a read and write property for code.
    const std::vector<platform::Ref<platform::GameObject>>& Objects() const {
        return _settings.objectList;
    }
    void SetObjects(std::vector<platform::Ref<platform::GameObject>> objects) {
        _settings.objectList = std::move(objects);
    }

    // Shows the entry at `index` and hides the others; an index outside the list hides them all.
    template <KivIndex I>
    void SetActivateOnlyOne(I index) {
        KivObjectUtility::SetActivateOnlyOne(_settings.objectList, index);
    }

    // The position of the first live entry whose own active flag is on; -1 when there is none.
    int32_t GetCurrentActiveIndex() const;
    // The entry at GetCurrentActiveIndex(), or null.
    platform::GameObject* GetCurrentSelect() const;
    int32_t GetObjectCount() const { return static_cast<int32_t>(_settings.objectList.size()); }

private:
    Settings _settings;
};

}  // namespace toolkit
