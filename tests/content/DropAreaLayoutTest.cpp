// A contestant carrying a food walks straight from where it picked it up to that food's drop
// area; passing within reach of another area of the step on the way hands its basket in there
// for nothing. Since the level deals the foods to the areas at random, no walk from any source
// of a step to any of its areas may come within reach of another of its areas. Nor may it come
// within sight of a sheep's pasture: a contestant knocked over there picks its scattered basket
// up round the sheep and is knocked over again and again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/RegisterAll.h"
#include "model/SceneContract.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "world/AnimalPen.h"
#include "world/SheepController.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// Items lie round their source: fruit rolls off under its tree, a mown vegetable is thrown from
// its field, a product pops out of its animal. Walks start anywhere within this of the source.
constexpr float kItemSpread = 3.0f;
// A contestant does not walk a perfect line: it swerves round others and bumps off them.
constexpr float kSwerve = 0.5f;

struct Area {
    Vector2 centre;
    Vector2 half;  // of the trigger's footprint
};

float DistanceToBox(Vector2 p, const Area& a) {
    const Vector2 outside = glm::max(glm::abs(p - a.centre) - a.half, Vector2(0.0f));
    return glm::length(outside);
}

// Distance from the segment to the box: sampled every 2 cm, far finer than any margin here.
float DistanceToBox(Vector2 from, Vector2 to, const Area& a) {
    const int samples = std::max(1, static_cast<int>(glm::distance(from, to) / 0.02f));
    float nearest = DistanceToBox(from, a);
    for (int i = 1; i <= samples; ++i) {
        nearest = std::min(nearest, DistanceToBox(glm::mix(from, to, static_cast<float>(i) / samples), a));
    }
    return nearest;
}

Vector2 Flat(const engine::Vector3& p) { return {p.x, p.z}; }

std::vector<Area> DropAreasOf(const GameObject& step) {
    std::vector<Area> areas;
    for (const engine::Transform* child : step.GetTransform().Children()) {
        if (!child->GetGameObject().Name().starts_with(ObjectNames::DropAreaPrefix)) continue;
        const engine::Transform* trigger = child->Find(ObjectNames::DropArea);
        const auto* box = trigger ? trigger->GetGameObject().GetComponent<engine::BoxCollider>() : nullptr;
        if (!box) continue;
        const engine::Vector3 size = box->Size.Get() * trigger->LossyScale();
        areas.push_back({Flat(trigger->TransformPoint(box->Center.Get())), 0.5f * Vector2(size.x, size.z)});
    }
    return areas;
}

// The points walks start from: every source with the ring its items lie in.
void AddWithSpread(std::vector<Vector2>& starts, Vector2 source) {
    starts.push_back(source);
    for (int i = 0; i < 12; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / 12.0f;
        starts.push_back(source + kItemSpread * Vector2(std::cos(angle), std::sin(angle)));
    }
}

std::vector<Vector2> SourcesOf(const GameObject& step) {
    std::vector<Vector2> starts;
    for (const engine::Transform* child : step.GetTransform().Children()) {
        const std::string& name = child->GetGameObject().Name();
        if (name.ends_with("Tree")) AddWithSpread(starts, Flat(child->Position()));
        if (name.ends_with("Field")) {
            for (const engine::Transform* field : child->Children()) AddWithSpread(starts, Flat(field->Position()));
        }
    }
    // Animals wander anywhere in their pen: a grid over it, its edges included.
    if (const auto* pen = step.GetComponent<AnimalPen>()) {
        const engine::Transform& t = step.GetTransform();
        for (int i = 0; i <= 10; ++i) {
            for (int j = 0; j <= 10; ++j) {
                const engine::Vector3 local = pen->Center + pen->Size * engine::Vector3(i / 10.0f - 0.5f, 0.0f, j / 10.0f - 0.5f);
                AddWithSpread(starts, Flat(t.TransformPoint(local)));
            }
        }
    }
    return starts;
}

// Where a sheep can reach a contestant from: its pasture (centred at `centre` in the world)
// grown by its detection radius.
Area PastureReach(Vector2 centre, const AnimalPen& pen, float detection) {
    return {centre, 0.5f * Vector2(pen.Size.x, pen.Size.z) + detection};
}

std::vector<Area> PasturesOfTheFlock() {
    std::vector<Area> pastures;
    const GameObject* flock = engine::Resources::LoadTemplate("Prefabs/Course/Sheep");
    if (!flock) return pastures;
    for (const engine::Transform* pasture : flock->GetTransform().Children()) {
        const auto* pen = pasture->GetGameObject().GetComponent<AnimalPen>();
        const auto* sheep = pasture->GetGameObject().GetComponentInChildren<SheepController>();
        if (pen && sheep) pastures.push_back(PastureReach(Flat(pasture->TransformPoint(pen->Center)), *pen, sheep->RadiusDetection));
    }
    return pastures;
}

