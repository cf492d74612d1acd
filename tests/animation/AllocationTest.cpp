// The animators of a whole farm run every frame on a phone: after their first frames they must
// not allocate. This program counts every allocation made while the counter is switched on.

#include <cstdlib>
#include <new>

#include "FarmerScene.h"
#include "support/ReplacedNew.h"
#include "platform/animation/AnimationSystem.h"

namespace {
bool gCounting = false;
long gAllocations = 0;
}  // namespace

void CountAllocation() {
    if (gCounting) ++gAllocations;
}

using namespace engine;

namespace animation_test {
namespace {

using Allocation = FarmerScene;

TEST_F(Allocation, FramesAfterTheFirstAllocateNothing) {
    GameObject* model = Resources::LoadTemplate("Animations/Model");
    ASSERT_NE(model, nullptr);
    std::vector<Animator*> animators;
    for (int i = 0; i < 8; ++i) animators.push_back(scene().Instantiate(*model).GetComponent<Animator>());
    AnimationSystem* system = engine.GetSystem<AnimationSystem>();
    ASSERT_NE(system, nullptr);

    // Walks, runs, shakes, falls in the middle of a fade, with the second layer half on: every
    // path of the evaluation, and clip-end events.
    const auto playRound = [&] {
        for (int frame = 0; frame < 64; ++frame) {
            for (std::size_t i = 0; i < animators.size(); ++i) {
                Animator& a = *animators[i];
                const int f = (frame + static_cast<int>(i)) % 16;
                a.SetFloat("Velocity", f < 6 ? 2.0f : 0.0f);
                a.SetInteger("animation", f % 3);
                a.SetLayerWeight(1, static_cast<float>(f % 3) * 0.5f);
                if (f == 7) a.SetTrigger("Shake");
                if (f == 12) a.SetTrigger("Win");
                if (f == 14) a.SetTrigger("Fall");
            }
            system->AfterLateUpdate(kFrame);
        }
    };
    playRound();
    gCounting = true;
    playRound();
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
}

}  // namespace
}  // namespace animation_test
