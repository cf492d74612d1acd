#include "flow/FindingOpponentManager.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "contestants/JoystickController.h"
#include "contestants/MainCameraController.h"
#include "contestants/PlayerController.h"
#include "flow/PseudoGenerator.h"
#include "model/Constants.h"
#include "model/DataState.h"
#include "model/Nickname.h"
#include "model/SceneContract.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "services/storage/PreferenceService.h"

using Tamwick::Storage::PreferenceService;

namespace {

// These values serve both as indexes into BotPlayerGender and as the forced gender passed to
// FakeSpawnBot, so they must match the order in which Start fills that list.
constexpr int kFemale = 0;
constexpr int kMale = 1;

std::shared_ptr<engine::Material> RandomColour(const char* const (&colours)[5]) {
    // All five are loaded (once, then cached) so that a missing one is reported, not skipped.
    std::shared_ptr<engine::Material> row[5];
    for (int i = 0; i < 5; ++i) {
        row[i] = engine::Material::LoadResource(std::string(ResourcePaths::CharacterColorFolder) + colours[i]);
    }
    return row[engine::Random::Range(0, 5)];
}

// Gives null when either the child object or its label is missing, so callers test the result
// before writing a name.
engine::TextLabel* PseudoLabel(engine::GameObject& contestant) {
    const std::string path = std::string(ObjectNames::Character) + "/" + ObjectNames::PseudoPlayer;
    engine::Transform* label = contestant.GetTransform().Find(path);
    return label ? label->GetGameObject().GetComponent<engine::TextLabel>() : nullptr;
}

// Puts a material into the given slots of the renderer at character/<part>, each slot its own
// draw. Slots the model lacks are left out.
template <class Draw>
void Recolour(engine::GameObject& contestant, const char* part, std::initializer_list<int> slots, Draw draw) {
    const std::string path = std::string(ObjectNames::Character) + "/" + part;
    engine::Transform* t = contestant.GetTransform().Find(path);
    engine::MeshRenderer* renderer = t ? t->GetGameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    // This is a copy of the material list; the changes reach the model only through SetMaterials
    // below.
    auto materials = renderer->Materials();
    for (int slot : slots) {
        // Calling draw once per slot lets two slots of the same part end up in different colours.
        if (slot < static_cast<int>(materials.size())) materials[static_cast<std::size_t>(slot)] = draw();
    }
    renderer->SetMaterials(std::move(materials));
}

}  // namespace

void FindingOpponentManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("PlayerPseudo", PlayerPseudo);
    v.Field("JoystickController", JoystickController);
    v.Field("MainCameraController", MainCameraController);
}

void FindingOpponentManager::Awake() { Instance = this; }

void FindingOpponentManager::Start() {
    BotPlayerGender = {engine::Resources::LoadTemplate(ResourcePaths::BotPlayerFemale),
                       engine::Resources::LoadTemplate(ResourcePaths::BotPlayerMale)};
}

void FindingOpponentManager::GoToFindingOpponent() {
    DataState::GameState = GameState::FINDING_OPPONENT;
    // Starting again from zero gives a repeated search its full number of passes.
    FindOpponentValueSearch = 0;
    StartRoutine(FindOpponent());
    SpawnPlayer();
}

engine::Routine FindingOpponentManager::FindOpponent() {
    co_await engine::Wait{kPassInterval};
    FakeBotInformations();
    FindOpponentValueSearch += 1;
    if (FindOpponentValueSearch < kPasses) {
        StartRoutine(FindOpponent());
        co_return;
    }
    LoadBotInformations();
    co_await engine::Wait{kDelayBeforeTutorial};
    DataState::GameState = GameState::TUTORIAL;
}

void FindingOpponentManager::FakeBotInformations() {
    for (int index = 1; index <= 3; ++index) {
        if (engine::GameObject* bot = engine::GameObject::Find(ObjectNames::Numbered(ObjectNames::BotPlayerFormat, index))) {
            // Its labels go at once: the destruction waits for the frame's end, and this frame
            // would draw the old nicknames beside the new ones. Only the labels, so that the
            // physics sees the bot leave exactly as before.
            for (engine::TextLabel* label : bot->GetComponentsInChildren<engine::TextLabel>()) label->SetEnabled(false);
            engine::Destroy(bot);
        }
    }
    const int g1 = FakeSpawnBot(1, -1);
    const int g2 = FakeSpawnBot(2, -1);
    // Never three bots of one gender.
    if (g1 == g2) {
        FakeSpawnBot(3, g1 == kFemale ? kMale : kFemale);
    } else {
        FakeSpawnBot(3, -1);
    }
}

int FindingOpponentManager::FakeSpawnBot(int index) { return FakeSpawnBot(index, -1); }

