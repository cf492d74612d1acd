// The contestant's life: creation, states and their triggers, the human's movement, smoke,
// the vanish-and-reappear between steps and the decision of the race.
#include "contestants/PlayerController.h"

#include <string>

#include "contestants/ContestantBrain.h"
#include "contestants/RaceScreens.h"
#include "model/DataState.h"
#include "model/FoodUtils.h"
#include "model/LevelManager.h"
#include "model/SceneContract.h"
#include "platform/animation/Animator.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/Analytics.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel.h"
#include "services/SoundsHelper.h"
#include "services/VibrationsHelper.h"
#include "world/DestroyObject.h"

void PlayerController::VisitFields(engine::FieldVisitor& v) {
    v.Field("IndexPlayer", IndexPlayer);
    v.Field("MaxCountBasket", MaxCountBasket);
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("Scythe", Scythe);
    v.Field("IsBot", IsBot);
    v.Field("PlayerAnimator", PlayerAnimator);
    v.Field("State", State);
    v.Field("IsTouchBySheep", isTouchBySheep_);
    v.Field("CurrentStep", CurrentStep);
    v.Field("CurrentFoodType", CurrentFoodType);
    v.Field("CountItemBasket", CountItemBasket);
    v.Field("HasCalledDropFood", hasCalledDropFood_);
    v.Field("Gravity", Gravity);
}

PlayerController* PlayerController::FindHuman() {
    PlayerController* human = nullptr;
    engine::ForEachObjectOfType<PlayerController>([&](PlayerController& c) {
        if (!human && !c.IsBot) human = &c;
    });
    return human;
}

// The model is known by position alone: it must stay the root's first child, or Start finds
// neither the basket nor its label.
engine::GameObject* PlayerController::Character() const {
    engine::Transform* first = GetTransform().GetChild(0);
    return first ? &first->GetGameObject() : nullptr;
}

// --- lifecycle

void PlayerController::Awake() {
    // Set before RefreshDataFood, which picks the quotas by CurrentStep.
    CurrentStep = LevelStep::STEP_1;
    if (IsBot) State = PlayerState::RUN;
    RefreshDataFood();
}

void PlayerController::Start() {
    // Taken before a field can change MoveSpeed: this is the pace ManageTriggerExit restores when
    // the contestant leaves one.
    MoveSpeedDefault = MoveSpeed;
    CharacterMover = GetComponent<engine::CharacterController>();
    IA = GetComponent<ContestantBrain>();
    // IA is tested when the callback runs, not here, so it does nothing once the brain is gone.
    onDropFoodBot_ = [this] {
        if (IA) IA->OnDropFood();
    };
    if (engine::GameObject* character = Character()) {
        if (engine::Transform* basket = character->GetTransform().Find(ObjectNames::Basket)) {
            Basket = &basket->GetGameObject();
        }
        if (engine::Transform* label = character->GetTransform().Find(ObjectNames::IndicatorBasket)) {
            IndicatorBasket = label->GetGameObject().GetComponent<engine::TextLabel>();
        }
    }
    ManagerOrder();
    if (!IsBot) {
        if (engine::Transform* ring = GetTransform().Find(ObjectNames::CircleIndicator)) {
            CircleIndicator = ring->GetGameObject().GetComponent<engine::LineRenderer>();
            // The neutral colour of an empty basket; AddFoodInBasket recolours the ring by the
            // kind picked up.
            if (CircleIndicator) CircleIndicator->ColorGradient = FoodUtils::GetGradientByFoodType(FoodType::NONE);
        }
    }
    SetPseudo();
}

void PlayerController::Update() {
    const GameState g = DataState::GameState;
    const bool raceOver = g == GameState::IS_ENDING || g == GameState::END_GAME_WIN || g == GameState::END_GAME_LOOSE;
    // The winner is already in WIN when the race ends and is passed over. Testing for LOSE as well
    // fires the trigger once instead of every frame.
    if (raceOver && State != PlayerState::WIN && State != PlayerState::LOSE) {
        State = PlayerState::LOSE;
        if (PlayerAnimator) PlayerAnimator->SetTrigger(AnimationNames::Lose);
    }
}

// --- physics events

void PlayerController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    // A bot's contacts come through its brain, with its callbacks.
    if (IsBot || !hit.Other) return;
    ManageColliderEnter(*hit.Other);
}

void PlayerController::OnTriggerStay(engine::Collider& other) {
    static const Callback none;
    // Chosen by the brain, not by IsBot: a human under autoplay has one too and must hear of
    // deliveries.
    ManageTriggerStay(other, IA ? onDropFoodBot_ : none);
}

void PlayerController::OnTriggerExit(engine::Collider& other) { ManageTriggerExit(other); }

// --- states and movement

bool PlayerController::IsStatic() const {
    if (!DataState::IsPlaying()) return true;
    // Each of these is left through a clip-end handler below; DISAPEAR lasts through the appear
    // animation as well.
    return State == PlayerState::SHAKE || State == PlayerState::DISAPEAR || State == PlayerState::FALL;
}

void PlayerController::Move(const engine::Vector3& direction, float velocity) {
    if (IsStatic()) return;
    if (!isRunningSmokeRoutine_) StartRoutine(RoutineNames::DisplaySmoke, DisplaySmoke());
    const float dt = engine::Time::DeltaTime();
    VelocityY += dt * Gravity;
    const engine::Vector3 displacement = (direction * (MoveSpeed * velocity) + engine::math::kUp * VelocityY) * dt;
    if (!CharacterMover) return;
    CharacterMover->Move(displacement);
    if (CharacterMover->IsGrounded()) VelocityY = 0.0f;
}

