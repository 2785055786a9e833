#pragma once

#include <functional>
#include <string>

namespace platform {

class GameObject;
class Transform;

// A template for a tree of scene objects: a named builder that makes a fresh copy each time.
// The builder creates one root object (with GameObject::Create, no parent), places it at the
// template's own position and rotation, and adds its children and components.
class Prefab {
public:
    using Builder = std::function<GameObject*()>;

    Prefab() = default;
    Prefab(std::string name, Builder builder)
        : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& Name() const { return _name; }
    explicit operator bool() const { return static_cast<bool>(_builder); }

private:
    friend GameObject* Instantiate(const Prefab&, Transform*, bool);
    std::string _name;
    Builder _builder;
};

// Builds a copy of the prefab and parents it. With `worldPositionStays` the copy keeps the world
// pose the builder gave it; otherwise that pose becomes its pose relative to `parent`. The whole
// tree wakes (Awake, OnEnable) once it is built and placed, so components may look each other up
// in Awake. Returns null for an empty prefab.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr,
                        bool worldPositionStays = false);

}  // namespace platform
