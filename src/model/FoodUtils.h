#pragma once
// The food catalogue: everything that depends on a FoodType. Pure lookups on fixed tables;
// values outside 0 to 13 read the "other" row (empty name, transparent black, zero sizes).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/FoodType.h"
#include "model/LevelStep.h"
#include "platform/core/Color.h"
#include "platform/core/MathUtil.h"

namespace engine {
class GameObject;
class Material;
class Sprite;
}  // namespace engine

class FoodUtils {
public:
    FoodUtils() = delete;

    // The display name, also the stem of object names and resource paths.
    static std::string GetNameByFoodType(FoodType type);
    // Exact, case-sensitive match on the ten foods; NONE for anything else, plants included.
    static FoodType GetFoodTypeByName(const std::string& name);
    static FoodType GetPlantTypeByFoodType(FoodType type);
    static engine::Color32 GetColorByFoodType(FoodType type);
    // Two colour keys of the food's colour and two alpha keys of 255 (not 1), at times 0 and 1.
    // Made once per kind: a pickup copies it into storage the receiver already has.
    static const engine::Gradient& GetGradientByFoodType(FoodType type);
    // Vertical step one item adds to a basket's stack.
    static float GetFoodHeight(FoodType type);
    // Local scale of a food model placed in the world.
    static engine::Vector3 GetScaleByType(FoodType type);
    // The scale an item gets when it goes into a basket, from its current scale.
    static engine::Vector3 GetScaleInBasket(FoodType type, const engine::Vector3& currentScale);
    // Sub-folder of the food's model resources: "Prefabs/" + folder + "/" + name.
    static std::string GetPrefabFolderByType(FoodType type);
    // The icon loaded from "Images/icon-" + lower-case name; null if there is none.
    static std::shared_ptr<engine::Sprite> GetSpriteByFoodType(FoodType type);
    static std::string GetSpritePath(FoodType type);
    // The drop area's beam loaded from "Materials/LightBeam/LightBeam" + name.
    static std::shared_ptr<engine::Material> GetLightBeam(FoodType type);
    static std::string GetLightBeamPath(FoodType type);
    // From the tree's object name prefix: Apple, Orange, Cherry, Pear, else NONE.
    static FoodType GetTypeByTree(const engine::GameObject& tree);
    // A new list for every call; none for STEP_4 and values outside the steps.
    static std::optional<std::vector<FoodType>> GetFoodTypeByStep(LevelStep step);
    // A random fruit (STEP_1) or vegetable (STEP_2); NONE for other steps.
    static FoodType GetRandomFoodType(LevelStep levelStep);
};
