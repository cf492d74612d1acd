#pragma once
// A particle effect. Particles are emitted from a shape around the object (in bursts at set
// times and at a steady rate), then live in world space: they fall with gravity, bounce on the
// collision planes, change colour and size over their life and may leave trails. The system
// simulates in the headless loop too, so game code can play it and read it back. It stays when
// it has finished playing, until its object is destroyed.
//
// The object's own local scale scales the emission shape, the start speed and the start size.

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/render/Curve.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleColor.h"
#include "platform/render/Renderer.h"

namespace engine {

class Transform;

// A real picked at random between min and max; in content a number or [min, max].
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};
ENGINE_DECLARE_FIELD(FloatRange);

// count particles at time seconds into each cycle; in content [time, count].
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};
ENGINE_DECLARE_FIELD(ParticleBurst);

// Where particles start and which way they fly, in the object's local space.
enum class ParticleShape {
    Sphere,      // anywhere inside a ball of ShapeRadius, flying outwards
    Hemisphere,  // the upper half of that ball
    Cone,        // from a disc of ShapeRadius facing +y, fanning out up to ShapeAngle degrees
};
// In content "Sphere", "Hemisphere" or "Cone".
template <>
struct FieldTraits<ParticleShape> {
    static const FieldOps& Ops();
};

// Each particle drags a ribbon of its recent positions.
struct ParticleTrails {
    bool Enabled = false;
    float Lifetime = 0.3f;  // fraction of the particle's lifetime a trail point lasts
    float Width = 0.1f;
    bool InheritParticleColor = true;
    Gradient ColorOverTrail;  // 0 at the particle, 1 at the tail
};

class ParticleSystem : public Renderer {
    ENGINE_COMPONENT(ParticleSystem)
public:
    static constexpr int kTrailPoints = 8;

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 1.0f;
        engine::Color startColor;
        // Recorded trail points, newest at trailHead - 1, and the particle age of each.
        std::array<Vector3, kTrailPoints> trail;
        std::array<float, kTrailPoints> trailAge;
        int trailCount = 0;
        int trailHead = 0;
    };

    // --- main
    float Duration = 5.0f;
    bool Looping = true;
    bool PlayOnAwake = true;
    int MaxParticles = 1000;
    FloatRange StartLifetime{5.0f};
    FloatRange StartSpeed{5.0f};
    FloatRange StartSize{1.0f};
    ParticleColor StartColor;
    float GravityModifier = 0.0f;  // times 9.81 m/s² downwards

    // --- emission
    float RateOverTime = 10.0f;  // particles per second while playing
    std::vector<ParticleBurst> Bursts;

    // --- shape
    ParticleShape Shape = ParticleShape::Cone;
    float ShapeRadius = 1.0f;
    float ShapeAngle = 25.0f;

    // --- over the particle's life (0 at birth, 1 at death); both multiply the start values
    Gradient ColorOverLifetime;
    Curve SizeOverLifetime;

    // --- collision with planes: each plane passes through its transform's position, facing its +y
    std::vector<Ref<Transform>> CollisionPlanes;
    float Bounce = 0.5f;         // share of the speed into the plane that comes back out
    float Dampen = 0.0f;         // share of the speed along the plane lost on each bounce
    float LifetimeLoss = 0.0f;   // share of the lifetime lost on each bounce

    ParticleTrails Trails;
    std::shared_ptr<engine::Material> SharedMaterial;

    // --- control
    // Starts emitting from the beginning of the duration; nothing if it is already emitting.
    void Play();
    // Stops emitting; the particles already out live on.
    void Stop();
    // Removes every particle.
    void Clear();
    // Emits count particles at once, whether playing or not.
    void Emit(int count);
    void SetCollisionPlane(int index, Transform* plane);
    Transform* GetCollisionPlane(int index) const;

    bool IsPlaying() const { return emitting_; }
    // Emitting, or particles still out.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Seconds into the current cycle.
    float SystemTime() const { return time_; }
    engine::Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    Kind GetKind() const override { return Kind::Particles; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;

    // Advances the system by dt seconds (the loop calls it once a frame).
    void Simulate(float dt);

private:
    float Random01();
    void EmitOne(const glm::mat4& placement, float scale);
    // A collision plane as this frame's particles meet it.
    struct Plane {
        Vector3 origin;
        Vector3 normal;
    };
    void Move(Particle& p, float dt, const std::vector<Plane>& planes);

    std::vector<Particle> particles_;
    std::vector<Plane> planes_;  // Simulate's, kept for their storage
    std::vector<bool> burstFired_;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;
    bool emitting_ = false;
    std::minstd_rand random_;
};

}  // namespace engine
