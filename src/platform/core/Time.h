#pragma once
// Simulated time of the running engine, read by game code.

#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds since the engine started, at the start of this frame (or this fixed step).
    static float Elapsed() { return static_cast<float>(elapsed_); }
    static double ElapsedPrecise() { return elapsed_; }
    // Length of this frame; inside FixedUpdate and the physics events, the fixed step.
    static float DeltaTime() { return deltaTime_; }
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    static std::uint64_t FrameCount() { return frameCount_; }

    static constexpr float kFixedDeltaTime = 0.02f;

private:
    friend class Engine;
    static inline double elapsed_ = 0.0;
    static inline float deltaTime_ = 0.0f;
    static inline std::uint64_t frameCount_ = 0;
};

}  // namespace engine
