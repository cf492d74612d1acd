#pragma once
// One entry of the ranking board: a contestant's nickname and, for each of the three quotas of
// its current step, the food's icon on a container in the food's colour, the count still to
// deliver and a success mark once the quota is complete. Entry i belongs to the contestant whose
// IndexPlayer is i; the contestant pushes its changes in.

#include <array>

#include "model/DataFood.h"
#include "model/LevelStep.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"


class RankingController : public engine::Component {
    ENGINE_COMPONENT(RankingController)
public:
    // --- set in the scene
    engine::Ref<engine::ui::Text> Pseudo;
    engine::Ref<engine::ui::Image> ImageFood1;
    engine::Ref<engine::ui::Image> ContainerFood1;
    engine::Ref<engine::GameObject> SuccessFood1;
    engine::Ref<engine::ui::Text> CountFood1;
    engine::Ref<engine::ui::Image> ImageFood2;
    engine::Ref<engine::ui::Image> ContainerFood2;
    engine::Ref<engine::GameObject> SuccessFood2;
    engine::Ref<engine::ui::Text> CountFood2;
    engine::Ref<engine::ui::Image> ImageFood3;
    engine::Ref<engine::ui::Image> ContainerFood3;
    engine::Ref<engine::GameObject> SuccessFood3;
    engine::Ref<engine::ui::Text> CountFood3;
    // What makes the board read as a ranking: the step the contestant is in ("1" to "3"; the flag
    // once the third step's quotas are done) and a thin bar of how much of the step it delivered,
    // ProgressFill's width being that fraction of ProgressWidth. Optional.
    engine::Ref<engine::ui::Text> StepText;
    engine::Ref<engine::GameObject> StepFlag;
    engine::Ref<engine::ui::RectTransform> ProgressFill;
    float ProgressWidth = 0.0f;

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;

    // Loads the step's quotas of the current level and redraws; nothing for STEP_4.
    void RefreshDisplayByStep(LevelStep step);
    // Redraws the three slots from the quotas loaded last.
    void RefreshDisplay();
    // Redraws the one slot whose quota is of food's kind, from food; none matching, nothing.
    void SetRankingData(const DataFood& food);
    void SetFoodContainer(const DataFood& dataFood, engine::ui::Image* imageFood, engine::ui::Image* containerFood,
                          engine::GameObject* success, engine::ui::Text* count);
    void SetPseudo(const std::string& pseudo);

    // --- what a contestant needs to find and fill its entry
    // The entry "RankingPlayer{indexPlayer}" directly under the board's root, or null.
    static RankingController* FindEntry(const engine::GameObject* rankingRoot, int indexPlayer);
    // The preference key of the contestant's nickname, and the text shown when none is stored.
    static const char* PseudoKey(int indexPlayer);
    static const char* DefaultPseudo(int indexPlayer);

    // The child "RankingPlayer{indexPlayer}" of this object, and child number indexFood of that
    // child's "ContentFood"; null when absent. Nothing in the game calls them.
    engine::GameObject* GetRankingByPlayer(int indexPlayer) const;
    engine::GameObject* GetRankingFoodByIndex(int indexPlayer, int indexFood) const;

    // The quotas of the step shown, as the level holds them; they pick a delivery's slot.
    const DataFood& Food1() const { return Food1_; }
    const DataFood& Food2() const { return Food2_; }
    const DataFood& Food3() const { return Food3_; }

    // Of the step's items (the level's quotas), the share the contestant's own quotas say it
    // delivered: 0 at the start of a step, 1 with the three complete.
    static float Delivered(const std::array<DataFood, 3>& level, const std::array<DataFood, 3>& own);
    float Progress() const { return Delivered({Food1_, Food2_, Food3_}, own_); }
    LevelStep Step() const { return step_; }

private:
    // The step and the bar from step_ and own_.
    void RefreshProgress();

    LevelStep step_ = LevelStep::STEP_1;
    std::array<DataFood, 3> own_{};
    DataFood Food1_;
    DataFood Food2_;
    DataFood Food3_;
};
