#pragma once
// Points the human's way in the world while it races (GuidanceRules decides what): the drop
// area that takes the basket glows, with an arrow floating over it and one on the ground by the
// farmer pointing there; a drop area of another food the farmer heads into with items still
// needed pulses a red warning; and trees and field groups whose food the human still needs in
// its step carry that food's icon, the same as the board's. None of it collides with anything.

#include <vector>

#include "contestants/GuidanceRules.h"
#include "model/LevelStep.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {
class SpriteRenderer;
}
class DropAreaController;
class PlayerController;

class GuidanceController : public engine::Component {
    ENGINE_COMPONENT(GuidanceController)
public:
    // --- set in the scene; all start hidden
    engine::Ref<engine::GameObject> TargetMarker;  // floats over the drop area to go to
    engine::Ref<engine::GameObject> TargetGlow;    // a ring on that drop area's ground
    engine::Ref<engine::GameObject> GroundArrow;   // lies by the farmer, pointing there
    engine::Ref<engine::GameObject> Warning;       // a red ring and text on a wrong drop area
    engine::Ref<engine::GameObject> BasketIcon;    // the carried food's icon by the "n / 10" label

    // The ground arrow shows only while the target is farther than this.
    static constexpr float kArrowMinDistance = 4.0f;
    static constexpr float kArrowReach = 1.8f;  // from the farmer's feet
    // Source icons show for sources at most this far behind the farmer.
    static constexpr float kIconsBehind = 2.0f;
    static constexpr float kBasketIconOffset = 1.15f;

    void VisitFields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

    // What was advised in the last frame (for tests): drop areas of the human's step, or null.
    const DropAreaController* Glowing() const { return glowing_.Get(); }
    const DropAreaController* Warned() const { return warned_.Get(); }

private:
    PlayerController* Human();
    void FindAreas(LevelStep step);
    void PlaceIcons();
    void ShowIcons(const PlayerController& human);
    void ShowBasketIcon(const PlayerController& human);
    void HideAll();

    struct SourceIcon {
        engine::Ref<engine::GameObject> icon;
        FoodType food = FoodType::NONE;
        LevelStep step = LevelStep::STEP_1;
    };

    engine::Ref<PlayerController> human_;
    std::vector<engine::Ref<DropAreaController>> areas_;
    std::vector<GuidanceRules::Area> areaPlaces_;
    LevelStep areasStep_ = LevelStep::STEP_4;
    bool areasFound_ = false;
    std::vector<SourceIcon> icons_;
    bool iconsPlaced_ = false;
    engine::Vector3 lastPosition_{0.0f};
    engine::Vector3 heading_{0.0f};
    engine::Ref<DropAreaController> glowing_;
    engine::Ref<DropAreaController> warned_;
    FoodType shownBasketFood_ = FoodType::NONE;
};
