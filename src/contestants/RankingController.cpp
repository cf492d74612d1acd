#include "contestants/RankingController.h"

#include <algorithm>
#include <optional>
#include <string>

#include "model/Constants.h"
#include "model/DataState.h"
#include "model/FoodUtils.h"
#include "model/LevelManager.h"
#include "model/SceneContract.h"

namespace {

// Index 2 gives "RankingPlayer2"; the scene objects must carry exactly these names to be found.
std::string EntryName(int indexPlayer) { return "RankingPlayer" + std::to_string(indexPlayer); }

// Looks at direct children and takes the first match; deeper descendants aren't searched.
engine::GameObject* ChildNamed(const engine::GameObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.GetTransform().Children()) {
        if (child->GetGameObject().Name() == name) return &child->GetGameObject();
    }
    return nullptr;
}

}  // namespace

void RankingController::VisitFields(engine::FieldVisitor& v) {
    v.Field("Pseudo", Pseudo);
    v.Field("ImageFood1", ImageFood1);
    v.Field("ContainerFood1", ContainerFood1);
    v.Field("SuccessFood1", SuccessFood1);
    v.Field("CountFood1", CountFood1);
    v.Field("ImageFood2", ImageFood2);
    v.Field("ContainerFood2", ContainerFood2);
    v.Field("SuccessFood2", SuccessFood2);
    v.Field("CountFood2", CountFood2);
    v.Field("ImageFood3", ImageFood3);
    v.Field("ContainerFood3", ContainerFood3);
    v.Field("SuccessFood3", SuccessFood3);
    v.Field("CountFood3", CountFood3);
    v.Field("StepText", StepText);
    v.Field("StepFlag", StepFlag);
    v.Field("ProgressFill", ProgressFill);
    v.Field("ProgressWidth", ProgressWidth);
}

// The second redraw matters when the step couldn't be loaded: the slots are then drawn from the
// default quotas instead of keeping what the scene held.
void RankingController::Start() {
    RefreshDisplayByStep(LevelStep::STEP_1);
    RefreshDisplay();
}

void RankingController::RefreshDisplayByStep(LevelStep step) {
    if (step == LevelStep::STEP_4) return;
    LevelManager* levels = LevelManager::Instance.Get();
    if (!levels) return;
    const std::optional<DataStep> data = levels->GetDataLevel(DataState::CurrentLevel).GetDataStep(step);
    if (!data) return;
    Food1_ = data->Food1;
    Food2_ = data->Food2;
    Food3_ = data->Food3;
    step_ = step;
    own_ = {Food1_, Food2_, Food3_};
    RefreshDisplay();
}

void RankingController::RefreshDisplay() {
    SetFoodContainer(Food1_, ImageFood1, ContainerFood1, SuccessFood1, CountFood1);
    SetFoodContainer(Food2_, ImageFood2, ContainerFood2, SuccessFood2, CountFood2);
    SetFoodContainer(Food3_, ImageFood3, ContainerFood3, SuccessFood3, CountFood3);
    RefreshProgress();
}

void RankingController::SetRankingData(const DataFood& food) {
    if (food.Type == Food1_.Type) {
        SetFoodContainer(food, ImageFood1, ContainerFood1, SuccessFood1, CountFood1);
        own_[0] = food;
    } else if (food.Type == Food2_.Type) {
        SetFoodContainer(food, ImageFood2, ContainerFood2, SuccessFood2, CountFood2);
        own_[1] = food;
    } else if (food.Type == Food3_.Type) {
        SetFoodContainer(food, ImageFood3, ContainerFood3, SuccessFood3, CountFood3);
        own_[2] = food;
    } else {
        return;
    }
    RefreshProgress();
}

