#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace tools {

// The bounds of Replay on what a recording holds, kept as its frames come one after another:
// events in a frame and in all, and fingers down at once. The writer stops recording before a
// frame that would break one, and the reader refuses a file that breaks one, through this one
// class: whatever is recorded can be played back.
class ReplayLimits {
public:
    // Takes the record of frame `number` with `count` events: why it cannot be (more than a
    // frame or a recording may hold), or an empty text.
    std::string TakeFrame(int64_t number, std::size_t count);
    // Takes the next event of that frame: why it cannot be (one finger more than
    // Replay::MaxFingersDown down at once), or an empty text. Fingers are counted as the input
    // system counts them: down until they lift or the app goes to the background.
    std::string TakeEvent(const platform::InputEvent& event);

private:
    int64_t _frame = 0;
    std::size_t _events = 0;
    std::vector<int64_t> _fingersDown;  // at most Replay::MaxFingersDown
};

}  // namespace tools
