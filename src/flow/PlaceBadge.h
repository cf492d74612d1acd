#pragma once
// The human's place during the race ("2ND"): on a small badge by its row of the board and, in
// the world, beside the nickname floating over its farmer. The same order as the end screens
// (FinishingPlace).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Text.h"
#include "model/GameState.h"

class PlayerController;

class PlaceBadge : public engine::Component {
    ENGINE_COMPONENT(PlaceBadge)
public:
    engine::Ref<engine::ui::Text> Label;         // set in the scene
    engine::Ref<engine::TextLabel> WorldLabel;  // optional: joins the human's floating labels

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Label", Label);
        v.Field("WorldLabel", WorldLabel);
    }
    void Update() override;
    void LateUpdate() override;

    // Between the nickname's edge and the badge's, in world units.
    static constexpr float kWorldGap = 0.25f;

private:
    // The contestants, found again only when one of them is gone or the game's state moved on
    // (a new line-up comes in before each race starts); a query of the scene each frame would
    // scan every object whenever anything spawned.
    const std::vector<PlayerController*>& Contestants();
    void PlaceWorldLabel(const PlayerController& human);

    std::vector<engine::Ref<PlayerController>> found_;
    std::vector<PlayerController*> contestants_;
    GameState foundIn_ = GameState::MAIN_MENU;
    int place_ = -1;
    std::string text_;
    bool searched_ = false;
    // What the world badge was last laid out for, so that the text widths are measured only on
    // a change.
    std::string nameText_;
    float nameWidth_ = 0.0f;
    float badgeWidth_ = 0.0f;
};
