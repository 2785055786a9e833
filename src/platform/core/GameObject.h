#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/CompositeSubscription.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

// A scene object: a name, an active flag, a layer, a transform and a list of components.
// Objects are created into the active scene (or under a parent) and freed by Destroy at the end
// of the frame, or with their scene.
class GameObject final : public Object {
public:
    // A new, active object at the scene root of the active scene, or under `parent`.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    Transform& transform() const { return *_transform; }
    Scene& GetScene() const;

    // Subscriptions disposed when this object is destroyed, after those of its components.
    CompositeSubscription& Disposables() { return _disposables; }

    // Adds a component. It wakes (Awake, then OnEnable) at once when the object is active, except
    // while a prefab or scene is being built: then the whole tree wakes when the build is done.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // The first component that is a T (or derives from it), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                out.push_back(match);
            }
        }
    }

    // Components that are a T on this object and its descendants, depth first in hierarchy
    // order. Objects inactive in the hierarchy (and what lies under them) are left out unless
    // `includeInactive`.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(*_transform, includeInactive, out);
        return out;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return FindInChildren<T>(*_transform, includeInactive);
    }

    // The first T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = _transform; t != nullptr; t = t->Parent()) {
            if (T* match = t->gameObject().GetComponent<T>()) {
                return match;
            }
        }
        return nullptr;
    }

    std::size_t ComponentCount() const { return _components.size(); }
    // Changes whenever a component is added to or removed from this object, so that a
    // subsystem can keep what it found among the components until the set changes.
    uint64_t ComponentsVersion() const { return _componentsVersion; }

private:
    friend class World;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);

    template <class T>
    static void CollectInChildren(const Transform& at, bool includeInactive, std::vector<T*>& out) {
        const GameObject& object = at.gameObject();
        if (!includeInactive && !object.ActiveInHierarchy()) {
            return;
        }
        object.GetComponents(out);
        for (const Transform* child : at.Children()) {
            CollectInChildren(*child, includeInactive, out);
        }
    }

    template <class T>
    static T* FindInChildren(const Transform& at, bool includeInactive) {
        const GameObject& object = at.gameObject();
        if (!includeInactive && !object.ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* match = object.GetComponent<T>()) {
            return match;
        }
        for (const Transform* child : at.Children()) {
            if (T* match = FindInChildren<T>(*child, includeInactive)) {
                return match;
            }
        }
        return nullptr;
    }

    std::string _name;
    bool _activeSelf = true;
    int _layer = 0;
    Transform* _transform = nullptr;
    Scene* _scene = nullptr;  // meaningful on roots; children belong to their root's scene
    std::vector<std::unique_ptr<Component>> _components;
    uint64_t _componentsVersion = 0;
    CompositeSubscription _disposables;
};

// Requests destruction at the end of the frame: the object with its children and components,
// or one component. Destroying what is already going is harmless.
void Destroy(Object* object);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// The first live component of exactly type T on an object active in the hierarchy, in creation
// order; null when there is none.
Component* FindFirstObjectByType(const std::type_info& type);
template <class T>
T* FindFirstObjectByType() {
    return static_cast<T*>(FindFirstObjectByType(typeid(T)));
}

}  // namespace platform
