#pragma once
// Moves the collider on its object by physics: gravity, velocity, drag, contacts. It drives the
// first collider of its object (a character mover excepted); without one it has nothing to
// move and only keeps the values it is given. Added at run time it takes over at once; removed,
// its collider goes back to following the Transform.
//
// Setting the Transform of a body teleports it and keeps its velocity; the contacts then push
// it out of whatever it was moved into.

#include "platform/core/Component.h"
#include "platform/physics/PhysicsField.h"

namespace engine {

namespace physics {
struct BodyEntry;
}

class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    PhysicsField<float> Mass{1.0f};
    // Linear drag: every fixed step divides the velocity by 1 + step * Drag.
    PhysicsField<float> Drag{0.0f};
    PhysicsField<float> AngularDrag{0.05f};
    // Moved only by its Transform; pushes dynamic bodies, is never pushed.
    PhysicsField<bool> IsKinematic{false};
    // Contacts never turn it (animals, sheep).
    PhysicsField<bool> FreezeRotation{false};

    Vector3 Velocity() const;
    // Ignored by a kinematic body.
    void SetVelocity(const Vector3& velocity);
    bool UseGravity() const { return useGravity_; }
    // Switching gravity on wakes a resting body (hanging fruit falls).
    void SetUseGravity(bool on);

    ~Rigidbody() override;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    bool useGravity_ = true;
    Vector3 velocity_{0.0f};               // kept while no collider is driven
    physics::BodyEntry* entry_ = nullptr;  // the collider this body drives
};

}  // namespace engine
