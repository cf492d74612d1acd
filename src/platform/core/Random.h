#pragma once
// The one random generator the whole game shares.
//
// Integer ranges exclude their upper bound; real ranges include both ends. Seeded from the
// system at start-up unless a seed is given (the command line's --seed).

#include <cstdint>

#include "platform/core/MathUtil.h"

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static void SeedFromSystem();
    // Integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Real in [min, max].
    static float Range(float min, float max);
    // Real in [0, 1].
    static float Value();
    // Point inside (or on) the unit sphere.
    static Vector3 InsideUnitSphere();
    // Point inside the unit circle.
    static Vector2 InsideUnitCircle();

private:
    static std::uint64_t Next();
};

}  // namespace engine
