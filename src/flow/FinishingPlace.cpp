/*
 * Works out places from the contestants' current state without sorting them. PlaceOfHuman starts
 * at the best place still open to the human and moves down one for each rival that Ahead puts in
 * front, with Remaining breaking ties within a step.
 */
#include "flow/FinishingPlace.h"

#include <algorithm>

#include "contestants/PlayerController.h"
#include "contestants/RankingController.h"
#include "services/storage/PreferenceService.h"

namespace FinishingPlace {

namespace {

// A completed quota counts as nothing left, whatever its Count still says.
int Left(const DataFood& quota) { return quota.IsComplete ? 0 : quota.Count; }

}  // namespace

int Remaining(const PlayerController& contestant) {
    return Left(contestant.DataFood1) + Left(contestant.DataFood2) + Left(contestant.DataFood3);
}

bool Ahead(const PlayerController& a, const PlayerController& b) {
    if (a.CurrentStep != b.CurrentStep) return a.CurrentStep > b.CurrentStep;
    return Remaining(a) < Remaining(b);
}

PlayerController* Winner(const std::vector<PlayerController*>& contestants) {
    const auto it = std::find_if(contestants.begin(), contestants.end(),
                                 [](const PlayerController* c) { return c && c->State == PlayerState::WIN; });
    return it != contestants.end() ? *it : nullptr;
}

int PlaceOfHuman(const std::vector<PlayerController*>& contestants) {
    const auto human = std::find_if(contestants.begin(), contestants.end(),
                                    [](const PlayerController* c) { return c && !c->IsBot; });
    if (human == contestants.end()) return 0;
    const PlayerController* winner = Winner(contestants);
    if (winner == *human) return 1;
    // Once another contestant has won, second is the best place left; with one further bot ahead
    // of the human the result is 3.
    int place = winner ? 2 : 1;
    for (const PlayerController* c : contestants) {
        // Ahead is strict, so a bot exactly level with the human does not push the human down.
        if (c && c != *human && c != winner && Ahead(*c, **human)) ++place;
    }
    return place;
}

std::string PlaceText(int place) {
    static constexpr const char* kSuffixes[] = {"ST", "ND", "RD"};
    if (place <= 0) return {};
    // Places 1 to 3 pick their suffix at index place - 1; 4 gives "4TH PLACE".
    return std::to_string(place) + (place <= 3 ? kSuffixes[place - 1] : "TH") + " PLACE";
}

std::string Nickname(const PlayerController& contestant) {
    return Tamwick::Storage::PreferenceService::Get<std::string>(
        RankingController::PseudoKey(contestant.IndexPlayer),
        std::string(RankingController::DefaultPseudo(contestant.IndexPlayer)));
}

}  // namespace FinishingPlace
