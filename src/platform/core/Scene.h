#pragma once
// The set of live scene objects, and the lifecycle calls that go with creating, activating and
// destroying them. The engine owns one scene at a time; resources keep templates in a scene of
// their own that never runs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

class Engine;

class Scene {
public:
    // A live scene calls the lifecycle hooks; a template store (live == false) never does.
    Scene(Engine* engine, std::string name, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Engine* GetEngine() const { return engine_; }
    bool IsLive() const { return live_; }

    // --- creation
    // A new active object at the origin; Awake runs for components added to it while it is active.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Clones original (from this scene or a template) with its whole tree; references inside the
    // tree point into the clone. Awake and OnEnable run at once for the active part.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

    // While building, components added get no calls; WakeTree sends them afterwards.
    void BeginBuild() { ++building_; }
    void EndBuild() { --building_; }
    void WakeTree(GameObject& root);

    // --- destruction, deferred to EndOfFrame
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Tears down everything destroyed this frame.
    void EndOfFrame();
    // Destroys every object at once (scene unload).
    void Clear();

    // --- queries
    const std::vector<GameObject*>& Roots() const { return roots_; }
    int RootIndex(const GameObject& object) const;
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return objects_; }
    // Objects and components created so far, counted together.
    std::uint64_t CreatedCount() const { return nextSerial_ - 1; }
    // In object order, then component order. Bots ask for the same type many times a frame, so
    // the answer is kept until an object, a component or an activation changes. One that lists
    // inactive objects too is kept up to date instead through what the game does all the time:
    // components added to an object after every object the answer holds (a new one's), and
    // destruction; it is worked out again only after anything else.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        const std::vector<void*>& found = FoundOfType<T>(includeInactive);
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* p : found) out.push_back(static_cast<T*>(p));
        return out;
    }
    // The same answer, one call each, without a list from the heap; f must not change the scene.
    template <class T, class F>
    void ForEachObjectOfType(F&& f, bool includeInactive = false) const {
        for (void* p : FoundOfType<T>(includeInactive)) f(*static_cast<T*>(p));
    }
    // Something FindObjectsOfType sees changed: an object's activation in the hierarchy.
    void NoteStructureChanged() { KeepQueriesOverChange(); }
    // An object moved to another parent.
    void NoteReparented() { ++reparented_; }
    // Changes with every object, component, activation or parent that changes: equal versions
    // mean the same tree of the same objects and components.
    std::uint64_t TreeVersion() const { return version_ + reparented_; }

    // --- called by the engine loop, in frame order
    void FixedUpdate();
    void StartNew();
    void Update();
    void LateUpdate();

    // --- bookkeeping used by GameObject and Transform
    void SetIsRoot(GameObject& object, bool isRoot);
    void OnComponentAdded(Component& component);
    void Activate(Component& component);    // Awake if needed, then OnEnable
    // OnDisable if it had OnEnable; routines stop when the object itself goes inactive.
    void Deactivate(Component& component, bool stopRoutines);

private:
    struct Query;
    // The component as a T, or null.
    template <class T>
    static void* AsT(Query& query, Component& c) {
        // Whether a component is a T follows from its class, so the cast is tried once per
        // class the scene holds, not once per component at every change.
        const Component& component = c;
        const auto [kind, isNew] = query.isT.try_emplace(&typeid(component), false);
        if (isNew) kind->second = dynamic_cast<T*>(&c) != nullptr;
        if (!kind->second) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(&c);
        } else {
            return dynamic_cast<T*>(&c);
        }
    }
    template <class T>
    const std::vector<void*>& FoundOfType(bool includeInactive) const {
        Query& query = queries_[{std::type_index(typeid(T)), includeInactive}];
        if (query.version != version_) {
            query.asT = &AsT<T>;
            query.includeInactive = includeInactive;
            query.found.clear();
            query.ownerSerials.clear();
            for (const auto& o : objects_) {
                if (!includeInactive && !o->ActiveInHierarchy()) continue;
                for (const auto& c : o->Components()) {
                    if (c->destroyPending_) continue;
                    if (void* t = AsT<T>(query, *c)) query.Add(t, o->serial_);
                }
            }
            query.version = version_;
        }
        return query.found;
    }
    // A change of the scene: the kept queries that list inactive objects too and were up to
    // date stay so (what changed does not concern them, or the caller brings them up to date).
    void KeepQueriesOverChange();
    // A component about to be destroy-pending leaves the kept queries.
    void LeaveKeptQueries(Component& component);
    template <class Hook>
    void ForEachRunning(const std::vector<Component*>& list, Hook hook, const char* what);
    void TearDown(GameObject& object);
    // One pass of EndOfFrame over what was destroyed since the last.
    void TeardownPass();
    // The destroyed objects with everything below them, in the scene's order.
    std::vector<GameObject*> DoomedObjects(const std::vector<Ref<GameObject>>& destroyed);
    void Unlink(const std::vector<GameObject*>& doomed);
    void EraseComponents(const std::vector<GameObject*>& doomed, const std::vector<Ref<Component>>& alone);
    void EraseDoomed(std::vector<Component*>& list, const std::vector<const Component*>& doomed);
    void StopRoutines(Component& component);

    Engine* engine_;
    std::string name_;
    bool live_;
    int building_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;     // in creation order: the update order
    // The components whose type overrides the hook, in the same order.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;    // StartNew's, kept for their storage
    std::vector<Component*> startWaiting_;
    std::vector<Ref<GameObject>> destroyedObjects_;
    // Every object marked destroy-pending since the last teardown, each once: the teardown
    // then need not look at every object and component of the scene.
    std::vector<GameObject*> marked_;
    std::uint64_t nextSerial_ = 1;  // of objects and components
    std::vector<std::size_t> doomedAt_;  // EraseDoomed's, kept for its storage
    // Bumped by every change of the objects, their components or their activation.
    std::uint64_t version_ = 1;
    std::uint64_t reparented_ = 0;
    struct Query {
        std::uint64_t version = 0;
        bool includeInactive = false;
        void* (*asT)(Query&, Component&) = nullptr;
        std::vector<void*> found;  // the T* of the answer
        std::vector<std::uint64_t> ownerSerials;  // of the objects they are on
        std::unordered_map<const std::type_info*, bool> isT;  // by a component's class
        void Add(void* t, std::uint64_t ownerSerial) {
            found.push_back(t);
            ownerSerials.push_back(ownerSerial);
        }
    };
    struct QueryKeyHash {
        std::size_t operator()(const std::pair<std::type_index, bool>& k) const {
            return k.first.hash_code() * 2 + (k.second ? 1 : 0);
        }
    };
    mutable std::unordered_map<std::pair<std::type_index, bool>, Query, QueryKeyHash> queries_;
    std::vector<Ref<Component>> destroyedComponents_;
    bool warnedPassLimit_ = false;
};

// --- the current scene, for game code (GameObject::Find and friends use the same)
Scene* CurrentScene();
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Destroys at the end of this frame, or of the first frame at least `delay` seconds later.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    Scene* s = CurrentScene();
    return s ? s->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}
template <class T, class F>
void ForEachObjectOfType(F&& f, bool includeInactive = false) {
    if (Scene* s = CurrentScene()) s->ForEachObjectOfType<T>(std::forward<F>(f), includeInactive);
}

}  // namespace engine