float RankingController::Delivered(const std::array<DataFood, 3>& level, const std::array<DataFood, 3>& own) {
    int total = 0;
    int delivered = 0;
    for (std::size_t i = 0; i < level.size(); ++i) {
        const int wanted = std::max(level[i].Count, 0);
        // A quota counts down to 1 and then completes: its last item leaves the count at 1.
        const int left = own[i].IsComplete ? 0 : std::clamp(own[i].Count, 0, wanted);
        total += wanted;
        delivered += wanted - left;
    }
    return total > 0 ? static_cast<float>(delivered) / static_cast<float>(total) : 0.0f;
}

void RankingController::RefreshProgress() {
    const bool done = own_[0].IsComplete && own_[1].IsComplete && own_[2].IsComplete;
    const bool finishing = done && step_ == LevelStep::STEP_3;
    if (StepText) {
        StepText->SetText(std::to_string(static_cast<int>(step_) + 1));
        if (StepText->GetGameObject().ActiveSelf() == finishing) StepText->GetGameObject().SetActive(!finishing);
    }
    if (StepFlag && StepFlag->ActiveSelf() != finishing) StepFlag->SetActive(finishing);
    if (ProgressFill) {
        const float width = ProgressWidth * Progress();
        if (ProgressFill->SizeDelta.x != width) ProgressFill->SizeDelta.x = width;
    }
}

// Each widget is optional, so an entry lacking some of them still shows the rest. The success mark
// is switched both ways, which hides it again when a new step's incomplete quota is drawn.
void RankingController::SetFoodContainer(const DataFood& dataFood, engine::ui::Image* imageFood,
                                         engine::ui::Image* containerFood, engine::GameObject* success,
                                         engine::ui::Text* count) {
    if (imageFood) imageFood->Sprite = FoodUtils::GetSpriteByFoodType(dataFood.Type);
    if (containerFood) containerFood->Color = engine::ToColor(FoodUtils::GetColorByFoodType(dataFood.Type));
    if (success) success->SetActive(dataFood.IsComplete);
    if (count) count->SetText(std::to_string(dataFood.Count));
}

void RankingController::SetPseudo(const std::string& pseudo) {
    if (engine::ui::Text* text = Pseudo.Get()) text->SetText(pseudo);
}

engine::GameObject* RankingController::GetRankingByPlayer(int indexPlayer) const {
    return ChildNamed(GetGameObject(), EntryName(indexPlayer));
}

engine::GameObject* RankingController::GetRankingFoodByIndex(int indexPlayer, int indexFood) const {
    engine::GameObject* entry = GetRankingByPlayer(indexPlayer);
    if (!entry) return nullptr;
    engine::GameObject* content = ChildNamed(*entry, ObjectNames::ContentFood);
    // With three children, indexes 0 to 2 pass; a negative or larger one gives null instead of
    // reaching GetChild.
    if (!content || indexFood < 0 || indexFood >= content->GetTransform().ChildCount()) return nullptr;
    return &content->GetTransform().GetChild(indexFood)->GetGameObject();
}

RankingController* RankingController::FindEntry(const engine::GameObject* rankingRoot, int indexPlayer) {
    if (!rankingRoot) return nullptr;
    engine::GameObject* entry = ChildNamed(*rankingRoot, EntryName(indexPlayer));
    // Also null when the named object exists but carries no RankingController.
    return entry ? entry->GetComponent<RankingController>() : nullptr;
}

// Any index other than 0, 1 or 2 falls to the third bot's key, and DefaultPseudo falls back in the
// same way, so key and default stay paired.
const char* RankingController::PseudoKey(int indexPlayer) {
    switch (indexPlayer) {
        case 0: return Constants::PLAYER_PSEUDO_KEY;
        case 1: return Constants::BOTPLAYER_1_PSEUDO_KEY;
        case 2: return Constants::BOTPLAYER_2_PSEUDO_KEY;
        default: return Constants::BOTPLAYER_3_PSEUDO_KEY;
    }
}

const char* RankingController::DefaultPseudo(int indexPlayer) {
    switch (indexPlayer) {
        case 0: return "Player";
        case 1: return "Player1";
        case 2: return "Player2";
        default: return "Player3";
    }
}
