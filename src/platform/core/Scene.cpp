#include "platform/core/Scene.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Failure.h"

namespace engine {

Scene::Scene(Engine* engine, std::string name, bool live) : engine_(engine), name_(std::move(name)), live_(live) {}

// Teardown hooks run under Guarded, but the bookkeeping around them allocates: a destructor
// must not throw, so what escapes is reported and the rest of the scene is freed as it stands.
Scene::~Scene() {
    if (!live_) return;
    try {
        Clear();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scene \"%s\": its teardown stopped: %s\n", name_.c_str(), e.what());
    }
}

// --- creation

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    KeepQueriesOverChange();  // an object without components yet
    GameObject& object = *objects_.back();
    object.serial_ = nextSerial_++;
    roots_.push_back(&object);
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

namespace {

// Records every field of a component in visiting order.
class FieldCollector final : public FieldVisitor {
public:
    // The address of the ops is kept after the visit, so the FieldOps passed to Visit must outlive
    // the collector.
    struct Slot {
        void* field;
        const FieldOps* ops;
    };
    std::vector<Slot> slots;

protected:
    void Visit(std::string_view, void* field, const FieldOps& ops) override { slots.push_back({field, &ops}); }
};

// Copies one object and then its children, parents first. It records each source object, transform
// and component with its copy in clones, but leaves field values alone: a field may refer to
// something further on in the tree that has no copy yet.
GameObject& CloneObjects(Scene& scene, const GameObject& source, Transform* parent, CloneMap& clones,
                         std::vector<std::pair<const Component*, Component*>>& componentPairs) {
    GameObject& copy = scene.CreateObject(source.Name(), parent);
    copy.SetTag(source.Tag());
    copy.SetActive(source.ActiveSelf());
    const Transform& from = source.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    clones[&source] = &copy;
    clones[&from] = &to;
    for (const auto& component : source.Components()) {
        Component& c = copy.AddComponent(component->NewBlank());
        c.SetEnabled(component->Enabled());
        clones[component.get()] = &c;
        componentPairs.emplace_back(component.get(), &c);
    }
    for (const Transform* child : from.Children()) {
        CloneObjects(scene, child->GetGameObject(), &to, clones, componentPairs);
    }
    return copy;
}

}  // namespace

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    // While building_ is above zero, Activate returns at once, so no Awake sees a component whose
    // fields are still blank.
    BeginBuild();
    CloneMap clones;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject& root = CloneObjects(*this, original, parent, clones, pairs);
    for (auto& [source, copy] : pairs) {
        FieldCollector from;
        FieldCollector to;
        // Visiting only reads the addresses of the fields; the source is not changed.
        const_cast<Component*>(source)->VisitFields(from);
        copy->VisitFields(to);
        // Source and copy are of the same class and visit their fields in the same order, so equal
        // indexes mean the same field. The clone map goes along so that references within the tree
        // can be turned to the copies.
        for (std::size_t i = 0; i < from.slots.size() && i < to.slots.size(); ++i) {
            to.slots[i].ops->copy(to.slots[i].field, from.slots[i].field, clones);
        }
    }
    EndBuild();
    WakeTree(root);
    return root;
}

GameObject& Scene::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    // This outer bracket holds back the WakeTree inside the nested Instantiate, so that Awake
    // already finds the object at its final position.
    BeginBuild();
    GameObject& root = Instantiate(original, parent);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    EndBuild();
    WakeTree(root);
    return root;
}

// Wakes a tree from the top down. Inside a build it does nothing, which leaves the waking to
// whoever closes the outermost one. Inactive branches are passed over, since each child is tested
// on entry.
void Scene::WakeTree(GameObject& root) {
    if (!live_ || building_ > 0 || !root.ActiveInHierarchy()) return;
    // The size is read anew each time, because Awake may add components to this object.
    for (std::size_t i = 0; i < root.components_.size(); ++i) Activate(*root.components_[i]);
    // A copy, since Awake may add or move children while they are being walked.
    const std::vector<Transform*> children = root.GetTransform().Children();
    for (Transform* child : children) WakeTree(child->GetGameObject());
}

// --- lifecycle bookkeeping

