#include "model/FoodUtils.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "model/SceneContract.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace {

// How an item's scale changes when it enters a basket: unchanged, times 1.5, or zero for rows that
// are no basket item.
enum class BasketScale { Kept, TimesOneAndAHalf, Zero };

// Rows are filled by position, so a field that is added or moved here must be added or moved in
// every row too.
struct FoodRow {
    const char* name;
    const char* folder;
    engine::Color32 color;
    engine::Vector3 scale;
    float height;
    BasketScale basketScale;
    // The plant a vegetable grows on; NONE for everything else. It is named by type because
    // vegetables and plants are numbered in different orders.
    FoodType plant;
};

using enum BasketScale;
constexpr engine::Vector3 kZero{0.0f};

// Indexed by the FoodType number.
const std::array<FoodRow, 14> kRows{{
    {"", "", {185, 185, 185, 255}, kZero, 0.0f, Zero, FoodType::NONE},
    {"Apple", "Fruits", {220, 40, 75, 255}, {1.5f, 1.5f, 1.5f}, 0.5f, Kept, FoodType::NONE},
    {"Orange", "Fruits", {255, 120, 45, 255}, {2.0f, 2.0f, 2.0f}, 0.5f, Kept, FoodType::NONE},
    {"Pear", "Fruits", {255, 240, 75, 255}, {1.5f, 1.5f, 1.0f}, 0.5f, Kept, FoodType::NONE},
    {"Cherry", "Fruits", {255, 104, 104, 255}, {2.0f, 2.0f, 2.0f}, 0.3f, Kept, FoodType::NONE},
    {"Tomato", "Fields", {220, 40, 75, 255}, {3.0f, 3.0f, 3.0f}, 0.5f, TimesOneAndAHalf, FoodType::TOMATO_PLANT},
    {"Pumpkin", "Fields", {255, 120, 45, 255}, {2.0f, 1.5f, 2.0f}, 0.5f, TimesOneAndAHalf, FoodType::PUMPKIN_PLANT},
    {"Eggplant", "Fields", {118, 27, 109, 255}, {2.0f, 2.0f, 2.0f}, 0.5f, TimesOneAndAHalf, FoodType::EGGPLANT_PLANT},
    {"TomatoPlant", "", {0, 0, 0, 0}, {8.0f, 8.0f, 8.0f}, 0.0f, Zero, FoodType::NONE},
    {"EggplantPlant", "", {0, 0, 0, 0}, {8.0f, 8.0f, 8.0f}, 0.0f, Zero, FoodType::NONE},
    {"PumpkinPlant", "", {0, 0, 0, 0}, {8.0f, 8.0f, 8.0f}, 0.0f, Zero, FoodType::NONE},
    {"Milk", "Animals", {118, 27, 109, 255}, {1.5f, 1.5f, 1.5f}, 0.5f, TimesOneAndAHalf, FoodType::NONE},
    {"Egg", "Animals", {92, 109, 183, 255}, {5.0f, 5.0f, 5.0f}, 0.5f, TimesOneAndAHalf, FoodType::NONE},
    {"Meat", "Animals", {255, 104, 104, 255}, {1.5f, 1.5f, 1.5f}, 0.5f, TimesOneAndAHalf, FoodType::NONE},
}};

// Differs from the NONE row in its colour: NONE is an opaque grey, this one is fully transparent.
const FoodRow kOther{"", "", {0, 0, 0, 0}, kZero, 0.0f, Zero, FoodType::NONE};

// The row's place in kRows; kRows.size() for every kind outside it.
std::size_t RowIndex(FoodType type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(kRows.size())) return kRows.size();
    return static_cast<std::size_t>(index);
}

const FoodRow& Row(FoodType type) {
    const std::size_t index = RowIndex(type);
    return index < kRows.size() ? kRows[index] : kOther;
}

// The foods a name can identify: quota foods only, never the plants.
constexpr std::array kNamedFoods{FoodType::APPLE,    FoodType::ORANGE, FoodType::PEAR, FoodType::CHERRY,
                                 FoodType::TOMATO,   FoodType::PUMPKIN, FoodType::EGGPLANT,
                                 FoodType::MILK,     FoodType::EGG,    FoodType::MEAT};

}  // namespace

std::string FoodUtils::GetNameByFoodType(FoodType type) { return Row(type).name; }

FoodType FoodUtils::GetFoodTypeByName(const std::string& name) {
    // Only the listed foods are compared, so "Tomato" gives TOMATO while "TomatoPlant" gives NONE.
    for (FoodType type : kNamedFoods) {
        if (name == Row(type).name) return type;
    }
    return FoodType::NONE;
}

FoodType FoodUtils::GetPlantTypeByFoodType(FoodType type) { return Row(type).plant; }

