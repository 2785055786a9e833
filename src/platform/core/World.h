#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace platform {

class Component;
class GameObject;
class Object;
class Transform;

// The engine's store of scene objects and components, and the keeper of their lifecycle rules.
// Game code reaches it only through GameObject, Component, Transform and the free functions of
// GameObject.h; the frame loop drives its per-frame passes.
class World {
public:
    World();
    ~World();  // destroys every object (OnDisable, OnDestroy) before freeing it
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    static World& Of(const GameObject&) { return Current(); }

    // Objects and components
    GameObject* CreateObject(std::string name, Transform* parent);
    void Attach(GameObject& object, std::unique_ptr<Component> component);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void Reparent(Transform& transform, Transform* parent, bool worldPositionStays);
    std::size_t RootIndex(const Transform& root) const;
    void SetRootIndex(Transform& root, std::size_t index);
    void RequestDestroy(Object* object);
    void MarkDontDestroyOnLoad(GameObject& object);
    Component* FindFirst(const std::type_info& type) const;
    const std::vector<GameObject*>& Roots() const { return _roots; }
    std::size_t ObjectCount() const { return _objects.size(); }

    // While a build runs (prefab instantiation, scene construction), new components do not wake
    // one by one; EndBuild wakes them together, in creation order, once the whole tree is there.
    void BeginBuild();
    void EndBuild();

    // Scenes
    Scene& ActiveScene() { return *_activeScene; }
    Scene& DontDestroyOnLoadScene() { return *_dontDestroyScene; }
    // Tears down every object of the active scene at once and makes a new, empty active scene.
    Scene& ReplaceActiveScene(std::string name);

    // Frame passes
    void StartPending();    // Start for components that have not started
    void UpdateAll();       // Update, in creation order
    void LateUpdateAll();   // LateUpdate, in creation order
    void FlushDestroyed();  // carries out this frame's Destroy requests

    // Hook run for a component when it stops running (disabled with its object, destroyed):
    // the routine runner uses it to end the component's routines.
    void SetOnComponentDeactivated(std::function<void(Component&)> hook) {
        _onDeactivated = std::move(hook);
    }

private:
    void Wake(Component& component);
    void Propagate(GameObject& object, bool becameActive);
    void DestroyNow(std::vector<Object*> requests);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);

    std::vector<std::unique_ptr<GameObject>> _objects;           // creation order
    std::vector<Component*> _components;                         // creation order
    std::vector<GameObject*> _roots;                             // root order
    std::vector<std::pair<Object*, ObjectId>> _destroyRequests;  // ids tell freed ones apart
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    Scene* _dontDestroyScene = nullptr;
    int32_t _nextSceneHandle = 1;
    int _buildDepth = 0;
    std::size_t _buildFirstComponent = 0;
    std::function<void(Component&)> _onDeactivated;
    World* _previous = nullptr;
};

}  // namespace platform