void Scene::OnComponentAdded(Component& component) {
    component.serial_ = nextSerial_++;
    components_.push_back(&component);
    const std::uint64_t before = version_++;
    // The last component of an object comes after everything on objects before it (objects
    // keep their creation order), and after the rest of its own.
    const std::uint64_t owner = component.owner_->serial_;
    const bool last = &component == component.owner_->components_.back().get();
    for (auto& [key, query] : queries_) {
        if (!query.includeInactive || query.version != before) continue;
        void* t = query.asT(query, component);
        if (t && (!last || (!query.ownerSerials.empty() && query.ownerSerials.back() > owner))) continue;
        if (t) query.Add(t, owner);
        query.version = version_;
    }
    const unsigned hooks = component.Hooks();
    if (hooks & hook::kFixedUpdate) fixedUpdaters_.push_back(&component);
    if (hooks & hook::kUpdate) updaters_.push_back(&component);
    if (hooks & hook::kLateUpdate) lateUpdaters_.push_back(&component);
    pendingStart_.push_back(&component);
    if (component.owner_->ActiveInHierarchy()) Activate(component);
}

// Brings a component as far as its state allows, and can be called repeatedly. Awake runs once in
// a lifetime, even for a disabled component; OnEnable runs again after each Deactivate.
void Scene::Activate(Component& c) {
    if (!live_ || building_ > 0 || c.destroyPending_ || !c.owner_->ActiveInHierarchy()) return;
    if (!c.awoken_) {
        // Set before the call, so that an Awake which leads back here does not run a second time.
        c.awoken_ = true;
        Guarded(c.TypeName(), [&] { c.Awake(); });
    }
    // Awake may have switched things off again.
    if (c.enabled_ && !c.onEnableCalled_ && c.owner_->ActiveInHierarchy() && !c.destroyPending_) {
        c.onEnableCalled_ = true;
        Guarded(c.TypeName(), [&] { c.OnEnable(); });
    }
}

// OnDisable is called only to match an earlier OnEnable. With stopRoutines false the routines keep
// running, and the caller decides when they end.
void Scene::Deactivate(Component& c, bool stopRoutines) {
    if (!live_) return;
    if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        Guarded(c.TypeName(), [&] { c.OnDisable(); });
    }
    if (stopRoutines) StopRoutines(c);
}

void Scene::StopRoutines(Component& c) {
    // A scene without an engine, such as the template store, has no scheduler to ask.
    if (engine_) engine_->Routines().StopAll(c);
}

// Repeating a call changes nothing. An object that becomes a root again goes to the end of the
// list, which alters its RootIndex.
void Scene::SetIsRoot(GameObject& object, bool isRoot) {
    const auto it = std::find(roots_.begin(), roots_.end(), &object);
    if (isRoot && it == roots_.end()) roots_.push_back(&object);
    if (!isRoot && it != roots_.end()) roots_.erase(it);
}

int Scene::RootIndex(const GameObject& object) const {
    const auto it = std::find(roots_.begin(), roots_.end(), &object);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

// --- the frame

template <class Hook>
void Scene::ForEachRunning(const std::vector<Component*>& list, Hook hook, const char* what) {
    // Components added during the pass wait for their Start; destroyed ones are skipped.
    const std::size_t count = list.size();
    // Walked by index because a hook may add components and make the vector reallocate. The state
    // is tested just before each call, so a component switched off by an earlier one is skipped in
    // the same pass.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c->started_ || !c->enabled_ || c->destroyPending_ || !c->owner_->ActiveInHierarchy()) continue;
        // Caught per component, so one failing hook does not keep the rest of the list from
        // running.
        try {
            hook(*c);
        } catch (...) {
            ReportFailure(std::string(c->TypeName()) + "." + what, std::current_exception());
        }
    }
}

void Scene::FixedUpdate() {
    ForEachRunning(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); }, "FixedUpdate");
}
void Scene::Update() {
    ForEachRunning(updaters_, [](Component& c) { c.Update(); }, "Update");
}
void Scene::LateUpdate() {
    ForEachRunning(lateUpdaters_, [](Component& c) { c.LateUpdate(); }, "LateUpdate");
}

void Scene::StartNew() {
    if (pendingStart_.empty()) return;
    // Start may create components; they are picked up next frame.
    std::vector<Component*>& batch = startBatch_;
    std::vector<Component*>& waiting = startWaiting_;
    batch.clear();
    waiting.clear();
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        if (c->destroyPending_ || c->started_) continue;
        if (!c->awoken_ || !c->IsActiveAndEnabled()) {
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        GuardedHook(c->TypeName(), "Start", [&] { c->Start(); });
    }
    waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(waiting);
}

// --- destruction

void Scene::KeepQueriesOverChange() {
    const std::uint64_t before = version_++;
    for (auto& [key, query] : queries_) {
        if (query.includeInactive && query.version == before) query.version = version_;
    }
}

