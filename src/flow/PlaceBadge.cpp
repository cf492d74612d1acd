#include "flow/PlaceBadge.h"

#include <algorithm>

#include "contestants/PlayerController.h"
#include "flow/FinishingPlace.h"
#include "model/DataState.h"
#include "model/SceneContract.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/GlyphAtlas.h"

namespace {

float WidthOf(const engine::TextLabel& label) {
    const engine::GlyphAtlas::Block block = engine::GlyphAtlas::Default().Layout(label.Text, label.Size, 0.5f, nullptr);
    return (block.max.x - block.min.x) * std::abs(label.GetTransform().LossyScale().x);
}

}  // namespace

const std::vector<PlayerController*>& PlaceBadge::Contestants() {
    const bool gone = std::any_of(found_.begin(), found_.end(), [](const auto& c) { return !c; });
    if (searched_ && !gone && foundIn_ == DataState::GameState) return contestants_;
    searched_ = true;
    foundIn_ = DataState::GameState;
    found_.clear();
    contestants_.clear();
    engine::ForEachObjectOfType<PlayerController>([&](PlayerController& c) {
        found_.emplace_back(&c);
        contestants_.push_back(&c);
    });
    return contestants_;
}

void PlaceBadge::Update() {
    // Nobody sees a headless race's badge, and no rule reads it.
    if (engine::Engine::SkipsVisuals()) return;
    const int place = FinishingPlace::PlaceOfHuman(Contestants());
    if (place != place_) text_ = FinishingPlace::PlaceBadgeText(place);
    place_ = place;
    if (Label && Label->GetText() != text_) Label->SetText(text_);
}

void PlaceBadge::LateUpdate() {
    if (engine::Engine::SkipsVisuals() || !WorldLabel) return;
    const std::vector<PlayerController*>& contestants = Contestants();
    const auto human = std::find_if(contestants.begin(), contestants.end(), [](const PlayerController* c) { return !c->IsBot; });
    const bool shown = human != contestants.end() && DataState::IsPlaying() && (*human)->State != PlayerState::DISAPEAR;
    engine::GameObject& badge = WorldLabel->GetGameObject();
    if (shown) PlaceWorldLabel(**human);
    if (badge.ActiveSelf() != shown) badge.SetActive(shown);
}

void PlaceBadge::PlaceWorldLabel(const PlayerController& human) {
    engine::GameObject* character = human.Character();
    engine::Transform* nameAt = character ? character->GetTransform().Find(ObjectNames::PseudoPlayer) : nullptr;
    const auto* name = nameAt ? nameAt->GetGameObject().GetComponent<engine::TextLabel>() : nullptr;
    if (!name) return;
    engine::Transform& badge = WorldLabel->GetTransform();
    // Under the same parent, the badge moves with the nickname wherever the labels over the
    // scene are spread apart on the screen.
    if (badge.Parent() != nameAt->Parent()) badge.SetParent(nameAt->Parent());
    if (WorldLabel->Text != text_ || nameText_ != name->Text) {
        WorldLabel->Text = text_;
        nameText_ = name->Text;
        nameWidth_ = WidthOf(*name);
        badgeWidth_ = WidthOf(*WorldLabel);
    }
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vector3 right = camera ? camera->GetTransform().Right() : engine::Vector3(1, 0, 0);
    badge.SetPosition(nameAt->Position() + right * ((nameWidth_ + badgeWidth_) * 0.5f + kWorldGap));
}
