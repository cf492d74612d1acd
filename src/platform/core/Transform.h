#pragma once
// Placement of a scene object: local position, rotation and scale under an optional parent,
// and the ordered list of children. World values are derived and cached.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"

namespace engine {

class GameObject;

class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& GetGameObject() const { return *owner_; }

    // --- local placement
    const Vector3& LocalPosition() const { return localPosition_; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    // --- world placement
    Vector3 Position() const;
    Quaternion Rotation() const {
        if (dirty_) Recompute();
        return worldRotation_;
    }
    // World scale, ignoring any shear a rotated parent introduces.
    Vector3 LossyScale() const {
        if (dirty_) Recompute();
        return lossyScale_;
    }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 EulerAngles() const { return math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
    Vector3 Forward() const { return Rotation() * math::kForward; }
    Vector3 Right() const { return Rotation() * math::kRight; }
    Vector3 Up() const { return Rotation() * math::kUp; }
    const glm::mat4& LocalToWorld() const {
        if (dirty_) Recompute();
        return localToWorld_;
    }
    // Kept beside the world matrix: children placed in world space (SetPosition) ask for their
    // parent's every time, and most parents stand still.
    const glm::mat4& WorldToLocal() const {
        if (dirty_) Recompute();
        if (!inverseKnown_) {
            worldToLocal_ = glm::inverse(localToWorld_);
            inverseKnown_ = true;
        }
        return worldToLocal_;
    }
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }

    // --- movement
    void Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }
    // Turns by Euler angles in degrees about the object's own axes.
    void Rotate(const Vector3& degrees) { SetLocalRotation(localRotation_ * math::Euler(degrees)); }
    // Turns +z towards the target point.
    void LookAt(const Vector3& target, const Vector3& up = math::kUp);

    // Changes whenever the world matrix may have changed (this Transform or one above it was
    // set): equal versions mean an equal world matrix.
    std::uint64_t Version() const { return version_; }

    // --- change log, for a system that keeps something made of world matrices (the physics):
    // instead of asking each of its Transforms every step whether it changed, it is told. A
    // watched Transform puts itself into the log whenever its Version() moves on, once until
    // the log's owner takes it out (TakenFromLog). The tag is the watcher's own, for this
    // Transform; null log ends the watch.
    void Watch(std::vector<Transform*>* log, void* tag);
    void* WatchTag() const { return watchTag_; }
    std::vector<Transform*>* WatchLog() const { return log_; }
    void TakenFromLog() { logged_ = false; }
    ~Transform() override;

    // --- hierarchy
    Transform* Parent() const { return parent_; }
    // worldPositionStays keeps the world placement; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    // Descendant by name; "a/b" walks through direct children named a, then b.
    Transform* Find(std::string_view path) const;
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class Scene;
    // Only the scene's teardown, for a child that goes while its parent stays.
    void DetachChild(Transform& child) { std::erase(children_, &child); }
    void MarkDirty();
    void Recompute() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    // The world values, worked out together when something at or above changed.
    mutable glm::mat4 localToWorld_{1.0f};
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 lossyScale_{1.0f};
    mutable glm::mat4 worldToLocal_{1.0f};  // valid while inverseKnown_
    mutable bool dirty_ = true;
    mutable bool inverseKnown_ = false;
    bool logged_ = false;  // in *log_, not yet taken out
    std::uint64_t version_ = 0;
    std::vector<Transform*>* log_ = nullptr;
    void* watchTag_ = nullptr;
};

}  // namespace engine
