#pragma once
// The short texts that teach a new player the race's costly rules, and how often they may show:
// only in the player's first races (counted in a preference key of the game's own), each kind
// a few times a race at most and never again while its last showing is recent.

#include <array>
#include <string>

#include "model/FoodType.h"

enum class HintKind : int {
    SHAKE_TREE = 0,  // standing by a tree with an empty basket
    ONE_FOOD = 1,    // touched food of another kind while carrying
    WRONG_DROP = 2,  // a drop area of another food used items up
    MOW_FIELD = 3,   // standing by a field not mown with an empty basket
    BUMP_ANIMAL = 4, // standing by an animal whose product is ready, with an empty basket
};

namespace HintRules {

inline constexpr const char* kRacesKey = "HintRacesPlayed";  // races begun with hints so far
inline constexpr int kRacesWithHints = 3;
inline constexpr int kShowsPerRace = 2;
inline constexpr double kShowSeconds = 3.5;
inline constexpr double kGapSeconds = 12.0;  // from a showing to the next of the same kind
// Standing this near a tree that has not been shaken, this long, with an empty basket.
inline constexpr float kTreeNear = 3.5f;
inline constexpr double kTreeLinger = 1.0;
// The same by a field that can be mown, or an animal whose product is ready.
inline constexpr float kFieldNear = 3.0f;
inline constexpr float kAnimalNear = 4.0f;
inline constexpr double kSourceLinger = 1.5;
// A run of items used up at a wrong drop area is told once no other followed for this long.
inline constexpr double kWrongDropSettle = 0.3;

// The food's name in capitals and plural, as the hints say it: "ORANGES", "MILK".
std::string PluralName(FoodType food);
// The animal that gives the product, as the hints name it: "COW" for MILK.
const char* AnimalName(FoodType product);
// The text of a hint; food is the carried food (ONE_FOOD), the food used up (WRONG_DROP, with
// count), the field's vegetable (MOW_FIELD) or the animal's product (BUMP_ANIMAL).
std::string Text(HintKind kind, FoodType food = FoodType::NONE, int count = 0);
// Shaking, mowing, bumping an animal: the hints a basket holding food makes needless.
inline bool TellsHowToGetFood(HintKind kind) {
    return kind == HintKind::SHAKE_TREE || kind == HintKind::MOW_FIELD || kind == HintKind::BUMP_ANIMAL;
}
// The trace's name of the kind.
const char* Name(HintKind kind);

// The showings of one race.
class Book {
public:
    // racesBefore: races begun with hints before this one.
    explicit Book(int racesBefore) : enabled_(racesBefore < kRacesWithHints) {}
    bool Enabled() const { return enabled_; }
    bool Allows(HintKind kind, double now) const;
    void Shown(HintKind kind, double now);
    int Count(HintKind kind) const { return shows_[Index(kind)]; }

private:
    static std::size_t Index(HintKind kind) { return static_cast<std::size_t>(kind); }
    bool enabled_;
    static constexpr std::size_t kKinds = 5;
    std::array<int, kKinds> shows_{};
    std::array<double, kKinds> last_{-1e9, -1e9, -1e9, -1e9, -1e9};
};

}  // namespace HintRules
