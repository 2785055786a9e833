#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Label;
class RectTransform;
}  // namespace platform

namespace ui {

class HorizontalRouletteElement;

// A strip of multiplier cells with a pin that swings left and right across it; reading the
// roulette gives the value of the cell under the pin. The space key starts and stops it, and
// its label shows the current reading every frame.
class HorizontalRouletteView final : public platform::Component {
public:
    struct RouletteResult {
        float Value = 1.0f;
    };

    struct Settings {
        platform::Ref<platform::GameObject> pin{};  // only its local x is driven
        // Its width is the strip's; the pin's local x counts from the strip's centre.
        platform::Ref<platform::RectTransform> rouletteTotalSizeRect{};
        std::vector<platform::Ref<HorizontalRouletteElement>> elements{};  // left to right
        float pinMoveLength = 500.0f;                // swing amplitude, in the pin's parent units
        platform::Ref<platform::Label> debugText{};  // the current reading
    };

    HorizontalRouletteView() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    // Starts the swing again from the centre, moving right; one period takes 2 seconds.
    void StartRoulette();
    // Freezes the pin where it stands.
    void StopRoulette();
    // The value of the first cell whose right edge is at or past the pin (a pin on a boundary
    // reads the left cell, one left of the strip the first cell); 1 past the last cell.
    RouletteResult GetResult() const;

protected:
    void Update() override;

private:
    platform::Routine MoveRoutine();

    Settings _settings;
    platform::RoutineHandle _moveRoutine{};
    bool isis = false;  // running, as the space key last left it
};

}  // namespace ui
