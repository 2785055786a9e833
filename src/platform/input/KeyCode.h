#pragma once

namespace platform {

// The keyboard keys the game asks about. Device keys are mapped onto these once, where the
// platform's events come in; any other key is not reported.
enum class KeyCode : int {
    Space,
    F1,
};

// One past the last KeyCode, for tables indexed by key.
inline constexpr int KeyCodeCount = 2;

}  // namespace platform
