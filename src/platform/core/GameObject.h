#pragma once
// A scene object: name, tag, active flag, transform and components.
//
// Queries return raw pointers that stay valid until the end of the frame; keep a Ref<T> for
// anything held longer.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    // --- identity
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    Scene& GetScene() const { return *scene_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // --- activation
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // True from Destroy until the object is torn down at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // --- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // The hook:: bits of every component ever added: a bit not set means no component listens.
    unsigned Hooks() const { return hooks_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyPending_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&](T& t) { out.push_back(&t); });
        return out;
    }
    // The same components, one call each, without a list from the heap.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) f(*t);
        }
    }
    // On this object or, depth first, its children.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.Children()) {
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // The same components, one call each, without a list from the heap.
    template <class T, class F>
    void ForEachComponentInChildren(F&& f, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        ForEachComponent<T>(f);
        for (Transform* child : transform_.Children()) child->GetGameObject().ForEachComponentInChildren<T>(f, includeInactive);
    }
    // On this object or its nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            if (T* c = t->GetGameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }

    // --- queries on the current scene
    // First active object with exactly this name, or nullptr.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Scene;
    friend class Transform;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        ForEachComponentInChildren<T>([&](T& t) { out.push_back(&t); }, includeInactive);
    }
    // Recomputes activeInHierarchy for this subtree and sends the enable and disable calls.
    void OnHierarchyActiveMaybeChanged(bool wasActive);
    void RefreshActive();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    unsigned hooks_ = 0;
    std::uint64_t serial_ = 0;  // creation order in its scene: its place among the scene's objects
};

// --- what a component reaches through its object
inline Transform& Component::GetTransform() const { return owner_->GetTransform(); }
template <class T>
T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

template <class T>
Object* FieldTraits<Ref<T>>::Pick(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return &object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &object.GetTransform();
    } else {
        return object.GetComponent<T>();
    }
}

}  // namespace engine
