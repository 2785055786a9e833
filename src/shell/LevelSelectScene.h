#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace shell {

// A start scene of its own: one button per level, built at creation from one template, that
// starts any level directly, and a continue operation that starts the saved level.
class LevelSelectScene final : public platform::Component {
public:
    struct Settings {
        platform::Prefab base;                // template of one level button
        platform::Transform* root = nullptr;  // where the buttons go
        int32_t buttonNum = 11;  // ordinary level buttons; one more, level 1000, follows
    };
    // Scene building only.
    void Configure(Settings settings);

    // Starts `level`: it becomes the level in memory (not saved) and its scene is loaded, even
    // when it is the one shown.
    void OnClickButton(int32_t level);
    // Starts the saved level.
    void OnClickContinue();

protected:
    void Awake() override;

private:
    platform::Prefab _base;
    platform::Ref<platform::Transform> _root;
    int32_t _buttonNum = 11;
};

}  // namespace shell
