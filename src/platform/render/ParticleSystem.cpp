#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;

// Each system draws from its own generator so that effects never shift the game's shared
// random sequence; the seeds still follow one another, so a run is reproducible.
std::uint32_t NextSeed() {
    static std::uint32_t seed = 12345;
    seed = seed * 1664525u + 1013904223u;
    // The low bit is set on the returned value alone, so no seed is zero and the stored sequence
    // goes on unchanged.
    return seed | 1u;
}

}  // namespace

void ParticleSystem::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("Duration", Duration);
    v.Field("Looping", Looping);
    v.Field("PlayOnAwake", PlayOnAwake);
    v.Field("MaxParticles", MaxParticles);
    v.Field("StartLifetime", StartLifetime);
    v.Field("StartSpeed", StartSpeed);
    v.Field("StartSize", StartSize);
    v.Field("StartColor", StartColor);
    v.Field("GravityModifier", GravityModifier);
    v.Field("RateOverTime", RateOverTime);
    v.Field("Bursts", Bursts);
    v.Field("Shape", Shape);
    v.Field("ShapeRadius", ShapeRadius);
    v.Field("ShapeAngle", ShapeAngle);
    v.Field("ColorOverLifetime", ColorOverLifetime);
    v.Field("SizeOverLifetime", SizeOverLifetime);
    v.Field("CollisionPlanes", CollisionPlanes);
    v.Field("Bounce", Bounce);
    v.Field("Dampen", Dampen);
    v.Field("LifetimeLoss", LifetimeLoss);
    v.Field("TrailsEnabled", Trails.Enabled);
    v.Field("TrailLifetime", Trails.Lifetime);
    v.Field("TrailWidth", Trails.Width);
    v.Field("TrailInheritParticleColor", Trails.InheritParticleColor);
    v.Field("TrailColor", Trails.ColorOverTrail);
    v.Field("Material", SharedMaterial);
}

void ParticleSystem::Awake() {
    random_.seed(NextSeed());
    if (PlayOnAwake) Play();
}

void ParticleSystem::LateUpdate() { Simulate(engine::Time::DeltaTime()); }

void ParticleSystem::Play() {
    if (emitting_) return;
    emitting_ = true;
    // Room for as many as may live, taken when the effect starts rather than while it grows;
    // the content's effects allow at most a few hundred.
    if (!Engine::SkipsVisuals()) particles_.reserve(static_cast<std::size_t>(std::clamp(MaxParticles, 0, 400)));
    time_ = 0.0f;
    rateCarry_ = 0.0f;
    burstFired_.assign(Bursts.size(), false);
}

// time_ keeps its value until the next Play sets it back to zero.
void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::SetCollisionPlane(int index, Transform* plane) {
    if (index < 0) return;
    if (static_cast<int>(CollisionPlanes.size()) <= index) CollisionPlanes.resize(index + 1);
    CollisionPlanes[index] = plane;
    // Room for the planes now, in the frame that sets them up, rather than in a later one.
    planes_.reserve(CollisionPlanes.size());
}

Transform* ParticleSystem::GetCollisionPlane(int index) const {
    return index >= 0 && index < static_cast<int>(CollisionPlanes.size()) ? CollisionPlanes[index].Get() : nullptr;
}

float ParticleSystem::Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

Color ParticleSystem::CurrentColor(const Particle& p) const {
    // EmitOne keeps lifetime at 0.001 or more, so this never divides by zero for an emitted
    // particle.
    const Color over = ColorOverLifetime.Evaluate(p.age / p.lifetime);
    return {p.startColor.r * over.r, p.startColor.g * over.g, p.startColor.b * over.b, p.startColor.a * over.a};
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    return p.startSize * SizeOverLifetime.Evaluate(p.age / p.lifetime);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || Engine::SkipsVisuals()) return;
    const Transform& t = GetTransform();
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    const Vector3 s = glm::abs(t.LocalScale());
    const float scale = (s.x + s.y + s.z) / 3.0f;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < MaxParticles; ++i) EmitOne(placement, scale);
}