engine::Routine PlayerController::DisplaySmoke() {
    isRunningSmokeRoutine_ = true;
    co_await engine::Wait{0.5f};
    if (State == PlayerState::RUN) {
        if (engine::GameObject* smoke = engine::Resources::LoadTemplate(ResourcePaths::Smoke)) {
            engine::Instantiate(*smoke, GetTransform().Position(), glm::inverse(GetTransform().Rotation()));
        }
    }
    isRunningSmokeRoutine_ = false;
}

void PlayerController::SetVelocityAnimator(float velocity) {
    if (PlayerAnimator) PlayerAnimator->SetFloat(AnimationNames::Velocity, velocity);
}

void PlayerController::Shake() {
    if (!IsBot) {
        VibrationsHelper::Vibrate(75);
        SoundsHelper::PlaySound(SoundsHelper::Sound::SHAKE);
    }
    // Blocks steering through IsStatic until the shake clip's end event sets the next state.
    State = PlayerState::SHAKE;
    if (PlayerAnimator) PlayerAnimator->SetTrigger(AnimationNames::Shake);
}

void PlayerController::Fall() {
    if (State == PlayerState::DISAPEAR) return;
    State = PlayerState::FALL;
    if (PlayerAnimator) PlayerAnimator->SetTrigger(AnimationNames::Fall);
    // Beyond the fall itself, so that a knock-over reads from the game camera as the finish
    // and a filled quota do: a puff of dust and a few stars where the contestant went down.
    if (engine::GameObject* effect = engine::Resources::LoadTemplate(ResourcePaths::KnockOver))
        engine::Instantiate(*effect, GetTransform().Position(), engine::math::kIdentity);
    if (!IsBot) SoundsHelper::PlaySound(SoundsHelper::ExtraSound::THUD);
}

void PlayerController::Lose() {
    State = PlayerState::LOSE;
    if (PlayerAnimator) PlayerAnimator->SetTrigger(AnimationNames::Lose);
}

void PlayerController::RefreshDataFood() {
    if (!LevelManager::Instance) return;  // no course (a bare test scene): the quotas stay as they are
    const Level level = LevelManager::Instance->GetDataLevel(DataState::CurrentLevel);
    const std::optional<DataStep> step = level.GetDataStep(CurrentStep);
    // A step without data keeps the previous quotas. Otherwise all three are rebuilt whole with
    // their flag at false, so nothing carries over from the step before.
    if (!step) return;
    DataFood1 = DataFood{step->Food1.Type, step->Food1.Count, false};
    DataFood2 = DataFood{step->Food2.Type, step->Food2.Count, false};
    DataFood3 = DataFood{step->Food3.Type, step->Food3.Count, false};
}

// --- the step change

void PlayerController::Disapear() {
    RemoveAllFoodsBasket();
    // Advanced at the start of the vanish: the clip-end handlers read the new step for the spawn
    // position, the quotas and the finish.
    CurrentStep = LevelManager::GetNextStep(CurrentStep);
    if (engine::GameObject* effect = engine::Resources::LoadTemplate(ResourcePaths::Disapear)) {
        engine::GameObject& copy = engine::Instantiate(*effect, GetTransform().Position(), engine::math::kIdentity);
        copy.AddComponent<DestroyObject>().duration = 2.5f;
        if (auto* particles = copy.GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
    }
    if (CurrentStep != LevelStep::STEP_1) {
        // The default rises too, or leaving a field would bring back the old pace. From 5, three
        // such changes give 6, 7 and 8. Assigning MoveSpeed also drops a pace set by a field.
        MoveSpeedDefault += 1.0f;
        MoveSpeed = MoveSpeedDefault;
    }
    State = PlayerState::DISAPEAR;
    if (PlayerAnimator) PlayerAnimator->SetTrigger(AnimationNames::Disapear);
}

void PlayerController::OnCompleteShakeAnimation() { State = ToPlayerState(IsBot); }

void PlayerController::OnCompleteFallAnimation() { State = ToPlayerState(IsBot); }

void PlayerController::OnCompleteDisapearAnimation() {
    // The jump happens between the two clips, while the model is shrunk away. State stays DISAPEAR
    // until the appear clip ends.
    GetTransform().SetPosition(LevelManager::GetSpawnPosition(CurrentStep));
    if (PlayerAnimator) PlayerAnimator->SetTrigger(AnimationNames::Apear);
    // STEP_4 is the finish, with no new quotas to load.
    if (CurrentStep != LevelStep::STEP_4) {
        RefreshRankingData();
        RefreshDataFood();
    }
}

void PlayerController::OnCompleteApearAnimation() {
    if (CurrentStep != LevelStep::STEP_4 || !DataState::IsPlaying()) {
        if (IsBot) {
            State = PlayerState::RUN;
            if (IA) IA->SetInitialDestination();
        } else {
            State = PlayerState::IDLE;
        }
        return;
    }
    // First at the finish while the race is on: the race is decided here.
    State = PlayerState::WIN;
    DataState::GameState = GameState::IS_ENDING;
    GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    if (PlayerAnimator) PlayerAnimator->SetTrigger(AnimationNames::Win);
    const std::string level = std::to_string(DataState::CurrentLevel);
    if (IsBot) {
        if (RaceEndScreen::LoseScreen) RaceEndScreen::LoseScreen->Open();
        engine::Analytics::Current().ReportGameFinished(false, 0, level);
    } else {
        SoundsHelper::PlaySound(SoundsHelper::Sound::VICTORY);
        StartRoutine(RoutineNames::WinDelay, WinDelay());
        engine::Analytics::Current().ReportGameFinished(true, 1, level);
    }
}

engine::Routine PlayerController::WinDelay() {
    co_await engine::Wait{2.0f};
    if (RaceEndScreen::WinScreen) RaceEndScreen::WinScreen->Open();
}