engine::Color32 FoodUtils::GetColorByFoodType(FoodType type) { return Row(type).color; }

const engine::Gradient& FoodUtils::GetGradientByFoodType(FoodType type) {
    // By row of the catalogue, the last for every kind outside it.
    static const std::vector<engine::Gradient> gradients = [] {
        std::vector<engine::Gradient> made;
        for (std::size_t i = 0; i <= kRows.size(); ++i) {
            engine::Color c = engine::ToColor((i < kRows.size() ? kRows[i] : kOther).color);
            c.a = 1.0f;
            made.emplace_back(std::vector<engine::GradientColorKey>{{c, 0.0f}, {c, 1.0f}},
                              std::vector<engine::GradientAlphaKey>{{255.0f, 0.0f}, {255.0f, 1.0f}});
        }
        return made;
    }();
    return gradients[RowIndex(type)];
}

float FoodUtils::GetFoodHeight(FoodType type) { return Row(type).height; }

engine::Vector3 FoodUtils::GetScaleByType(FoodType type) { return Row(type).scale; }

engine::Vector3 FoodUtils::GetScaleInBasket(FoodType type, const engine::Vector3& currentScale) {
    switch (Row(type).basketScale) {
        case Kept: return currentScale;
        // Works from the scale passed in, so a second call multiplies again: a tomato at 3 becomes
        // 4.5, then 6.75.
        case TimesOneAndAHalf: return currentScale * 1.5f;
        case Zero: break;
    }
    return kZero;
}

std::string FoodUtils::GetPrefabFolderByType(FoodType type) { return Row(type).folder; }

std::string FoodUtils::GetSpritePath(FoodType type) {
    std::string name = Row(type).name;
    // The parameter is an unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return ResourcePaths::IconPrefix + name;
}

std::shared_ptr<engine::Sprite> FoodUtils::GetSpriteByFoodType(FoodType type) {
    // The paths are made once: the ranking board asks for its icons at every step change.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> made;
        for (std::size_t i = 0; i <= kRows.size(); ++i) made.push_back(GetSpritePath(static_cast<FoodType>(i)));
        return made;
    }();
    return engine::Sprite::LoadResource(paths[RowIndex(type)]);
}

std::shared_ptr<engine::Material> FoodUtils::GetLightBeam(FoodType type) {
    return engine::Material::LoadResource(GetLightBeamPath(type));
}

// The name is a plain character pointer, so it is made a string before it is joined.
std::string FoodUtils::GetLightBeamPath(FoodType type) { return ResourcePaths::LightBeamPrefix + std::string(Row(type).name); }

FoodType FoodUtils::GetTypeByTree(const engine::GameObject& tree) {
    const std::string& name = tree.Name();
    for (FoodType type : {FoodType::APPLE, FoodType::ORANGE, FoodType::CHERRY, FoodType::PEAR}) {
        // A prefix is enough, so an object called "Apple (3)" counts as an apple tree. No name in
        // the list begins with another, so the order of the tests does not matter.
        if (name.starts_with(Row(type).name)) return type;
    }
    return FoodType::NONE;
}

// Callers may alter the list they get, as LevelManager does when it removes the kinds it has
// drawn.
std::optional<std::vector<FoodType>> FoodUtils::GetFoodTypeByStep(LevelStep step) {
    switch (step) {
        case LevelStep::STEP_1: return std::vector{FoodType::APPLE, FoodType::ORANGE, FoodType::CHERRY, FoodType::PEAR};
        case LevelStep::STEP_2: return std::vector{FoodType::EGGPLANT, FoodType::TOMATO, FoodType::PUMPKIN};
        case LevelStep::STEP_3: return std::vector{FoodType::MILK, FoodType::MEAT, FoodType::EGG};
        case LevelStep::STEP_4: break;
    }
    return std::nullopt;
}

FoodType FoodUtils::GetRandomFoodType(LevelStep levelStep) {
    if (levelStep == LevelStep::STEP_1) {
        constexpr std::array fruits{FoodType::APPLE, FoodType::CHERRY, FoodType::ORANGE, FoodType::PEAR};
        // The bound 4 must match the length of the array above, as 3 must for the vegetables.
        return fruits[static_cast<std::size_t>(engine::Random::Range(0, 4))];
    }
    if (levelStep == LevelStep::STEP_2) {
        constexpr std::array vegetables{FoodType::TOMATO, FoodType::EGGPLANT, FoodType::PUMPKIN};
        return vegetables[static_cast<std::size_t>(engine::Random::Range(0, 3))];
    }
    // STEP_3 ends here too, although GetFoodTypeByStep has a list for it.
    return FoodType::NONE;
}
