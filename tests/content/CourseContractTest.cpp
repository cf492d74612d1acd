// The contract between the food sources of the first two steps and their content: the fruit
// tree, the plants, the mowing effect and the course pieces Step1 and Step2.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/RegisterAll.h"
#include "model/FoodUtils.h"
#include "model/LevelManager.h"
#include "model/SceneContract.h"
#include "platform/animation/Animator.h"
#include "platform/core/Resources.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "world/FieldController.h"
#include "world/TreeController.h"

namespace {

using engine::GameObject;

// Checks the sources of the first two steps, both as separate templates and as placed in the
// course. Trees share one helper, which runs on the fruit tree template and on the trees of Step1.
// The layout tests then compare positions with the spawn points from LevelManager, so moving a
// spawn point can make unchanged content fail. One test works with geometry alone: it measures how
// far the trunks stand from the straight lines that contestants walk.
class CourseContract : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterAllComponents();
        engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
    }
};

// Holds the rules for one tree. A fatal assertion ends this function but not the calling loop, so
// the remaining trees are still examined.
void ExpectTree(const GameObject& tree) {
    EXPECT_EQ(tree.Tag(), "Tree") << "contacts find trees by the tag of their collider";
    const auto* collider = tree.GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->IsTrigger) << "contestants bump into it";
    EXPECT_NE(tree.GetComponent<TreeController>(), nullptr);
    const auto* animator = tree.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Controller, nullptr);
    const int shake = animator->Controller->FindParameter("Shake");
    // The index must be known to be valid before it is cast to an unsigned type, where a negative
    // result would become a huge number.
    ASSERT_GE(shake, 0);
    EXPECT_EQ(animator->Controller->parameters[static_cast<std::size_t>(shake)].type, engine::ParameterType::Trigger);
    EXPECT_NE(tree.GetComponentInChildren<engine::ParticleSystem>(true), nullptr) << "the leaves burst";
    int spots = 0;
    for (const engine::Transform* child : tree.GetTransform().Children()) {
        const GameObject& c = child->GetGameObject();
        SCOPED_TRACE(c.Name());
        // Anything else would be taken for a fruit.
        EXPECT_TRUE(c.CompareTag("Food") || c.CompareTag("DontAdd"));
        // The comparison adds 1 for a Food child and 0 otherwise, so spots ends as the number of
        // places where fruit can hang. A tree with two Food children and one DontAdd child gives
        // 2.
        spots += c.CompareTag("Food");
    }
    EXPECT_GT(spots, 0);
}

TEST_F(CourseContract, FruitTreeTemplate) {
    const GameObject* tree = engine::Resources::LoadTemplate("Prefabs/Trees/FruitTree");
    ASSERT_NE(tree, nullptr);
    ExpectTree(*tree);
}

// Follows the lookups of a mown field: from vegetable to plant template, then to the spawn point
// and the vegetables on it, and last to the leaves effect and the ground plane.
TEST_F(CourseContract, PlantsMowingEffectAndPlane) {
    for (const FoodType type : {FoodType::TOMATO, FoodType::PUMPKIN, FoodType::EGGPLANT}) {
        const std::string name = FoodUtils::GetNameByFoodType(type);
        SCOPED_TRACE(name);
        // Set-up asks by the vegetable's name, regrowth by the plant kind's: both name one file.
        EXPECT_EQ(FoodUtils::GetNameByFoodType(FoodUtils::GetPlantTypeByFoodType(type)), name + "Plant");
        const GameObject* plant = engine::Resources::LoadTemplate("Prefabs/Fields/" + name + "Plant");
        ASSERT_NE(plant, nullptr);
        const engine::Transform* spawn = plant->GetTransform().Find("SpawnEffect");
        ASSERT_NE(spawn, nullptr);
        // Being a direct child matters together with the tag below, since the loop over the
        // plant's children meets the spawn point as well.
        EXPECT_EQ(spawn->Parent(), &plant->GetTransform());
        EXPECT_EQ(spawn->GetGameObject().Tag(), "DontAdd") << "the spawn point must not grow as a vegetable";
        int vegetables = 0;
        for (const engine::Transform* child : plant->GetTransform().Children()) {
            // Whatever is not tagged DontAdd counts as a vegetable. A helper object added to the
            // plant without that tag would therefore be counted too.
            vegetables += !child->GetGameObject().CompareTag("DontAdd");
        }
        EXPECT_GT(vegetables, 0) << "without a vegetable to grow the field would stay mown";
    }
    const GameObject* effect = engine::Resources::LoadTemplate("Prefabs/Fields/LeavesPlantEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect->GetComponent<engine::ParticleSystem>(), nullptr);
    EXPECT_NE(engine::Resources::LoadTemplate("Prefabs/Fields/Plane"), nullptr);
}

TEST_F(CourseContract, Step1HoldsTreesAlongTheFirstStretch) {
    const GameObject* step = engine::Resources::LoadTemplate("Prefabs/Course/Step1");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Name(), "Step1");
    int trees = 0;
    for (const engine::Transform* child : step->GetTransform().Children()) {
        const GameObject& c = child->GetGameObject();
        // Step1 also holds drop areas, so children with other names are passed over and do not
        // fail.
        if (!c.Name().ends_with("Tree")) continue;
        SCOPED_TRACE(c.Name());
        ++trees;
        ExpectTree(c);
        const engine::Vector3 at = child->Position();
        // The tree must lie strictly between the first and second spawn points along z; one
        // standing level with a spawn point fails.
        EXPECT_GT(at.z, LevelManager::GetSpawnPosition(LevelStep::STEP_1).z);
        EXPECT_LT(at.z, LevelManager::GetSpawnPosition(LevelStep::STEP_2).z);
        // Measured on either side of the centre line: a tree at x = -4 passes, one at x = 2 would
        // stand on the track.
        EXPECT_GT(std::abs(at.x), 3.0f) << "clear of the track";
    }
    EXPECT_GE(trees, 4) << "every fruit on at least one tree";
}

