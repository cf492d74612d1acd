// A race's frames run thousands of times a minute on a phone: once a race is under way, a frame
// in which no object or component is created or removed takes nothing from the heap, whether it
// is drawn or not, and whether or not a brain makes a new plan or reacts to a contact in it.
// The physics lists take room for what the colliders can make in the frames that add one.
// Drawing still may allocate now and then: its lists grow to the most quads and glyphs the
// camera has yet seen, a handful of frames in a few hundred.
// This program counts every allocation made while the counter is on, and keeps where the
// first few came from.
#include <gtest/gtest.h>

#include <execinfo.h>

#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

#include "app/RaceDirector.h"
#include "bots/AutoPilot.h"
#include "bots/IAController.h"
#include "model/DataState.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/RenderFrame.h"
#include "support/FreshGame.h"
#include "support/ReplacedNew.h"

namespace {
bool gCounting = false;
long gAllocations = 0;
// Where the first allocations came from, as return addresses: read only once counting is off.
constexpr int kKept = 8;
constexpr int kDepth = 12;
void* gWhere[kKept][kDepth];
int gWhereDepth[kKept];
}  // namespace

void CountAllocation() {
    if (gCounting) {
        gCounting = false;  // backtrace may allocate on its first call
        if (gAllocations < kKept) gWhereDepth[gAllocations] = backtrace(gWhere[gAllocations], kDepth);
        ++gAllocations;
        gCounting = true;
    }
}

namespace {

std::string WhereTheFirstCameFrom() {
    std::ostringstream out;
    for (int i = 0; i < std::min<long>(gAllocations, kKept); ++i) {
        out << "allocation " << i + 1 << ":\n";
        char** names = backtrace_symbols(gWhere[i], gWhereDepth[i]);
        for (int d = 1; names && d < gWhereDepth[i]; ++d) out << "  " << names[d] << "\n";
        std::free(names);
    }
    return out.str();
}

// Objects and components of the scene.
std::size_t Parts(const engine::Scene& scene) {
    std::size_t n = 0;
    for (const auto& o : scene.AllObjects()) n += 1 + o->Components().size();
    return n;
}

// Where every brain is heading.
std::vector<engine::Vector3> Destinations(const engine::Scene& scene) {
    std::vector<engine::Vector3> out;
    scene.ForEachObjectOfType<IAController>([&](const IAController& brain) { out.push_back(brain.MoveDestination); });
    return out;
}

class FrameAllocation : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        test_support::StartFresh(GameState::MAIN_MENU);
        engine::Screen::SetSize(1080, 1920);
        engine::Random::Seed(5);
        gAllocations = 0;
    }
};

// Param: whether the frames are drawn (the draw lists and the screen overlay built each frame,
// as a window does, without a graphics API) or unseen, as in a headless race.
TEST_P(FrameAllocation, AFrameOfARaceThatCreatesAndRemovesNothingAllocatesNothing) {
    const bool drawn = GetParam();
    engine::Engine engine;
    engine.SetVisualsSkipped(!drawn);
    auto& director = engine.AddSystem<RaceDirector>(RaceDirector::Options{.races = 1, .autoplay = true});
    director.OnPlayerSpawned = [](engine::GameObject& player) { AutoPilot::Attach(player); };
    ASSERT_TRUE(engine.LoadSceneNow("Farm"));
    engine::RenderFrame frame;
    engine::DrawList2D overlay;
    long afterStep = 0;  // the count once the frame's step is done, before it is drawn
    const auto step = [&] {
        engine.Step(engine::Engine::kDefaultFrameTime);
        afterStep = gAllocations;
        if (!drawn) return;
        if (engine::Camera* camera = engine::Camera::Main()) frame.Build(engine.GetScene(), *camera, {1080.0f, 1920.0f});
        engine::Overlay::Paint(overlay);
    };
    // Into the race, and far enough that every buffer has met its usual size.
    const double limit = engine::Time::ElapsedPrecise() + 300.0;
    while (DataState::GameState != GameState::IN_GAME && engine::Time::ElapsedPrecise() < limit) step();
    ASSERT_EQ(DataState::GameState, GameState::IN_GAME);
    for (int i = 0; i < 30 * 60; ++i) step();
    ASSERT_EQ(DataState::GameState, GameState::IN_GAME) << "the race should still be on";

    int quiet = 0;
    int stepping = 0;  // quiet frames whose step took anything
    int drawing = 0;   // quiet frames whose drawing took anything
    int planning = 0;    // quiet frames in which a brain chose a new destination
    long allocations = 0;
    for (int i = 0; i < 600; ++i) {
        const std::uint64_t created = engine.GetScene().CreatedCount();
        const std::size_t parts = Parts(engine.GetScene());
        const auto plans = Destinations(engine.GetScene());
        const long before = gAllocations;
        gCounting = true;
        step();
        gCounting = false;
        if (engine.GetScene().CreatedCount() != created || Parts(engine.GetScene()) != parts) {
            gAllocations = before;  // a frame that spawns or removes may allocate
            continue;
        }
        ++quiet;
        planning += Destinations(engine.GetScene()) != plans;
        stepping += afterStep != before;
        drawing += gAllocations != afterStep;
        allocations = gAllocations;
    }
    EXPECT_GE(quiet, 300) << "most frames of a race create and remove nothing";
    EXPECT_GE(planning, 5) << "the counted frames should include brains planning anew";
    const std::string where = WhereTheFirstCameFrom();
    EXPECT_EQ(stepping, 0) << allocations << " allocations; " << stepping << " of " << quiet << " frames that created and removed nothing allocated in their step\n" << where;
    EXPECT_LE(drawing * 20, quiet) << allocations << " allocations; " << drawing << " of " << quiet << " frames that created and removed nothing allocated in their drawing\n" << where;
}

std::string Named(const ::testing::TestParamInfo<bool>& drawn) { return drawn.param ? "Drawn" : "Unseen"; }
INSTANTIATE_TEST_SUITE_P(UnseenAndDrawn, FrameAllocation, ::testing::Bool(), Named);

}  // namespace
