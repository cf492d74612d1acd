#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool) { RefreshActive(); }

void GameObject::RefreshActive() {
    const Transform* parent = transform_.Parent();
    const bool now = activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        scene_->NoteStructureChanged();
        // Index loops: a hook may add components or children while we walk.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (now) {
                scene_->Activate(c);
            } else {
                scene_->Deactivate(c, true);
            }
        }
    }
    // By index too, without a copy from the heap: a hook may add children, which are then
    // refreshed as well.
    for (std::size_t i = 0; i < transform_.Children().size(); ++i) transform_.Children()[i]->GetGameObject().RefreshActive();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before the scene is told, since the component reaches its transform and siblings through
    // its owner.
    c.owner_ = this;
    hooks_ |= c.Hooks();
    components_.push_back(std::move(component));
    scene_->OnComponentAdded(c);
    return c;
}

GameObject* GameObject::Find(std::string_view name) {
    Scene* s = CurrentScene();
    return s ? s->Find(name) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Scene* s = CurrentScene();
    return s ? s->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    Scene* s = CurrentScene();
    return s ? s->FindAllWithTag(tag) : std::vector<GameObject*>{};
}

}  // namespace engine