int FindingOpponentManager::FakeSpawnBot(int index, int indexForceGender) {
    int g = engine::Random::Range(0, static_cast<int>(BotPlayerGender.size()));
    // A forced gender overrides the draw made above.
    if (indexForceGender != -1) g = indexForceGender;
    engine::GameObject* original =
        g >= 0 && g < static_cast<int>(BotPlayerGender.size()) ? BotPlayerGender[static_cast<std::size_t>(g)] : nullptr;
    if (!original) {
        std::fprintf(stderr, "opponent search: no bot template for gender %d\n", g);
        // The gender is returned even though no bot was made, so the caller's rule against three
        // of a kind still works on it.
        return g;
    }
    engine::GameObject& bot = engine::Instantiate(*original, GetSpawnPosition(index), engine::math::kIdentity);
    bot.SetName(ObjectNames::Numbered(ObjectNames::BotPlayerFormat, index));
    // FinishingPlace::Nickname derives the storage key of a contestant's name from IndexPlayer, so
    // the number has to agree with the key LoadBotInformations writes for this bot.
    if (auto* controller = bot.GetComponent<PlayerController>()) controller->IndexPlayer = index;

    engine::TextLabel* label = PseudoLabel(bot);
    // A passing name, not compared with those of the other bots; LoadBotInformations replaces it
    // after the last pass.
    if (label) label->Text = PseudoGenerator::GetPseudo();
    (index == 1 ? BotPlayer1Pseudo : index == 2 ? BotPlayer2Pseudo : BotPlayer3Pseudo) = label;

    if (g == kMale) {
        ChangeMaterialMale(bot);
    } else if (g == kFemale) {
        ChangeMaterialFemale(bot);
    }
    return g;
}

// Each bot number has a fixed place, so successive line-ups appear on the same spots; any other
// number gives the origin.
engine::Vector3 FindingOpponentManager::GetSpawnPosition(int index) {
    switch (index) {
        case 1: return {0.0f, 0.35f, 3.0f};
        case 2: return {-2.0f, 0.35f, 0.0f};
        case 3: return {5.0f, 0.35f, 3.0f};
        default: return {0.0f, 0.0f, 0.0f};
    }
}

void FindingOpponentManager::ChangeMaterialFemale(engine::GameObject& botFemale) {
    // The slot numbers depend on the material order of the female model and have to be changed
    // together with it; the male model below uses different ones.
    Recolour(botFemale, ObjectNames::FemaleBody, {2, 4}, GetRandomMaterialFemale);
    Recolour(botFemale, ObjectNames::FemaleHead, {2}, GetRandomMaterialFemale);
}

void FindingOpponentManager::ChangeMaterialMale(engine::GameObject& botMale) {
    Recolour(botMale, ObjectNames::MaleBody, {1, 2}, GetRandomMaterialMale);
    Recolour(botMale, ObjectNames::MaleHead, {0}, GetRandomMaterialMale);
}

std::shared_ptr<engine::Material> FindingOpponentManager::GetRandomMaterialMale() {
    return RandomColour(ResourcePaths::MaleCharacterColors);
}

std::shared_ptr<engine::Material> FindingOpponentManager::GetRandomMaterialFemale() {
    return RandomColour(ResourcePaths::FemaleCharacterColors);
}

std::shared_ptr<engine::Material> FindingOpponentManager::GetRandomMaterial(bool isMale) {
    return isMale ? GetRandomMaterialMale() : GetRandomMaterialFemale();
}

// Draws each name again until it differs from the earlier ones, which requires a generator that
// can produce at least three different names.
void FindingOpponentManager::LoadBotInformations() {
    // A pass whose bots could not be made leaves labels missing; the others still get names.
    std::string first = PseudoGenerator::GetPseudo();
    std::string second;
    do {
        second = PseudoGenerator::GetPseudo();
    } while (second == first);
    std::string third;
    do {
        third = PseudoGenerator::GetPseudo();
    } while (third == first || third == second);

    if (engine::TextLabel* l = BotPlayer1Pseudo.Get()) l->Text = first;
    if (engine::TextLabel* l = BotPlayer2Pseudo.Get()) l->Text = second;
    if (engine::TextLabel* l = BotPlayer3Pseudo.Get()) l->Text = third;
    // The names are stored whether or not a label was there to show them, so later readers find
    // all three.
    PreferenceService::Set(Constants::BOTPLAYER_1_PSEUDO_KEY, first);
    PreferenceService::Set(Constants::BOTPLAYER_2_PSEUDO_KEY, second);
    PreferenceService::Set(Constants::BOTPLAYER_3_PSEUDO_KEY, third);
}

void FindingOpponentManager::SpawnPlayer() {
    // Female is the default when nothing is stored, the same default MainMenuManager::LoadGender
    // uses, so the contestant matches the choice shown in the menu.
    const bool isFemale = PreferenceService::Get<bool>(Constants::PLAYER_IS_FEMALE_GENDER_KEY, true);
    const char* path = isFemale ? ResourcePaths::PlayerFemale : ResourcePaths::PlayerMale;
    engine::GameObject* original = engine::Resources::LoadTemplate(path);
    if (!original) {
        std::fprintf(stderr, "opponent search: no contestant template at %s\n", path);
        return;
    }
    engine::GameObject& player =
        engine::Instantiate(*original, engine::Vector3(2.0f, 0.5f, 0.0f), engine::math::kIdentity);
    player.SetName(ObjectNames::Player);
    if (engine::TextLabel* label = PseudoLabel(player)) {
        label->Text = FitNickname(PreferenceService::Get<std::string>(Constants::PLAYER_PSEUDO_KEY, "Player1"));
    }
    // The contestant exists only from this point on, so the joystick and the camera get their
    // target here rather than from the scene.
    if (::JoystickController* joystick = JoystickController.Get()) {
        joystick->Player = &player;
        joystick->PlayerController = player.GetComponent<::PlayerController>();
    }
    if (::MainCameraController* camera = MainCameraController.Get()) camera->PlayerTransform = &player;
}
