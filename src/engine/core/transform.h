/*
 * Declares the transform that places an object in the scene tree. Local setters write the stored
 * pose directly, while world setters convert through the current parents, so attach the parent
 * before setting a world value under it. World getters climb the parent chain at each call, so
 * their cost grows with depth and a loop does well to keep the result.
 */
#pragma once
// Position, rotation and scale in a parent-child hierarchy. World values are
// computed from the local ones through the parents.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"

namespace engine {

// Chooses whether a move or turn follows the object's own axes or the world's.
enum class Space { Self, World };

class Transform final : public Component {
    KESTRO_COMPONENT(Transform, Component)

public:
    Transform();

    // Local pose.
    const Vector3& LocalPosition() const { return local_position_; }
    void SetLocalPosition(const Vector3& position) { local_position_ = position; }
    const Quaternion& LocalRotation() const { return local_rotation_; }
    // Normalised so that repeated products do not drift away from unit length.
    void SetLocalRotation(const Quaternion& rotation) { local_rotation_ = glm::normalize(rotation); }
    const Vector3& LocalScale() const { return local_scale_; }
    void SetLocalScale(const Vector3& scale) { local_scale_ = scale; }
    Vector3 LocalEulerAngles() const { return engine::EulerAngles(local_rotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { local_rotation_ = Euler(degrees); }

    // World pose.
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 EulerAngles() const { return engine::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
    Vector3 LossyScale() const;
    Vector3 Forward() const { return Rotation() * kVectorForward; }
    Vector3 Right() const { return Rotation() * kVectorRight; }
    Vector3 Up() const { return Rotation() * kVectorUp; }
    void SetForward(const Vector3& forward) { SetRotation(LookRotation(forward)); }
    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    // With keep_world_pose false the local values stay as they are, so the object's world pose
    // changes with its new parent.
    void SetParent(Transform* parent, bool keep_world_pose = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Null when the index is negative or past the last child.
    Transform* GetChild(int index) const;
    // This is the live list: reparenting or reordering a child inside a loop over it breaks the
    // loop, so copy it first as DetachChildren does.
    const std::vector<Transform*>& Children() const { return children_; }
    // A child by name, or a path of names separated by '/'.
    Ref<Transform> Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // A huge index that SetSiblingIndex clamps to the end: with three other siblings it becomes 3.
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
    void DetachChildren();
    // True when this is `ancestor` or lies below it.
    bool IsChildOf(const Transform& ancestor) const;

    // Operations.
    void Translate(const Vector3& translation, Space space = Space::Self);
    void Rotate(const Vector3& euler_degrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    // Turns forward toward the point; a zero direction leaves the rotation alone.
    void LookAt(const Vector3& point, const Vector3& up = kVectorUp);
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Applies rotation only, so length is kept, unlike TransformVector, which also scales.
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;

private:
    friend class World;
    friend class SceneObject;

    Vector3 local_position_{0.0f};
    // The identity rotation, with w first.
    Quaternion local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 local_scale_{1.0f};
    // Plain pointers that own nothing. A non-null parent_ must list this transform once in its
    // children_, because SiblingIndex and SetParent search for it there.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