void ParticleSystem::EmitOne(const glm::mat4& placement, float scale) {
    const auto range = [&](const FloatRange& r) { return r.min + (r.max - r.min) * Random01(); };
    const float tau = 2.0f * std::numbers::pi_v<float>;
    Vector3 offset(0.0f), direction(0.0f, 1.0f, 0.0f);
    if (Shape == ParticleShape::Cone) {
        // The square root spreads starts evenly over the disc: a draw of 0.25 gives 0.5, the
        // circle holding a quarter of the area. The same value sets the tilt, so at ShapeAngle 25
        // a particle starting halfway out leans 12.5 degrees and one at the centre flies straight
        // up.
        const float radial = std::sqrt(Random01());
        const float around = tau * Random01();
        const float tilt = glm::radians(std::clamp(ShapeAngle, 0.0f, 90.0f)) * radial;
        offset = Vector3(std::cos(around), 0.0f, std::sin(around)) * (ShapeRadius * radial);
        direction = {std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)};
    } else {
        // A uniform direction: a uniform height and a uniform turn about the vertical.
        const float y = Shape == ParticleShape::Hemisphere ? Random01() : 2.0f * Random01() - 1.0f;
        const float around = tau * Random01();
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        direction = {r * std::cos(around), y, r * std::sin(around)};
        // The cube root fills the volume evenly: a draw of 0.125 gives half the radius, and that
        // inner ball holds an eighth of the volume.
        offset = direction * (ShapeRadius * std::cbrt(Random01()));
    }
    Particle p;
    p.position = Vector3(placement * glm::vec4(offset * glm::abs(GetTransform().LocalScale()), 1.0f));
    // The 3 x 3 part drops the translation, so the object's position doesn't leak into the
    // velocity.
    p.velocity = glm::mat3(placement) * direction * (range(StartSpeed) * scale);
    p.lifetime = std::max(range(StartLifetime), 1e-3f);
    p.startSize = range(StartSize) * scale;
    p.startColor = StartColor.Evaluate(Duration > 0.0f ? time_ / Duration : 0.0f, Random01());
    particles_.push_back(p);
}

void ParticleSystem::Move(Particle& p, float dt, const std::vector<Plane>& planes) {
    const Vector3 before = p.position;
    // Velocity changes before position, so the new speed already counts in this step: from rest
    // with GravityModifier 1 and dt 0.1, the speed becomes -0.981 and the particle drops 0.0981.
    p.velocity.y -= kGravity * GravityModifier * dt;
    p.position += p.velocity * dt;
    for (const auto& [origin, normal] : planes) {
        const float now = glm::dot(p.position - origin, normal);
        // Only particles that come from the front of the plane bounce; those born behind it
        // pass.
        if (now >= 0.0f || glm::dot(before - origin, normal) < 0.0f) continue;
        // now is negative here, so this lifts the particle back onto the plane along its normal.
        p.position -= normal * now;
        const Vector3 into = normal * glm::dot(p.velocity, normal);
        // Splits the velocity into parts along and into the plane. On a floor facing +y, (4, -10,
        // 0) with Dampen 0.25 and Bounce 0.5 becomes (3, 5, 0).
        p.velocity = (p.velocity - into) * (1.0f - Dampen) - into * Bounce;
        // The loss is booked as extra age, which is why Simulate tests the age again after Move; a
        // LifetimeLoss of 1 ends the particle at its first bounce.
        p.age += p.lifetime * LifetimeLoss;
    }
    if (Trails.Enabled) {
        // Eight points span seven gaps: with Trails.Lifetime 0.3 and a 5 second life, a point is
        // recorded about every 0.21 seconds.
        const float spacing = Trails.Lifetime * p.lifetime / (kTrailPoints - 1);
        // Adding kTrailPoints before the modulo keeps the index from going negative: head 0 gives
        // slot 7.
        const int newest = (p.trailHead + kTrailPoints - 1) % kTrailPoints;
        // With no points recorded, trailAge holds no value yet, so the count has to be tested
        // first.
        if (p.trailCount == 0 || p.age - p.trailAge[newest] >= spacing) {
            p.trail[p.trailHead] = p.position;
            p.trailAge[p.trailHead] = p.age;
            // The head wraps around, so once all slots are filled each new point overwrites the
            // oldest.
            p.trailHead = (p.trailHead + 1) % kTrailPoints;
            p.trailCount = std::min(p.trailCount + 1, kTrailPoints);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    // Unseen, particles would only be moved about: nothing reads them.
    if (Engine::SkipsVisuals()) return;
    if (dt < 0.0f) dt = 0.0f;
    // The planes stand still while the particles move: each is looked at once a frame.
    planes_.clear();
    if (!particles_.empty()) {
        for (const Ref<Transform>& ref : CollisionPlanes) {
            if (const Transform* plane = ref.Get()) planes_.push_back({plane->Position(), plane->Up()});
        }
    }
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age < p.lifetime) Move(p, dt, planes_);
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
        } else {
            ++i;
        }
    }
    if (!emitting_) return;
    const float before = time_;
    time_ += dt;
    if (burstFired_.size() != Bursts.size()) burstFired_.resize(Bursts.size(), false);
    for (std::size_t b = 0; b < Bursts.size(); ++b) {
        if (!burstFired_[b] && time_ >= Bursts[b].time && Bursts[b].time <= Duration) {
            burstFired_[b] = true;
            Emit(Bursts[b].count);
        }
    }
    // A system that does not loop emits at its rate only until the end of its duration.
    const float emittingFor = Looping ? dt : std::max(0.0f, std::min(time_, Duration) - before);
    rateCarry_ += std::max(RateOverTime, 0.0f) * emittingFor;
    const int steady = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(steady);
    Emit(steady);
    if (time_ >= Duration) {
        if (Looping && Duration > 0.0f) {
            time_ = std::fmod(time_, Duration);
            burstFired_.assign(Bursts.size(), false);
        } else {
            emitting_ = false;
        }
    }
}

