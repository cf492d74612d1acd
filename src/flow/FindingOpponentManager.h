#pragma once
// The staged opponent search behind the main menu's play button. The human contestant is
// created at once; then for 20 passes, 0.15 s apart, three bots are created and replaced with
// random genders, clothing colours and nicknames. The last line-up stays, gets three distinct
// nicknames, which are stored for the ranking board, and 2 s later the tap-to-start screen
// follows.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Material.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Text.h"

class JoystickController;
class MainCameraController;

class FindingOpponentManager : public engine::Component {
    ENGINE_COMPONENT(FindingOpponentManager)
public:
    // --- set in the scene
    engine::Ref<engine::ui::Text> PlayerPseudo;  // shown on the search screen; not written here
    engine::Ref<::JoystickController> JoystickController;
    engine::Ref<::MainCameraController> MainCameraController;

    // The one search of the current scene.
    static inline engine::Ref<FindingOpponentManager> Instance;

    static constexpr int kPasses = 20;
    static constexpr float kPassInterval = 0.15f;
    static constexpr float kDelayBeforeTutorial = 2.0f;

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // Starts the search: FINDING_OPPONENT, the passes, and the human contestant.
    void GoToFindingOpponent();
    // One pass; each pass starts the next until the last.
    engine::Routine FindOpponent();
    // Replaces the three bots with a new line-up; never three of one gender.
    void FakeBotInformations();
    // Creates bot number index (1 to 3); indexForceGender -1 draws the gender, 0 forces
    // female, 1 male. Returns the gender used.
    int FakeSpawnBot(int index, int indexForceGender);
    int FakeSpawnBot(int index);
    static engine::Vector3 GetSpawnPosition(int index);
    void ChangeMaterialFemale(engine::GameObject& botFemale);
    void ChangeMaterialMale(engine::GameObject& botMale);
    static std::shared_ptr<engine::Material> GetRandomMaterialMale();
    static std::shared_ptr<engine::Material> GetRandomMaterialFemale();
    static std::shared_ptr<engine::Material> GetRandomMaterial(bool isMale);
    // The final nicknames of the three bots, made distinct and stored.
    void LoadBotInformations();
    // Creates the human contestant with the stored gender and nickname and hands it to the
    // joystick and the camera.
    void SpawnPlayer();

private:
    int FindOpponentValueSearch = 0;
    // Index 0 the female bot template, 1 the male one: the index is the bot's gender.
    std::vector<engine::GameObject*> BotPlayerGender;
    engine::Ref<engine::TextLabel> BotPlayer1Pseudo;
    engine::Ref<engine::TextLabel> BotPlayer2Pseudo;
    engine::Ref<engine::TextLabel> BotPlayer3Pseudo;
};