void Scene::LeaveKeptQueries(Component& component) {
    if (component.destroyPending_) return;
    for (auto& [key, query] : queries_) {
        if (!query.includeInactive || query.version != version_) continue;
        void* t = query.asT(query, component);
        const auto at = std::find(query.found.begin(), query.found.end(), t);
        if (!t || at == query.found.end()) continue;
        query.ownerSerials.erase(query.ownerSerials.begin() + (at - query.found.begin()));
        query.found.erase(at);
    }
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    KeepQueriesOverChange();  // the components marked below leave them
    destroyedObjects_.emplace_back(&object);
    // The subtree is marked now so that nothing in it runs again this frame.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->destroyPending_) marked_.push_back(o);
        o->destroyPending_ = true;
        for (auto& c : o->components_) {
            LeaveKeptQueries(*c);
            c->destroyPending_ = true;
        }
        for (Transform* child : o->GetTransform().Children()) stack.push_back(&child->GetGameObject());
    }
}

void Scene::Destroy(Component& component) {
    if (component.destroyPending_) return;
    KeepQueriesOverChange();
    LeaveKeptQueries(component);
    component.destroyPending_ = true;
    destroyedComponents_.emplace_back(&component);
}

void Scene::TearDown(GameObject& object) {
    KeepQueriesOverChange();  // its components become destroy-pending here if they were not yet
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        LeaveKeptQueries(c);
        c.destroyPending_ = true;
        Deactivate(c, true);
        if (c.awoken_ && live_) GuardedHook(c.TypeName(), "OnDestroy", [&] { c.OnDestroy(); });
    }
}

void Scene::EndOfFrame() {
    // Teardown hooks may destroy more; a few passes settle it. What is still left waits for
    // the next frame's teardown.
    constexpr int kPasses = 16;
    for (int pass = 0; pass < kPasses && (!destroyedObjects_.empty() || !destroyedComponents_.empty()); ++pass) {
        TeardownPass();
    }
    if ((!destroyedObjects_.empty() || !destroyedComponents_.empty()) && !warnedPassLimit_) {
        warnedPassLimit_ = true;
        std::fprintf(stderr,
                     "scene \"%s\": teardown hooks still destroyed more after %d passes; %zu objects and %zu "
                     "components wait for the next frame\n",
                     name_.c_str(), kPasses, destroyedObjects_.size(), destroyedComponents_.size());
    }
}

void Scene::TeardownPass() {
    // What it removes was destroy-pending already, and out of the kept queries.
    KeepQueriesOverChange();
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
    objects.swap(destroyedObjects_);
    components.swap(destroyedComponents_);

    const std::vector<GameObject*> doomed = DoomedObjects(objects);
    // Components destroyed alone have their teardown first, then the doomed objects theirs.
    for (auto& c : components) {
        if (c && !c->owner_->destroyPending_) {
            Deactivate(*c, false);
            Component* raw = c.Get();
            if (raw->awoken_ && live_) GuardedHook(raw->TypeName(), "OnDestroy", [&] { raw->OnDestroy(); });
            StopRoutines(*raw);
        }
    }
    for (GameObject* g : doomed) TearDown(*g);
    Unlink(doomed);
    EraseComponents(doomed, components);
    // doomed follows the order of objects_, so each is met in turn.
    std::size_t next = 0;
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) {
        if (next == doomed.size() || o.get() != doomed[next]) return false;
        ++next;
        return true;
    });
    KeepQueriesOverChange();  // teardown hooks may have asked in between
}

std::vector<GameObject*> Scene::DoomedObjects(const std::vector<Ref<GameObject>>& destroyed) {
    // Children moved under a doomed object after Destroy go with it.
    for (const auto& o : destroyed) {
        if (!o) continue;
        std::vector<GameObject*> stack{o.Get()};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (!g->destroyPending_) marked_.push_back(g);
            g->destroyPending_ = true;
            for (Transform* child : g->GetTransform().Children()) stack.push_back(&child->GetGameObject());
        }
    }
    // In the scene's order, as they stand among its objects.
    std::vector<GameObject*> doomed;
    doomed.swap(marked_);
    std::sort(doomed.begin(), doomed.end(), [](const GameObject* x, const GameObject* y) { return x->serial_ < y->serial_; });
    return doomed;
}

// Takes the doomed objects out of the roots and out of their parents' children, unless the
// parent goes too.
void Scene::Unlink(const std::vector<GameObject*>& doomed) {
    for (GameObject* g : doomed) {
        Transform* parent = g->GetTransform().Parent();
        if (!parent) {
            std::erase(roots_, g);
        } else if (!parent->GetGameObject().destroyPending_) {
            parent->DetachChild(g->GetTransform());
        }
    }
}

