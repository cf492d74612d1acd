#pragma once
// Shows the hints of HintRules under the human's farmer at the moment they matter, in the
// player's first races: how to shake a tree, one food per basket, and what a drop area of
// another food did with the items it did not count. A hint never takes the pointer and goes
// away by itself. Every hint shown is also kept for the race trace.

#include <optional>
#include <string>
#include <vector>

#include "contestants/HintRules.h"
#include "model/FoodType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class PlayerController;

class HintController : public engine::Component {
    ENGINE_COMPONENT(HintController)
public:
    // --- set in the scene: the panel shown with the hint, and its text
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::ui::Text> Label;

    struct Shown {
        HintKind kind;
        std::string text;
    };
    // The hints shown since the last call, oldest first (the race trace takes them each frame).
    static std::vector<Shown> TakeShown();

    void VisitFields(engine::FieldVisitor& v) override;
    void Update() override;

    // The showings of this race; none before the race began.
    const std::optional<HintRules::Book>& Book() const { return book_; }

private:
    void Show(HintKind kind, const std::string& text, double now);
    void Hide();
    PlayerController* Human();
    // True when the human has stood by a tree not yet shaken for long enough.
    bool LingersByTree(const PlayerController& human, double now);

    std::optional<HintRules::Book> book_;
    engine::Ref<PlayerController> human_;
    int refusedSeen_ = 0;
    int wrongSeen_ = 0;
    int wrongPending_ = 0;
    FoodType wrongFood_ = FoodType::NONE;
    double lastWrong_ = 0.0;
    double nearTreeSince_ = -1.0;
    double hideAt_ = -1.0;
};
