#pragma once

namespace platform {
class GameObject;
}

namespace content {

// The object that carries the system components (game system, contexts, scene, sound and save
// managers, analytics and social managers). GameSystem keeps it across scene loads once it
// initialises; with `autoInitialize` it does so as soon as the object is built.
platform::GameObject* BuildSystemObject(bool autoInitialize);

}  // namespace content
