#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

enum class Space : int { World, Self };

// Position, rotation and scale of a scene object, and its place in the hierarchy. Every scene
// object has exactly one, created with it. Local values are relative to the parent. The world
// pose is kept with a dirty flag: a change of local pose or parent marks the transform and its
// descendants, and the next world read recomputes it from the parent's (itself cached), so
// repeated reads in a frame (physics sync, culling, drawing) cost one matrix each.
class Transform final : public Component {
public:
    Transform();

    // Hierarchy
    Transform* Parent() const { return _parent; }
    Transform& Root();
    // Re-parents this transform (null: to the scene root). With `worldPositionStays` the world
    // pose is kept and the local values change; otherwise the local values are kept. Parenting a
    // transform under itself or one of its descendants is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself as well
    // A descendant by path of child names ("Body/Head"), or null.
    Transform* Find(std::string_view path) const;

    // Local pose
    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position) {
        _localPosition = position;
        MarkWorldDirty();
    }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale) {
        _localScale = scale;
        MarkWorldDirty();
    }
    Vector3 LocalEulerAngles() const { return Quat::ToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    // World pose
    Vector3 Position() const { return Vector3(WorldMatrix()[3]); }
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const {
        UpdateWorld();
        return _worldRotation;
    }
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Quat::ToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }
    Vector3 LossyScale() const {
        UpdateWorld();
        return _lossyScale;
    }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Forward() const { return Rotation() * Vec3::Forward; }
    Vector3 Right() const { return Rotation() * Vec3::Right; }
    Vector3 Up() const { return Rotation() * Vec3::Up; }

    // Turns +Z towards the target, +Y leaning towards `up`. Looking at its own position is a no-op.
    void LookAt(const Vector3& target, const Vector3& up = Vec3::Up);
    void LookAt(const Transform& target, const Vector3& up = Vec3::Up) {
        LookAt(target.Position(), up);
    }
    // Euler rotation in degrees about the object's own axes (Self) or the world axes (World).
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void Translate(const Vector3& offset, Space relativeTo = Space::Self);

    // Changes whenever the world pose may have changed since it was last read, so that a
    // subsystem holding a copy of the pose knows when to read it again.
    uint64_t WorldVersion() const { return _worldVersion; }

    glm::mat4 LocalToWorldMatrix() const { return WorldMatrix(); }
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return glm::inverse(Rotation()) * world;
    }

private:
    friend class World;

    // Marks this transform's world pose, and its descendants', to be recomputed.
    void MarkWorldDirty();
    void UpdateWorld() const;
    const glm::mat4& WorldMatrix() const {
        UpdateWorld();
        return _world;
    }

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    // World pose, valid while !_worldDirty. A clean transform has clean ancestors; a dirty one
    // has dirty descendants, which lets marking stop at the first transform already dirty.
    mutable glm::mat4 _world{1.0f};
    mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 _lossyScale{1.0f};
    mutable bool _worldDirty = true;
    uint64_t _worldVersion = 0;  // bumped when a clean world pose becomes dirty
};

}  // namespace platform
