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
    // The level of the button that follows the ordinary ones.
    static constexpr int32_t ExtraLevel = 1000;

    struct Settings {
        platform::Prefab base{};                    // template of one level button
        platform::Ref<platform::Transform> root{};  // where the buttons go
        int32_t buttonNum = 11;  // ordinary level buttons 0, 1, ...; the ExtraLevel one follows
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
    Settings _settings;
};

}  // namespace shell
