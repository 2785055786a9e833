#pragma once

namespace platform {
class GameObject;
}

namespace content {

// The debug console's overlay on a canvas of its own, drawn over every other canvas and kept
// across scene loads. Outside the development form it removes itself as soon as it is built.
platform::GameObject* BuildDebugConsole();

}  // namespace content
