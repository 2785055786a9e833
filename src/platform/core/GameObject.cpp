/*
 * Passes creation, activation, attachment and destruction of scene objects to the current world,
 * and answers questions about activity and scene from the transform hierarchy.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace platform {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = _transform; t != nullptr; t = t->Parent()) {
        // One inactive ancestor is enough: a child whose own flag is true still counts as inactive
        // under a parent that is switched off.
        if (!t->gameObject()._activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    World::Current().SetActive(*this, active);
}

Scene& GameObject::GetScene() const {
    return *_transform->Root().gameObject()._scene;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    World::Current().Attach(*this, std::move(component));
}

void Destroy(Object* object) {
    // A null object or the lack of a current world makes this do nothing, so callers need not test
    // for either.
    if (object != nullptr && World::HasCurrent()) {
        World::Current().RequestDestroy(object);
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (object != nullptr) {
        World::Current().MarkDontDestroyOnLoad(*object);
    }
}

Component* FindFirstObjectByType(const std::type_info& type) {
    return World::HasCurrent() ? World::Current().FindFirst(type) : nullptr;
}

}  // namespace platform
