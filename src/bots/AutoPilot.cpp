#include "bots/AutoPilot.h"

#include "bots/IAController.h"
#include "contestants/PlayerController.h"
#include "model/DataState.h"

AutoPilot& AutoPilot::Attach(engine::GameObject& contestant) {
    IAController* brain = contestant.GetComponent<IAController>();
    if (!brain) brain = &contestant.AddComponent<IAController>();
    // The contestant may have looked for its brain already; it hands the brain its notices.
    if (auto* player = contestant.GetComponent<PlayerController>()) player->IA = brain;
    if (auto* pilot = contestant.GetComponent<AutoPilot>()) return *pilot;
    return contestant.AddComponent<AutoPilot>();
}

void AutoPilot::Start() {
    player_ = GetComponent<PlayerController>();
    brain_ = GetComponent<IAController>();
    if (player_) step_ = player_->CurrentStep;
}

void AutoPilot::Update() {
    PlayerController* player = player_.Get();
    IAController* brain = brain_.Get();
    if (!player || !brain || !DataState::IsPlaying()) return;
    // Back from the vanish at a new step: the first target of that step, as a bot gets.
    if (player->CurrentStep != step_ && player->State != PlayerState::DISAPEAR) {
        step_ = player->CurrentStep;
        brain->SetInitialDestination();
    }
    // Standing where a bot would run: the end of a shake or a fall, or the start of the race.
    if (player->State == PlayerState::IDLE) player->State = PlayerState::RUN;
}
