#include <gtest/gtest.h>

#include <string>

#include "contestants/RankingController.h"
#include "model/DataState.h"
#include "model/FoodUtils.h"
#include "model/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using engine::Engine;
using engine::GameObject;

// A board root with one entry laid out as the scene lays it out: the nickname, and under
// "ContentFood" three slots, each a tinted container with an icon, a count and a success mark.
struct BoardScene {
    // Members are initialised in the order of declaration: the scene comes from the engine and the
    // root from the scene, so the engine has to stay first.
    Engine engine;
    engine::Scene& scene = engine.GetScene();
    GameObject& root = scene.CreateObject("Ranking");
    RankingController* entry = nullptr;

    explicit BoardScene(int level = 1, int indexPlayer = 0) {
        DataState::CurrentLevel = level;
        scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        GameObject& e = scene.CreateObject("RankingPlayer" + std::to_string(indexPlayer), &root.GetTransform());
        GameObject& pseudo = scene.CreateObject("Pseudo", &e.GetTransform());
        GameObject& content = scene.CreateObject("ContentFood", &e.GetTransform());
        entry = &e.AddComponent<RankingController>();
        entry->Pseudo = &pseudo.AddComponent<engine::ui::Text>();
        for (int i = 1; i <= 3; ++i) {
            GameObject& slot = scene.CreateObject("Food" + std::to_string(i), &content.GetTransform());
            auto* container = &slot.AddComponent<engine::ui::Image>();
            auto* icon = &scene.CreateObject("ImageFood", &slot.GetTransform()).AddComponent<engine::ui::Image>();
            auto* count = &scene.CreateObject("CountFood", &slot.GetTransform()).AddComponent<engine::ui::Text>();
            GameObject* success = &scene.CreateObject("SuccessFood", &slot.GetTransform());
            if (i == 1) {
                entry->ContainerFood1 = container, entry->ImageFood1 = icon, entry->CountFood1 = count;
                entry->SuccessFood1 = success;
            } else if (i == 2) {
                entry->ContainerFood2 = container, entry->ImageFood2 = icon, entry->CountFood2 = count;
                entry->SuccessFood2 = success;
            } else {
                entry->ContainerFood3 = container, entry->ImageFood3 = icon, entry->CountFood3 = count;
                entry->SuccessFood3 = success;
            }
        }
        entry->StepText = &scene.CreateObject("StepText", &e.GetTransform()).AddComponent<engine::ui::Text>();
        entry->StepFlag = &scene.CreateObject("StepFlag", &e.GetTransform());
        entry->ProgressFill = &scene.CreateObject("Fill", &e.GetTransform()).AddComponent<engine::ui::RectTransform>();
        entry->ProgressWidth = 200.0f;
        engine.RunFrames(1);
    }

    // All three slots go into one string, so each comparison also covers the slots that must not
    // have changed.
    std::string Counts() const {
        return entry->CountFood1->GetText() + " " + entry->CountFood2->GetText() + " " + entry->CountFood3->GetText();
    }
    // The position in the string is the slot: "-v-" means that only the second success mark is
    // active.
    std::string Marks() const {
        auto mark = [](GameObject* o) { return o->ActiveSelf() ? "v" : "-"; };
        return std::string(mark(entry->SuccessFood1.Get())) + mark(entry->SuccessFood2.Get()) +
               mark(entry->SuccessFood3.Get());
    }
    // Returns a copy, so a test may change counts without touching the level's data. The pointer
    // is dereferenced unchecked: ask only for steps that have quotas.
    DataStep Step(LevelStep step) const {
        return *LevelManager::Instance->GetDataLevel(DataState::CurrentLevel).GetDataStep(step);
    }
};

TEST(RankingBoard, AnEntryStartsOnTheFirstStepsFullQuotasOfTheCurrentLevel) {
    // Two levels with different counts show that the entry follows CurrentLevel and not a fixed
    // set of quotas.
    for (const auto& [level, counts] : {std::pair{1, "7 8 6"}, std::pair{10, "25 26 24"}}) {
        BoardScene s(level);
        EXPECT_EQ(s.Counts(), counts) << "level " << level;
        EXPECT_EQ(s.Marks(), "---");
        const DataStep step = s.Step(LevelStep::STEP_1);
        const DataFood* foods[] = {&step.Food1, &step.Food2, &step.Food3};
        engine::ui::Image* icons[] = {s.entry->ImageFood1, s.entry->ImageFood2, s.entry->ImageFood3};
        engine::ui::Image* containers[] = {s.entry->ContainerFood1, s.entry->ContainerFood2, s.entry->ContainerFood3};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(icons[i]->Sprite, FoodUtils::GetSpriteByFoodType(foods[i]->Type));
            EXPECT_NE(icons[i]->Sprite, nullptr) << "every fruit has an icon";
            EXPECT_EQ(containers[i]->Color, engine::ToColor(FoodUtils::GetColorByFoodType(foods[i]->Type)));
        }
    }
}

