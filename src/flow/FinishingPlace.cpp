#include "flow/FinishingPlace.h"

#include <algorithm>

#include "contestants/PlayerController.h"
#include "contestants/RankingController.h"
#include "model/Nickname.h"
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

std::string PlaceBadgeText(int place) {
    std::string text = PlaceText(place);
    if (const std::size_t space = text.find(' '); space != std::string::npos) text.resize(space);
    return text;
}

std::vector<PlayerController*> Standings(const std::vector<PlayerController*>& contestants) {
    std::vector<PlayerController*> order;
    for (PlayerController* c : contestants) {
        if (c) order.push_back(c);
    }
    const PlayerController* winner = Winner(order);
    std::sort(order.begin(), order.end(), [winner](const PlayerController* a, const PlayerController* b) {
        if ((a == winner) != (b == winner)) return a == winner;
        if (Ahead(*a, *b)) return true;
        if (Ahead(*b, *a)) return false;
        if (a->IsBot != b->IsBot) return !a->IsBot;
        return a->IndexPlayer < b->IndexPlayer;
    });
    return order;
}

std::string StandingsText(const std::vector<PlayerController*>& contestants) {
    std::string text;
    int place = 0;
    for (const PlayerController* c : Standings(contestants)) {
        if (!text.empty()) text += '\n';
        text += PlaceBadgeText(++place) + "  " + FitNickname(Nickname(*c)) + (c->IsBot ? "" : " (YOU)");
    }
    return text;
}

std::string Nickname(const PlayerController& contestant) {
    return Tamwick::Storage::PreferenceService::Get<std::string>(
        RankingController::PseudoKey(contestant.IndexPlayer),
        std::string(RankingController::DefaultPseudo(contestant.IndexPlayer)));
}

}  // namespace FinishingPlace
