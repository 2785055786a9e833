#pragma once

namespace platform {

// The value of a stream that only says "now": timers, clicks without payload.
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

}  // namespace platform
