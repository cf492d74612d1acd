// The contract between code and content: every resource the code loads by path exists and
// carries the names, tags, children and components the code relies on.

#include <gtest/gtest.h>

#include "app/RegisterAll.h"
#include "model/FoodController.h"
#include "model/FoodUtils.h"
#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace {

// Checks the food items, their icons and their light beams for one shared list of foods. Paths are
// built through the same FoodUtils functions that the game code offers, so a change in naming
// there is tested against the content here. A last test covers the opposite case, in which a
// lookup has to return null. Component registration and the content root are set once for the
// suite.
class Contract : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterAllComponents();
        engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
    }
};

// Four fruits, three vegetables and three animal products. Both loops below run over this list, so
// a new quota food has to be added here to be covered.
constexpr FoodType kQuotaFoods[] = {FoodType::APPLE,  FoodType::ORANGE,  FoodType::PEAR,     FoodType::CHERRY,
                                    FoodType::TOMATO, FoodType::PUMPKIN, FoodType::EGGPLANT, FoodType::MILK,
                                    FoodType::EGG,    FoodType::MEAT};

TEST_F(Contract, FoodTemplatesAreFoodItems) {
    for (const FoodType type : kQuotaFoods) {
        const std::string name = FoodUtils::GetNameByFoodType(type);
        const std::string path = "Prefabs/" + FoodUtils::GetPrefabFolderByType(type) + "/" + name;
        SCOPED_TRACE(path);
        engine::GameObject* item = engine::Resources::LoadTemplate(path);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Name(), name) << "pickups identify food by its exact name";
        // Closes the circle from type to name and back: two types sharing a name, or a name the
        // reverse lookup does not know, would fail here.
        EXPECT_EQ(FoodUtils::GetFoodTypeByName(item->Name()), type);
        EXPECT_EQ(item->Tag(), "Food");
        EXPECT_NE(item->GetComponent<FoodController>(), nullptr);
        const auto* sphere = item->GetComponent<engine::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        const auto* mesh = item->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        ASSERT_NE(mesh->SharedMesh, nullptr);
        // The counts must be equal, not merely sufficient: a mesh with two submeshes needs exactly
        // two materials.
        EXPECT_EQ(mesh->SharedMaterials().size(), static_cast<std::size_t>(mesh->SharedMesh->SubMeshCount()));
        const auto* body = item->GetComponent<engine::Rigidbody>();
        // The folder decides which of two starting states applies, because fruit is already a
        // physical object on its tree while the other foods become one later.
        if (FoodUtils::GetPrefabFolderByType(type) == "Fruits") {
            // Fruit hangs solid with a body and no gravity until its tree drops it.
            ASSERT_NE(body, nullptr);
            EXPECT_FALSE(body->UseGravity());
            EXPECT_FALSE(sphere->IsTrigger);
        } else {
            // Fields and animals add the body and make the sphere solid when they throw it out.
            EXPECT_EQ(body, nullptr);
        }
    }
}

TEST_F(Contract, IconsAndLightBeamsExistForEveryQuotaFood) {
    for (const FoodType type : kQuotaFoods) {
        SCOPED_TRACE(FoodUtils::GetNameByFoodType(type));
        const auto sprite = FoodUtils::GetSpriteByFoodType(type);
        ASSERT_NE(sprite, nullptr);
        const auto beam = FoodUtils::GetLightBeam(type);
        ASSERT_NE(beam, nullptr);
        // A beam with an opaque material would hide what stands behind it.
        EXPECT_TRUE(beam->Transparent);
    }
    // The settings icons do not belong to a food, so they are checked by literal path, in pairs
    // for the on and off states.
    for (const char* path : {"Images/icon-sound-on", "Images/icon-sound-off", "Images/icon-vibrate-on",
                             "Images/icon-vibrate-off"}) {
        EXPECT_NE(engine::Sprite::LoadResource(path), nullptr) << path;
    }
}

TEST_F(Contract, NothingLoadsFromAPathThatNamesNothing) {
    EXPECT_EQ(engine::Resources::LoadTemplate("Prefabs/Fruits/Banana"), nullptr);
    // The capture keeps anything written to the error stream by the failed lookup out of the test
    // output. It has to be ended by the matching call below, and the text itself is not examined.
    testing::internal::CaptureStderr();
    EXPECT_EQ(FoodUtils::GetSpriteByFoodType(FoodType::NONE), nullptr);
    testing::internal::GetCapturedStderr();
}

}  // namespace