TEST(RankingBoard, EachDeliveryRedrawsOnlyTheSlotOfItsFood) {
    BoardScene s;
    const DataStep step = s.Step(LevelStep::STEP_1);
    DataFood mine = step.Food2;  // the contestant's own copy of the second quota, 8 to deliver
    struct Row {
        int count;
        bool complete;
        const char* counts;
        const char* marks;
    };
    // The rows build on one another in a single entry: the middle slot goes from 8 to 7, 2 and 1
    // while its neighbours stay at 7 and 6. The mark comes from IsComplete, and the count shown
    // with it is 1, not 0.
    for (const Row row : {Row{7, false, "7 7 6", "---"}, Row{2, false, "7 2 6", "---"}, Row{1, true, "7 1 6", "-v-"}}) {
        mine.Count = row.count;
        mine.IsComplete = row.complete;
        s.entry->SetRankingData(mine);
        EXPECT_EQ(s.Counts(), row.counts);
        EXPECT_EQ(s.Marks(), row.marks);
    }
    // A food of another step matches no slot: nothing changes.
    DataFood stranger{FoodType::MILK, 3, true};
    // The quota is marked complete, so a wrong match would be visible twice, as a 3 among the
    // counts and as an extra mark.
    s.entry->SetRankingData(stranger);
    EXPECT_EQ(s.Counts(), "7 1 6");
    EXPECT_EQ(s.Marks(), "-v-");
}

TEST(RankingBoard, ANewStepShowsItsQuotasAndTheFinishKeepsTheLastOnes) {
    BoardScene s(3);
    DataFood done = s.Step(LevelStep::STEP_1).Food1;
    done.Count = 1;
    done.IsComplete = true;
    // Sets the first mark beforehand, so the "---" expected after the step change proves that
    // marks are cleared and not merely never set.
    s.entry->SetRankingData(done);

    s.entry->RefreshDisplayByStep(LevelStep::STEP_2);
    EXPECT_EQ(s.Counts(), "11 12 10");
    EXPECT_EQ(s.Marks(), "---") << "a new step starts without marks";
    EXPECT_EQ(s.entry->Food1().Type, s.Step(LevelStep::STEP_2).Food1.Type);

    DataFood last = s.Step(LevelStep::STEP_2).Food3;
    last.Count = 1;
    last.IsComplete = true;
    s.entry->SetRankingData(last);
    // The finish has no quotas of its own, so this refresh must leave both the count of 1 and the
    // third mark from the delivery above in place.
    s.entry->RefreshDisplayByStep(LevelStep::STEP_4);
    EXPECT_EQ(s.Counts(), "11 12 1");
    EXPECT_EQ(s.Marks(), "--v");
}

TEST(RankingBoard, EachRowShowsItsStepAndABarOfTheStepDelivered) {
    BoardScene s(1);  // step 1 of level 1: 7, 8 and 6 items
    const auto bar = [&] { return s.entry->ProgressFill->SizeDelta.x; };
    EXPECT_EQ(s.entry->StepText->GetText(), "1");
    EXPECT_FALSE(s.entry->StepFlag->ActiveSelf());
    EXPECT_FLOAT_EQ(bar(), 0.0f) << "nothing delivered yet";
    const DataStep step = s.Step(LevelStep::STEP_1);
    DataFood food1 = step.Food1;
    food1.Count = 3;  // 4 of 7 delivered
    s.entry->SetRankingData(food1);
    EXPECT_FLOAT_EQ(bar(), 200.0f * 4.0f / 21.0f);
    DataFood food2 = step.Food2;
    food2.Count = 1;
    food2.IsComplete = true;  // the last item leaves the count at 1: all 8 delivered
    s.entry->SetRankingData(food2);
    EXPECT_FLOAT_EQ(bar(), 200.0f * 12.0f / 21.0f);
    EXPECT_FLOAT_EQ(RankingController::Delivered({step.Food1, step.Food2, step.Food3}, {step.Food1, step.Food2, step.Food3}), 0.0f);

    s.entry->RefreshDisplayByStep(LevelStep::STEP_2);
    EXPECT_EQ(s.entry->StepText->GetText(), "2");
    EXPECT_FLOAT_EQ(bar(), 0.0f) << "a new step starts empty";

    s.entry->RefreshDisplayByStep(LevelStep::STEP_3);
    EXPECT_EQ(s.entry->StepText->GetText(), "3");
    const DataStep third = s.Step(LevelStep::STEP_3);
    for (DataFood food : {third.Food1, third.Food2, third.Food3}) {
        food.Count = 1;
        food.IsComplete = true;
        s.entry->SetRankingData(food);
    }
    EXPECT_FLOAT_EQ(bar(), 200.0f);
    EXPECT_TRUE(s.entry->StepFlag->ActiveSelf()) << "the third step done: off to the finish";
    EXPECT_FALSE(s.entry->StepText->GetGameObject().ActiveSelf());
    s.entry->RefreshDisplayByStep(LevelStep::STEP_4);
    EXPECT_TRUE(s.entry->StepFlag->ActiveSelf()) << "and the flag stays at the finish";
}

TEST(RankingBoard, EntriesAreFoundByTheContestantsIndex) {
    BoardScene s(1, 2);
    EXPECT_EQ(RankingController::FindEntry(&s.root, 2), s.entry);
    // The only entry on this board has index 2, so a lookup of 0 finds nothing. A missing board
    // gives null in the same way.
    EXPECT_EQ(RankingController::FindEntry(&s.root, 0), nullptr);
    EXPECT_EQ(RankingController::FindEntry(nullptr, 2), nullptr);
    s.entry->SetPseudo("DogZe");
    EXPECT_EQ(s.entry->Pseudo->GetText(), "DogZe");
}

}  // namespace
