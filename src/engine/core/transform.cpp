/*
 * Computes world poses on demand by walking the parent chain, and turns world values back into
 * local ones when they are set. Nothing is cached, so a changed parent shows in its descendants at
 * the next read. SetParent changes both sides of the parent and child link and then tells the
 * World. Translate, RotateAround and LookAt build on the world getters and setters.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

KESTRO_REGISTER(Transform)

void Transform::Describe(Describer<Transform>& d) {
    // "position" and "local_position" both end in local_position_, so the one applied last wins,
    // and "position" is converted through the parent set at that moment.
    d.Property("local_position", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("local_rotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Property("local_scale", &Transform::LocalScale, &Transform::SetLocalScale)
        .Property("position", &Transform::Position, &Transform::SetPosition);
}

Transform::Transform() { SetReceivesCallbacks(false); }

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(local_position_) : local_position_; }

void Transform::SetPosition(const Vector3& position) {
    local_position_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

Quaternion Transform::Rotation() const {
    return parent_ ? glm::normalize(parent_->Rotation() * local_rotation_) : local_rotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Quaternion normalised = glm::normalize(rotation);
    // World rotation is parent times local, so the parent's inverse goes on the left.
    local_rotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * normalised) : normalised;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// A per-axis product that ignores rotation, so it is only approximate for a rotated child under an
// unevenly scaled parent.
Vector3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * local_scale_ : local_scale_; }

Matrix4 Transform::LocalToWorldMatrix() const {
    // Read right to left: a point is scaled, then rotated, then moved, as in TransformPoint.
    Matrix4 local = glm::translate(Matrix4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
                    glm::scale(Matrix4(1.0f), local_scale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
    const Vector3 local = local_rotation_ * (local_scale_ * point) + local_position_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes the parents first, from the root down, then this transform's move, rotation and scale.
// With no parent or rotation, position (1,0,0) and scale 2, an x of 5 becomes 4 and then 2.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    const Vector3 in_parent = parent_ ? parent_->InverseTransformPoint(point) : point;
    const Vector3 unrotated = glm::inverse(local_rotation_) * (in_parent - local_position_);
    // An axis scaled to zero cannot be undone, so it yields 0 instead of infinity or NaN.
    auto safe_divide = [](float value, float scale) { return scale == 0.0f ? 0.0f : value / scale; };
    return {safe_divide(unrotated.x, local_scale_.x), safe_divide(unrotated.y, local_scale_.y),
            safe_divide(unrotated.z, local_scale_.z)};
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(Rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    const Vector3 local = local_rotation_ * (local_scale_ * vector);
    return parent_ ? parent_->TransformVector(local) : local;
}

void Transform::SetParent(Transform* parent, bool keep_world_pose) {
    if (parent == parent_) return;
    // Starting at the new parent itself also refuses parenting to oneself; a cycle would make the
    // walks up the parents endless.
    for (Transform* t = parent; t != nullptr; t = t->parent_)
        if (t == this) return;  // would make a cycle
    // The world pose must be read before the links change, since it is computed through the old
    // parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    if (keep_world_pose) {
        SetPosition(position);
        SetRotation(rotation);
        const Vector3 parent_scale = parent_ ? parent_->LossyScale() : Vector3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local 3; where the parent's axis is
        // 0, the world value itself is stored.
        auto safe_divide = [](float value, float by) { return by == 0.0f ? value : value / by; };
        local_scale_ = {safe_divide(scale.x, parent_scale.x), safe_divide(scale.y, parent_scale.y),
                        safe_divide(scale.z, parent_scale.z)};
    }
    Object().GetWorld().OnParentChanged(Object());
}

Transform& Transform::Root() {
    Transform* root = this;
    while (root->parent_ != nullptr) root = root->parent_;
    return *root;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Each name is matched among direct children only, and the first match is taken without trying
// later namesakes. An empty path or a missing name gives an empty handle; "arm/" gives the same
// child as "arm".
Ref<Transform> Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_)
            if (child->Object().Name() == name) {
                next = child;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return Ref<Transform>(const_cast<Transform*>(current == this ? nullptr : current));
}

int Transform::SiblingIndex() const {
    if (parent_ == nullptr) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    // Removed first, so the index counts places among the remaining siblings: moving A to 1 in A,
    // B, C gives B, A, C.
    std::erase(siblings, this);
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::DetachChildren() {
    // A copy, because SetParent erases each child from children_ during the loop.
    const auto children = children_;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::Translate(const Vector3& translation, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& euler_degrees, Space space) {
    const Quaternion delta = Euler(euler_degrees);
    if (space == Space::Self) {
        // On the right, delta turns about the object's own axes; on the left, as below, about the
        // world's.
        SetLocalRotation(local_rotation_ * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(local_rotation_ * AngleAxis(degrees, axis));
    } else {
        SetRotation(AngleAxis(degrees, axis) * Rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion delta = AngleAxis(degrees, axis);
    // Turns the offset from the pivot: from (3,0,0) about (2,0,0), 180 degrees around (0,1,0)
    // makes the offset (-1,0,0) and the position (1,0,0).
    SetPosition(point + delta * (Position() - point));
    SetRotation(delta * Rotation());
}

void Transform::LookAt(const Vector3& point, const Vector3& up) {
    const Vector3 direction = point - Position();
    // This is a squared length, so points nearer than about a millionth of a unit count as no
    // direction.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, up));
}

}  // namespace engine
