/*
 * Pins down the conventions of the math helpers and the ranges of the random numbers with small
 * cases that can be worked out by hand. Vector results are compared per component within a
 * tolerance. The random generator is shared static state, so each random test seeds it first and
 * gets the same draws on every run.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerRoundTripsAndMatchesAxisTurns) {
    ExpectNear(math::Euler(0, 90, 0) * math::kForward, {1, 0, 0});
    ExpectNear(math::Euler(90, 0, 0) * math::kForward, {0, -1, 0});
    ExpectNear(math::Euler(0, 0, 90) * math::kRight, {0, 1, 0});
    // Angles come back within 0 to 360, so 350 must not return as -10. The x angles stay away from
    // a quarter turn, where the y and z turns merge and cannot be told apart; the tolerance is
    // wider for the way there and back.
    for (const Vector3 e : {Vector3(10, 20, 30), Vector3(350, 45, 0), Vector3(80, 200, 100)}) {
        ExpectNear(math::EulerAngles(math::Euler(e)), e, 1e-2f);
    }
}

TEST(Math, LookRotationTurnsForwardOntoTheDirection) {
    // The last direction points straight up, where a cross product with a y up axis would vanish.
    for (const Vector3 d : {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(1, 2, 3), Vector3(0, 1, 0)}) {
        ExpectNear(math::LookRotation(d) * math::kForward, glm::normalize(d));
    }
    // A zero vector has no direction, so the result leaves forward as it is.
    ExpectNear(math::LookRotation({0, 0, 0}) * math::kForward, math::kForward);
}

TEST(Math, InterpolationAndClamping) {
    ExpectNear(math::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    // The target is only 1 away, so a step of 3 stops there and does not overshoot.
    ExpectNear(math::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    EXPECT_FLOAT_EQ(math::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(math::SmoothStep(0, 10, 2.0f), 10.0f);
    // t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625.
    EXPECT_FLOAT_EQ(math::SmoothStep(0, 10, 0.25f), 10 * 0.15625f);
    ExpectNear(math::ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0});
    ExpectNear(math::ClampMagnitude({0.3f, 0, 0}, 1), {0.3f, 0, 0});
    // Direction and length are blended separately: 45 degrees between the two, and 1.5 as the
    // middle of 1 and 2.
    ExpectNear(math::Slerp(Vector3(1, 0, 0), Vector3(0, 0, 2), 0.5f),
               Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 1.5f);
    ExpectNear(math::Slerp(math::kIdentity, math::Euler(0, 90, 0), 0.5f) * math::kForward,
               {std::sqrt(0.5f), 0, std::sqrt(0.5f)});
}

TEST(Math, ApproximateEqualityUsesTheSquaredDistance) {
    // The squared distances are about 2.5e-11 here and 1e-8 below, so the limit lies between them.
    EXPECT_TRUE(math::ApproximatelyEqual({1, 2, 3}, {1, 2, 3 + 5e-6f}));
    EXPECT_FALSE(math::ApproximatelyEqual({1, 2, 3}, {1, 2, 3 + 1e-4f}));
}

TEST(RandomRanges, IntegersExcludeTheUpperBoundRealsIncludeBoth) {
    Random::Seed(1234);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
    // Each starts at the opposite end, so the draws have to pull both across the range.
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float v = Random::Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1.0f - 1e-3f);
}

TEST(RandomRanges, TheSameSeedGivesTheSameSequence) {
    Random::Seed(99);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    Random::Seed(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), a[static_cast<std::size_t>(i)]);
}

}  // namespace
