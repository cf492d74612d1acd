/*
 * Local position, rotation and scale are the source here; world values are worked out only when
 * read. A changed local value goes through MarkDirty, which marks everything below dirty, moves
 * versions on and writes to a watcher's log. The next world read calls Recompute, which cleans the
 * ancestors first. World setters convert their argument with the parent's world values and then
 * take the same path.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace engine {

void Transform::MarkDirty() {
    // Descendants of a dirty transform are dirty already, and their versions moved on when
    // they became so: any later look at the matrix cleans them first.
    if (dirty_) return;
    dirty_ = true;
    ++version_;
    // Logged only when a clean Transform turns dirty, so a watcher has to read the matrix before
    // it can hear of the next change.
    if (log_ && !logged_) {
        logged_ = true;
        log_->push_back(this);
    }
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::Watch(std::vector<Transform*>* log, void* tag) {
    // The old log must not keep a Transform it no longer watches, and logged_ left set would keep
    // this one out of the new log. The same log again changes only the tag.
    if (logged_ && log != log_) {
        std::erase(*log_, this);
        logged_ = false;
    }
    log_ = log;
    watchTag_ = log ? tag : nullptr;
}

Transform::~Transform() {
    if (logged_) std::erase(*log_, this);
}

// A value set again as it was (animators write their rest pose every frame) leaves the cached
// world values, the version and everything below alone.
void Transform::SetLocalPosition(const Vector3& p) {
    if (math::SameBits(p, localPosition_)) return;
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalised before the comparison, as the stored value is: (2, 0, 0, 0) set over the identity
    // is no change.
    const Quaternion normalized = glm::normalize(q);
    if (math::SameBits(normalized, localRotation_)) return;
    localRotation_ = normalized;
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (math::SameBits(s, localScale_)) return;
    localScale_ = s;
    MarkDirty();
}

void Transform::Recompute() const {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        // Has to come first: it cleans the parent, whose worldRotation_ and lossyScale_ are then
        // read directly.
        localToWorld_ = parent_->LocalToWorld() * local;
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        lossyScale_ = parent_->lossyScale_ * localScale_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
    inverseKnown_ = false;
}

Vector3 Transform::Position() const { return Vector3(LocalToWorld()[3]); }

void Transform::SetPosition(const Vector3& p) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorld() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    const Vector3 d = target - Position();
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
    // Read before the links change; afterwards they would be worked out under the new parent.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = owner_->ActiveInHierarchy();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_->GetScene().SetIsRoot(*owner_, parent_ == nullptr);
    owner_->GetScene().NoteReparented();

    if (worldPositionStays) {
        const Quaternion parentRot = parent_ ? parent_->Rotation() : math::kIdentity;
        const Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3(1.0f);
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = glm::normalize(glm::inverse(parentRot) * worldRot);
        // The clamp avoids dividing by zero and the sign is put back after it: world scale 6 under
        // a parent of -2 gives 6 / 2 * -1 = -3. A parent scale of 0 gives 0.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) * glm::sign(parentScale);
    }
    // MarkDirty returns early on a dirty Transform, but a new parent must always move the version
    // on.
    dirty_ = false;
    MarkDirty();
    owner_->OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_->GetScene().RootIndex(*owner_);
    const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// Each part is looked up among direct children only, and the first of several with the same name
// wins. An empty path gives this Transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : at->children_) {
            if (child->owner_->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
