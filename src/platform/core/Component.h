#pragma once
// A behaviour attached to a scene object. The engine calls the hooks below in the frame order
// of the loop (see Engine.h); inactive objects and disabled components get no calls.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

// The hooks a component type may override that the loop calls again and again; a component
// is only called for those its type overrides (the others do nothing anyway).
namespace hook {
inline constexpr unsigned kFixedUpdate = 1u << 0;
inline constexpr unsigned kUpdate = 1u << 1;
inline constexpr unsigned kLateUpdate = 1u << 2;
inline constexpr unsigned kTriggerEnter = 1u << 3;
inline constexpr unsigned kTriggerStay = 1u << 4;
inline constexpr unsigned kTriggerExit = 1u << 5;
inline constexpr unsigned kCollisionEnter = 1u << 6;
inline constexpr unsigned kControllerColliderHit = 1u << 7;
}  // namespace hook

// Gives a component class its content name and the means to make a blank copy of itself.
#define ENGINE_COMPONENT(Type)                                                            \
public:                                                                                   \
    static constexpr std::string_view kTypeName = #Type;                                  \
    std::string_view TypeName() const override { return kTypeName; }                      \
    std::unique_ptr<::engine::Component> NewBlank() const override { return std::make_unique<Type>(); } \
    unsigned Hooks() const override { return ::engine::HooksOf<Type>(); }                 \
                                                                                          \
private:

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Destroyed (alone or with its object) and waiting for the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    virtual std::string_view TypeName() const = 0;
    virtual std::unique_ptr<Component> NewBlank() const = 0;
    // The hook:: bits of what the type overrides (ENGINE_COMPONENT works it out).
    virtual unsigned Hooks() const = 0;
    // Lists the public fields for content, cloning and reference remapping.
    virtual void VisitFields(FieldVisitor&) {}
    // True for components that only draw: what they read of their object matters to nobody
    // when nothing is drawn.
    virtual bool OnlyDraws() const { return false; }
    // What is wrong with the fields (or the object's scale) as content gave them, or empty: the
    // content reader asks once a file is read, and refuses the file with it, naming the component.
    virtual std::string FieldProblem() const { return {}; }

    // --- lifecycle, in call order
    virtual void Awake() {}      // once, when the object is first active (at creation or Instantiate)
    virtual void OnEnable() {}   // each time the component becomes active and enabled
    virtual void Start() {}      // once, before the first Update
    virtual void FixedUpdate() {}  // every fixed step of 0.02 s, before the physics step
    virtual void Update() {}
    virtual void LateUpdate() {}  // after every Update and the resumed routines
    virtual void OnDisable() {}
    virtual void OnDestroy() {}  // at the end of the frame of Destroy, for components that woke

    // --- physics events (arrive in the fixed step)
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

    // --- animation events: a clip that ends calls its named method on the controller's object
    virtual void OnAnimationEvent(std::string_view) {}

    // --- timed routines, owned by this component
    // Runs the routine at once up to its first wait; it stops when the object is destroyed
    // or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string_view name, Routine routine);
    // Stops every routine of this component started under the name.
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // --- shortcuts to the object's queries
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // between OnEnable and OnDisable
    bool destroyPending_ = false;
    std::uint64_t serial_ = 0;  // creation order in its scene: the order of the scene's lists
};

// A member reached through T names the base's own function unless T or a class between
// overrides it, and then its pointer has another type.
template <class T>
constexpr unsigned HooksOf() {
    unsigned h = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= hook::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= hook::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= hook::kLateUpdate;
    using OnCollider = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), OnCollider>) h |= hook::kTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), OnCollider>) h |= hook::kTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), OnCollider>) h |= hook::kTriggerExit;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>) {
        h |= hook::kCollisionEnter;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnControllerColliderHit), void (Component::*)(const ControllerColliderHit&)>) {
        h |= hook::kControllerColliderHit;
    }
    return h;
}

}  // namespace engine
