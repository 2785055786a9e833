#pragma once

namespace platform {
class Scene;
}

namespace content {

// The boot scene: the system components on one object (which GameSystem keeps across scene
// loads) and the boot sequence.
void BuildBootScene(platform::Scene& scene);

}  // namespace content
