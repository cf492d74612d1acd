#pragma once
// Shows the hints of HintRules under the human's farmer at the moment they matter, in the
// player's first races: how to shake a tree, mow a field and get an animal's product, one food
// per basket, and what a drop area of another food did with the items it did not count. A hint never takes the pointer and goes
// away by itself. Every hint shown is also kept for the race trace.

#include <optional>
#include <string>
#include <vector>

#include "contestants/HintRules.h"
#include "model/FoodType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class AnimalController;
class FieldController;
class PlayerController;
class TreeController;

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
    // How long the human has stayed in one situation (by a tree, a field, an animal).
    struct Linger {
        double since = -1.0;
        // True once in it for seconds on end; out of it, the count starts again.
        bool For(bool in, double now, double seconds);
    };
    // The nearest within reach of the human: a tree not yet shaken, a field that can be mown,
    // an animal whose product is ready; null when none. Only with an empty basket, in the step
    // of that source.
    const TreeController* TreeNearby(const PlayerController& human);
    const FieldController* FieldNearby(const PlayerController& human);
    const AnimalController* AnimalNearby(const PlayerController& human);
    // The sources stay for the whole race: found once (inactive ones too), not searched for
    // every frame.
    template <class T>
    const std::vector<engine::Ref<T>>& Sources(std::vector<engine::Ref<T>>& found, bool& searched);

    std::optional<HintRules::Book> book_;
    engine::Ref<PlayerController> human_;
    int refusedSeen_ = 0;
    int wrongSeen_ = 0;
    int wrongPending_ = 0;
    FoodType wrongFood_ = FoodType::NONE;
    double lastWrong_ = 0.0;
    Linger byTree_, byField_, byAnimal_;
    std::vector<engine::Ref<TreeController>> trees_;
    std::vector<engine::Ref<FieldController>> fields_;
    std::vector<engine::Ref<AnimalController>> animals_;
    bool treesFound_ = false, fieldsFound_ = false, animalsFound_ = false;
    double hideAt_ = -1.0;
    std::optional<HintKind> showing_;
};
