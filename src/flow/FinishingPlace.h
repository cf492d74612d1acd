#pragma once
// Where the human finished: the contestant at the finish first is 1st, the rest follow by the
// step they reached, then by how few quota items they still had to deliver in it.

#include <string>
#include <vector>

class PlayerController;

namespace FinishingPlace {

// Quota items the contestant still has to deliver in its current step.
int Remaining(const PlayerController& contestant);
// A later step, or the same step with fewer items left.
bool Ahead(const PlayerController& a, const PlayerController& b);
// 1 to 4 among the given contestants; 0 when there is no human among them. The winner (in the
// WIN state), if any, is first whatever the others have done.
int PlaceOfHuman(const std::vector<PlayerController*>& contestants);
// The contestant in the WIN state, or null.
PlayerController* Winner(const std::vector<PlayerController*>& contestants);
// "1ST PLACE", "2ND PLACE", ...; empty for 0.
std::string PlaceText(int place);
// "1ST", "2ND", ...: the badge by the player's row during the race; empty for 0.
std::string PlaceBadgeText(int place);
// Everyone in finishing order: the winner first, then as Ahead says, the human before those it
// ties with, and otherwise by IndexPlayer.
std::vector<PlayerController*> Standings(const std::vector<PlayerController*>& contestants);
// One line per contestant of the standings, "1ST  SwordBois", the human's marked "(YOU)".
std::string StandingsText(const std::vector<PlayerController*>& contestants);
// The nickname shown on the contestant's board entry.
std::string Nickname(const PlayerController& contestant);

}  // namespace FinishingPlace