class DropAreaLayout : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        RegisterAllComponents();
        engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
    }
};

TEST_P(DropAreaLayout, NoWalkFromASourceToAnAreaPassesAnotherArea) {
    const GameObject* step = engine::Resources::LoadTemplate(std::string("Prefabs/Course/") + GetParam());
    const GameObject* contestant = engine::Resources::LoadTemplate(ResourcePaths::BotPlayerMale);
    ASSERT_NE(step, nullptr);
    ASSERT_NE(contestant, nullptr);
    const auto* body = contestant->GetComponent<engine::CharacterController>();
    ASSERT_NE(body, nullptr);
    const float reach = body->Radius + kSwerve;
    const std::vector<Area> areas = DropAreasOf(*step);
    const std::vector<Vector2> starts = SourcesOf(*step);
    ASSERT_EQ(areas.size(), 3u);
    ASSERT_GT(starts.size(), 13u * 3u) << "the step has its sources";
    // Left to right in slot order, as the level deals the quotas.
    EXPECT_LT(areas[0].centre.x, areas[1].centre.x);
    EXPECT_LT(areas[1].centre.x, areas[2].centre.x);
    for (const Vector2& start : starts) {
        for (const Area& to : areas) {
            for (const Area& other : areas) {
                if (&other == &to) continue;
                const float d = DistanceToBox(start, to.centre, other);
                EXPECT_GT(d, reach) << "the walk from (" << start.x << ", " << start.y << ") to the area at ("
                                    << to.centre.x << ", " << to.centre.y << ") passes " << d
                                    << " from the area at (" << other.centre.x << ", " << other.centre.y << ")";
                if (d <= reach) return;  // one example says it
            }
        }
    }
}

TEST_P(DropAreaLayout, NoWalkFromASourceToAnAreaPassesWithinSightOfASheep) {
    const GameObject* step = engine::Resources::LoadTemplate(std::string("Prefabs/Course/") + GetParam());
    const GameObject* contestant = engine::Resources::LoadTemplate(ResourcePaths::BotPlayerMale);
    ASSERT_NE(step, nullptr);
    ASSERT_NE(contestant, nullptr);
    const float reach = contestant->GetComponent<engine::CharacterController>()->Radius + kSwerve;
    const std::vector<Area> pastures = PasturesOfTheFlock();
    ASSERT_FALSE(pastures.empty());
    for (const Vector2& start : SourcesOf(*step)) {
        for (const Area& to : DropAreasOf(*step)) {
            for (const Area& pasture : pastures) {
                const float d = DistanceToBox(start, to.centre, pasture);
                EXPECT_GT(d, reach) << "the walk from (" << start.x << ", " << start.y << ") to the area at ("
                                    << to.centre.x << ", " << to.centre.y << ") passes " << d
                                    << " from the sight of the sheep grazing round (" << pasture.centre.x << ", "
                                    << pasture.centre.y << ")";
                if (d <= reach) return;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, DropAreaLayout, ::testing::Values("Step1", "Step2", "Step3"));

// The rule itself, on the row the course used to have: areas at x -6, 0 and 6 and a tree beside
// the row, whose walk to the far area crosses the middle one.
TEST(DropAreaLayoutRule, CatchesAWalkThroughTheMiddleArea) {
    const Area middle{{0.0f, 50.0f}, {2.0f, 2.0f}};
    EXPECT_EQ(DistanceToBox({-10.0f, 45.0f}, {6.0f, 50.0f}, middle), 0.0f);
    EXPECT_NEAR(DistanceToBox({-10.0f, 20.0f}, {-6.0f, 50.0f}, middle), 4.0f, 0.01f) << "beside, not through";
}

// A sheep sees past its pasture: one grazing two units beside a walk still charges.
TEST(DropAreaLayoutRule, APastureBesideAWalkIsWithinSightOfIt) {
    AnimalPen pen;
    pen.Size = {8.0f, 0.0f, 3.0f};
    const Area sight = PastureReach({6.0f, 105.0f}, pen, 2.5f);
    EXPECT_EQ(DistanceToBox({0.0f, 92.0f}, {0.0f, 114.0f}, sight), 0.0f);
    EXPECT_NEAR(DistanceToBox({-2.0f, 92.0f}, {-2.0f, 114.0f}, sight), 1.5f, 0.01f);
}

}  // namespace
