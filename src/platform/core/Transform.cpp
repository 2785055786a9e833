/*
 * Maintains the parent and child links of scene objects and derives their world pose from local
 * values. Setters for world values convert to local ones through the parent, so only local values
 * are ever the source. Changes mark the subtree dirty, and UpdateWorld recomputes on the next
 * read, ancestors first. Changes of parent and the order of root objects go through World.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

Transform::Transform() {
    _updatable = false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent != nullptr) {
        t = t->_parent;
    }
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // IsChildOf is also true for the transform itself, so this covers both cases. A cycle would
    // make the upward walks in Root and IsChildOf endless.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Cannot parent \"{0}\" under \"{1}\": that would make it its own ancestor",
                   gameObject().Name(), parent->gameObject().Name());
        return;
    }
    World::Of(gameObject()).Reparent(*this, parent, worldPositionStays);
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index] : nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    if (_parent == nullptr) {
        return World::Of(gameObject()).RootIndex(*this);
    }
    const auto& siblings = _parent->_children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                    siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (_parent == nullptr) {
        World::Of(gameObject()).SetRootIndex(*this, index);
        return;
    }
    auto& siblings = _parent->_children;
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C, and
    // moving it to 5 is cut to 2 and gives B, C, A.
    std::erase(siblings, this);
    siblings.insert(
        siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

void Transform::SetAsLastSibling() {
    // The cast gives the largest size_t, which SetSiblingIndex cuts down to the end of the
    // parent's list.
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

// Descends one path segment at a time and takes the first child with a matching name, without
// going back to try a later sibling of the same name. An empty path returns this transform, and
// "Body/" gives the same result as "Body".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->_children) {
            if (child->gameObject().Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    _localRotation = glm::normalize(rotation);
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    // Descendants of a dirty transform are dirty already, so the walk can end here. Several
    // changes between two reads therefore raise the version only once.
    if (_worldDirty) {
        return;
    }
    _worldDirty = true;
    ++_worldVersion;
    for (Transform* child : _children) {
        child->MarkWorldDirty();
    }
}

void Transform::UpdateWorld() const {
    if (!_worldDirty) {
        return;
    }
    // Read from right to left: a point is scaled first, then rotated, then moved.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                            glm::mat4_cast(_localRotation) *
                            glm::scale(glm::mat4(1.0f), _localScale);
    if (_parent != nullptr) {
        // The parent has to be brought up to date first. This also keeps the rule that a clean
        // transform has clean ancestors, on which MarkWorldDirty relies.
        _parent->UpdateWorld();
        _world = _parent->_world * local;
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
        // Multiplies axis by axis and ignores rotation, so below a rotated, unevenly scaled parent
        // it only approximates the scale contained in _world.
        _lossyScale = _parent->_lossyScale * _localScale;
    } else {
        _world = local;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _worldDirty = false;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Quaternion world = glm::normalize(rotation);
    // World rotation is parent times local, so local is the inverse of the parent times world.
    // With the parent turned 90 degrees about an axis and 120 wanted about the same axis, local
    // becomes 30.
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * world) : world;
    MarkWorldDirty();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    const Vector3 direction = target - Position();
    // Compares the squared length, so targets closer than about 1e-6 units are ignored; they give
    // no usable direction.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    SetRotation(Quat::LookRotation(direction, up));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion delta = Quat::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying the delta on the right turns about the object's own axes; on the left, as
        // below, about the world axes.
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion delta = Quat::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // TransformDirection rotates without scaling, so an offset of 1 moves the object 1 world unit
    // even under a scaled parent.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // The w of 1 makes the translation count, unlike for directions. The inverse matrix is
    // computed anew on each call.
    return Vector3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

}  // namespace platform
