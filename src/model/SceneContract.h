#pragma once
// The names that code and authored content share: tags, object and child names, resource
// paths, animation parameters and the names timed routines are started under. All are
// case-sensitive and compared exactly.

#include <string>
#include <string_view>

#include "services/sound/SoundService.h"

namespace Tags {
inline constexpr const char* Player = "Player";        // the human contestant's root
inline constexpr const char* BotPlayer = "BotPlayer";  // each bot contestant's root
inline constexpr const char* Tree = "Tree";            // a tree's solid collider
inline constexpr const char* Food = "Food";            // every food item and fruit placeholder
inline constexpr const char* Animal = "Animal";        // an animal's solid collider
inline constexpr const char* DropArea = "DropArea";    // a drop area's trigger volume
inline constexpr const char* Field = "Field";          // a field's trigger volume
inline constexpr const char* DontAdd = "DontAdd";      // tree children that are not fruit; plant parts that do not regrow
}  // namespace Tags

namespace ObjectNames {
inline constexpr const char* CountdownText = "Text";
inline constexpr const char* RankingPlayerFormat = "RankingPlayer{0}";  // {0} = IndexPlayer, 0 to 3
inline constexpr const char* ContentFood = "ContentFood";
inline constexpr const char* DropArea = "DropArea";
inline constexpr const char* Player = "Player";
inline constexpr const char* BotPlayerFormat = "BotPlayer{0}";  // {0} = 1 to 3
inline constexpr const char* Character = "character";
inline constexpr const char* Basket = "Basket";
inline constexpr const char* IndicatorBasket = "IndicatorBasket";
inline constexpr const char* PseudoPlayer = "PseudoPlayer";
inline constexpr const char* CircleIndicator = "CircleIndicator";
inline constexpr const char* MaleBody = "Body01";
inline constexpr const char* MaleHead = "Head01";
inline constexpr const char* FemaleBody = "Body02";
inline constexpr const char* FemaleHead = "Head02";
inline constexpr const char* SpawnEffect = "SpawnEffect";
inline constexpr const char* Spawn = "Spawn";
inline constexpr const char* SpawnFoods = "SpawnFoods";
inline constexpr const char* IndicatorContainer = "IndicatorContainer";
inline constexpr const char* IndicatorContent = "IndicatorContent";
inline constexpr const char* FoodImage = "FoodImage";
inline constexpr const char* Indicator = "Indicator";
inline constexpr const char* Detection = "Detection";
// The object a played sound lives on; the sound service, which knows nothing of the game,
// owns the name.
inline constexpr const char* Sound = Tamwick::Sound::SoundService::SoundObjectName;
inline constexpr const char* StepFormat = "Step{0}";  // {0} = step value plus 1
// Suffixes that trees, field groups and animals end their names with.
inline constexpr const char* TreeSuffix = "Tree";
inline constexpr const char* FieldSuffix = "Field";
inline constexpr const char* AnimalSuffix = "Animal";
inline constexpr const char* DropAreaPrefix = "DropArea";
// The path from an animal's indicator to the sprite that shows its product.
inline const std::string IndicatorFoodImage = std::string(IndicatorContainer) + "/" + IndicatorContent + "/" + FoodImage;

// A name from one of the formats above, "{0}" replaced by n: Numbered(BotPlayerFormat, 2) is
// "BotPlayer2".
inline std::string Numbered(std::string_view format, int n) {
    std::string name(format);
    if (const std::size_t at = name.find("{0}"); at != std::string::npos) name.replace(at, 3, std::to_string(n));
    return name;
}
}  // namespace ObjectNames

namespace ResourcePaths {
inline constexpr const char* FruitsFolder = "Prefabs/Fruits/";
inline constexpr const char* FieldsFolder = "Prefabs/Fields/";
inline constexpr const char* AnimalsFolder = "Prefabs/Animals/";
inline constexpr const char* LeavesPlantEffect = "Prefabs/Fields/LeavesPlantEffect";
inline constexpr const char* LeavesPlane = "Prefabs/Fields/Plane";
inline constexpr const char* AnimalIndicator = "Prefabs/Animals/Indicator";
inline constexpr const char* PlayerMale = "Prefabs/Character/PlayerMale";
inline constexpr const char* PlayerFemale = "Prefabs/Character/PlayerFemale";
inline constexpr const char* BotPlayerMale = "Prefabs/Character/BotPlayerMale";
inline constexpr const char* BotPlayerFemale = "Prefabs/Character/BotPlayerFemale";
inline constexpr const char* Smoke = "Prefabs/Character/Smoke";
// Dust and stars where a knocked-over contestant goes down; the effect removes itself.
inline constexpr const char* KnockOver = "Prefabs/Character/KnockOver";
inline constexpr const char* Disapear = "Prefabs/Disapear";
inline constexpr const char* TrailFood = "Prefabs/TrailFood";
inline constexpr const char* IconPrefix = "Images/icon-";
inline constexpr const char* SoundOnIcon = "Images/icon-sound-on";
inline constexpr const char* SoundOffIcon = "Images/icon-sound-off";
inline constexpr const char* VibrateOnIcon = "Images/icon-vibrate-on";
inline constexpr const char* VibrateOffIcon = "Images/icon-vibrate-off";
inline constexpr const char* LightBeamPrefix = "Materials/LightBeam/LightBeam";
inline constexpr const char* CharacterColorFolder = "Materials/CharacterColor/";
inline constexpr const char* CharacterColors[] = {"Red", "Yellow", "Green", "Orange", "Grey", "Blue", "Pink", "Purple"};
// The clothing colours a bot of each gender is drawn from, all of them CharacterColors.
inline constexpr const char* MaleCharacterColors[] = {"Red", "Yellow", "Green", "Orange", "Grey"};
inline constexpr const char* FemaleCharacterColors[] = {"Blue", "Yellow", "Green", "Pink", "Purple"};
inline constexpr const char* SoundsFolder = "Sounds/";
}  // namespace ResourcePaths

namespace AnimationNames {
inline constexpr const char* Velocity = "Velocity";  // float, contestant
inline constexpr const char* Shake = "Shake";        // trigger, contestant and tree
inline constexpr const char* Fall = "Fall";
inline constexpr const char* Disapear = "Disapear";
inline constexpr const char* Apear = "Apear";
inline constexpr const char* Win = "Win";
inline constexpr const char* Lose = "Lose";
inline constexpr int HarvestLayer = 1;  // the layer whose weight the field handling switches
inline constexpr const char* Animation = "animation";  // int: animals 1 walk; sheep 1 walk, 2 run
inline constexpr const char* OnCompleteShakeAnimation = "OnCompleteShakeAnimation";
inline constexpr const char* OnCompleteFallAnimation = "OnCompleteFallAnimation";
inline constexpr const char* OnCompleteDisapearAnimation = "OnCompleteDisapearAnimation";
inline constexpr const char* OnCompleteApearAnimation = "OnCompleteApearAnimation";
}  // namespace AnimationNames

namespace RoutineNames {
inline constexpr const char* DisplaySmoke = "DisplaySmoke";
inline constexpr const char* WinDelay = "WinDelay";
inline constexpr const char* PlayerMove = "PlayerMove";
inline constexpr const char* DropFruits = "DropFruits";
inline constexpr const char* RespawnFruits = "RespawnFruits";
inline constexpr const char* RespawnField = "RespawnField";
inline constexpr const char* RespawnFoods = "RespawnFoods";
}  // namespace RoutineNames