// --- content

const FieldOps& FieldTraits<FloatRange>::Ops() {
    static const FieldOps ops{
        [](const nlohmann::json& v, void* f, FieldReadContext& c) {
            auto& r = *static_cast<FloatRange*>(f);
            if (v.is_number()) {
                // A single number sets min and max alike, so the random pick always returns it.
                r = FloatRange(v.get<float>());
            } else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
                r = FloatRange(v[0].get<float>(), v[1].get<float>());
            } else {
                fields::Fail(c, "expected a number or [min, max]");
            }
        },
        [](void* d, const void* s, const CloneMap&) { *static_cast<FloatRange*>(d) = *static_cast<const FloatRange*>(s); }};
    return ops;
}

const FieldOps& FieldTraits<ParticleBurst>::Ops() {
    static const FieldOps ops{
        [](const nlohmann::json& v, void* f, FieldReadContext& c) {
            auto& b = *static_cast<ParticleBurst*>(f);
            // The time may be any number, but the count must be written as an integer: [0.5, 20]
            // is accepted and [0.5, 20.0] is not.
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number_integer())
                fields::Fail(c, "a burst is [time, count]");
            b = {v[0].get<float>(), v[1].get<int>()};
        },
        [](void* d, const void* s, const CloneMap&) {
            *static_cast<ParticleBurst*>(d) = *static_cast<const ParticleBurst*>(s);
        }};
    return ops;
}

const FieldOps& FieldTraits<ParticleShape>::Ops() {
    static const FieldOps ops{
        [](const nlohmann::json& v, void* f, FieldReadContext& c) {
            const std::string name = fields::ReadString(v, c);
            auto& shape = *static_cast<ParticleShape*>(f);
            // Names are compared exactly, including case, so "sphere" doesn't match.
            if (name == "Sphere") {
                shape = ParticleShape::Sphere;
            } else if (name == "Hemisphere") {
                shape = ParticleShape::Hemisphere;
            } else if (name == "Cone") {
                shape = ParticleShape::Cone;
            } else {
                fields::Fail(c, "a shape is \"Sphere\", \"Hemisphere\" or \"Cone\"");
            }
        },
        [](void* d, const void* s, const CloneMap&) {
            *static_cast<ParticleShape*>(d) = *static_cast<const ParticleShape*>(s);
        }};
    return ops;
}

}  // namespace engine
