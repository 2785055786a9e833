#pragma once

#include "toolkit/KivSingletonComponent.h"

namespace shell {

// Starts the game's systems once per run: the save record and its sound and vibration switches,
// the frame rate, single-touch input and the sound tables. Keeps its scene object (and the
// system components on it) across scene loads.
class GameSystem final : public toolkit::KivSingletonComponent<GameSystem> {
public:
    struct Settings {
        bool autoInitialize = false;  // run Initialize at creation
    };
    // Scene building only.
    void Configure(Settings settings) { _settings = settings; }

    void Initialize();

protected:
    void OnAwake() override;

private:
    Settings _settings;
};

}  // namespace shell