// Drops the components of the doomed objects and those destroyed alone from the scene's lists,
// and the latter from their objects, which stay.
void Scene::EraseComponents(const std::vector<GameObject*>& doomed, const std::vector<Ref<Component>>& alone) {
    // Every destroy-pending component is on a doomed object or among those destroyed alone.
    std::vector<const Component*> doomedComponents;
    for (const GameObject* g : doomed) {
        for (const auto& c : g->components_) doomedComponents.push_back(c.get());
    }
    for (const auto& c : alone) {
        if (c) doomedComponents.push_back(c.Get());
    }
    std::sort(doomedComponents.begin(), doomedComponents.end(), [](const Component* x, const Component* y) { return x->serial_ < y->serial_; });
    doomedComponents.erase(std::unique(doomedComponents.begin(), doomedComponents.end()), doomedComponents.end());
    for (std::vector<Component*>* list : {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_, &pendingStart_}) {
        EraseDoomed(*list, doomedComponents);
    }
    for (const auto& c : alone) {
        if (c && !c->owner_->destroyPending_) {
            auto& list = c->owner_->components_;
            std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == c.Get(); });
        }
    }
}

// The lists are in creation order, like doomed: each doomed one is found by a search that reads
// a few of the others, not by a look at every component of the scene.
void Scene::EraseDoomed(std::vector<Component*>& list, const std::vector<const Component*>& doomed) {
    const auto bySerial = [](const Component* c, std::uint64_t serial) { return c->serial_ < serial; };
    std::vector<std::size_t>& at = doomedAt_;
    at.clear();
    for (const Component* d : doomed) {
        const auto it = std::lower_bound(list.begin(), list.end(), d->serial_, bySerial);
        // A component missing from this list, for example one without that hook, makes the search
        // stop at a neighbour or the end, hence the identity test.
        if (it != list.end() && *it == d) at.push_back(static_cast<std::size_t>(it - list.begin()));
    }
    if (at.empty()) return;
    // Nothing before the first hole moves. For serials 2, 4, 6, 8, 9 with 4 and 8 doomed, the
    // holes are at 1 and 3; 6 moves to index 1, 9 to index 2, and the list shrinks to three.
    std::size_t kept = at.front();
    std::size_t next = 0;
    for (std::size_t i = at.front(); i < list.size(); ++i) {
        if (next < at.size() && at[next] == i) {
            ++next;
            continue;
        }
        list[kept++] = list[i];
    }
    list.resize(kept);
}

void Scene::Clear() {
    const std::vector<GameObject*> roots = roots_;
    // Destroying the roots is enough, since Destroy marks everything beneath them.
    for (GameObject* root : roots) Destroy(*root);
    EndOfFrame();
    // Anything a teardown hook created is dropped without further calls.
    const bool wasLive = live_;
    live_ = false;
    for (GameObject* root : std::vector<GameObject*>(roots_)) Destroy(*root);
    EndOfFrame();
    // Restored so that the scene can be filled and used again.
    live_ = wasLive;
}

// --- queries

GameObject* Scene::Find(std::string_view name) const {
    // Objects are searched in creation order, so among active ones with the same name the oldest
    // is returned.
    for (const auto& o : objects_) {
        if (o->ActiveInHierarchy() && o->Name() == name) return o.get();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->ActiveInHierarchy() && o->Tag() == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->ActiveInHierarchy() && o->Tag() == tag) out.push_back(o.get());
    }
    return out;
}

// --- the current scene

Scene* CurrentScene() {
    Engine* engine = Engine::Current();
    return engine ? engine->SceneIfAny() : nullptr;
}

namespace {
Scene& RequireScene() {
    Scene* s = CurrentScene();
    if (!s) throw std::logic_error("no running scene");
    return *s;
}
}  // namespace

// The copy goes into the current scene, whichever scene the original belongs to.
GameObject& Instantiate(const GameObject& original, Transform* parent) { return RequireScene().Instantiate(original, parent); }

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return RequireScene().Instantiate(original, position, rotation, parent);
}

void Destroy(GameObject* object, float delay) {
    if (!object) return;
    // Without an engine there is nothing to time the delay, so the object is marked for
    // destruction at once, as with a delay of zero or less.
    if (delay > 0.0f && object->GetScene().GetEngine()) {
        object->GetScene().GetEngine()->DestroyLater(*object, delay);
        return;
    }
    object->GetScene().Destroy(*object);
}

void Destroy(Component* component) {
    if (component) component->GetGameObject().GetScene().Destroy(*component);
}

}  // namespace engine