// Contestants walk straight from a drop area to a tree and back: no other trunk may stand on
// that line, or they would have to find their way round it.
TEST_F(CourseContract, NoTrunkStandsBetweenADropAreaAndATree) {
    const GameObject* step = engine::Resources::LoadTemplate("Prefabs/Course/Step1");
    const GameObject* contestant = engine::Resources::LoadTemplate(ResourcePaths::BotPlayerMale);
    ASSERT_NE(step, nullptr);
    ASSERT_NE(contestant, nullptr);
    const auto* mover = contestant->GetComponent<engine::CharacterController>();
    ASSERT_NE(mover, nullptr);
    std::vector<engine::Vector2> trees;
    std::vector<engine::Vector2> dropAreas;
    float trunk = 0.0f;
    for (const engine::Transform* child : step->GetTransform().Children()) {
        // Works on the ground plane, so the second component of these vectors holds z, and height
        // plays no part.
        const engine::Vector2 at(child->Position().x, child->Position().z);
        if (child->GetGameObject().Name().ends_with("Tree")) {
            trees.push_back(at);
            const auto* capsule = child->GetGameObject().GetComponent<engine::CapsuleCollider>();
            ASSERT_NE(capsule, nullptr);
            trunk = capsule->Radius;
        } else if (child->GetGameObject().Name().starts_with(ObjectNames::DropAreaPrefix)) {
            dropAreas.push_back(at);
        }
    }
    // With no drop areas found the loops below would run zero times and pass, so the count is
    // fixed first.
    ASSERT_EQ(dropAreas.size(), 3u);
    // The least distance between a trunk's centre and the walking line: both radii plus a margin
    // of 0.25. With radii of 0.5 and 0.4 it would be 1.15.
    const float room = trunk + mover->Radius + 0.25f;
    for (const engine::Vector2& area : dropAreas) {
        for (const engine::Vector2& tree : trees) {
            const engine::Vector2 line = tree - area;
            for (const engine::Vector2& other : trees) {
                // The target tree lies on its own line at distance zero and would fail at once, so
                // it is left out by position.
                if (other == tree) continue;
                // Finds the nearest point of the walked stretch by projection. With the area at
                // (0, 0), the tree at (10, 0) and another trunk at (4, 3), t is 40 / 100 = 0.4,
                // the nearest point is (4, 0) and the distance is 3. The clamp keeps the point
                // between the two ends, so a trunk at (-5, 0) gives t = 0 and is measured from the
                // area itself.
                const float t = std::clamp(glm::dot(other - area, line) / glm::dot(line, line), 0.0f, 1.0f);
                EXPECT_GT(glm::distance(area + t * line, other), room)
                    << "the trunk at (" << other.x << ", " << other.y << ") stands between the drop area at ("
                    << area.x << ", " << area.y << ") and the tree at (" << tree.x << ", " << tree.y << ")";
            }
        }
    }
}

TEST_F(CourseContract, Step2HoldsFieldGroupsAlongTheSecondStretch) {
    const GameObject* step = engine::Resources::LoadTemplate("Prefabs/Course/Step2");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Name(), "Step2");
    int groups = 0;
    for (const engine::Transform* child : step->GetTransform().Children()) {
        const GameObject& group = child->GetGameObject();
        if (!group.Name().ends_with("Field")) continue;
        ++groups;
        ASSERT_GT(group.GetTransform().ChildCount(), 0);
        for (const engine::Transform* f : group.GetTransform().Children()) {
            const GameObject& field = f->GetGameObject();
            SCOPED_TRACE(field.Name());
            EXPECT_NE(field.GetComponent<FieldController>(), nullptr);
            EXPECT_EQ(field.Tag(), "Field");
            const auto* volume = field.GetComponent<engine::Collider>();
            ASSERT_NE(volume, nullptr);
            EXPECT_TRUE(volume->IsTrigger);
            EXPECT_EQ(field.GetTransform().ChildCount(), 1) << "the plant is the field's only child";
            const engine::Vector3 at = f->Position();
            EXPECT_GT(at.z, LevelManager::GetSpawnPosition(LevelStep::STEP_2).z);
            EXPECT_LT(at.z, LevelManager::GetSpawnPosition(LevelStep::STEP_3).z);
            // Contestants appear at the start of the step and walk on; none walks along the
            // track, so a field may stand on it, but not where they appear.
            const engine::Vector3 start = LevelManager::GetSpawnPosition(LevelStep::STEP_2);
            EXPECT_GT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(start.x, start.z)), 10.0f)
                << "clear of where contestants appear";
        }
    }
    EXPECT_GE(groups, 3) << "every vegetable in at least one group";
}

}  // namespace
