/*
 * Picks a bot's nickname from a fixed table by a random index. The result is a reference into the
 * table, so it stays valid while the program runs and nothing is copied.
 */
#include "flow/PseudoGenerator.h"

#include "platform/core/Random.h"

// The draw takes the table's size, so entries can be added or removed here without touching
// GetPseudo, but the table must never be empty. An entry listed twice would come up twice as
// often. The table is filled during static initialization, so static initializers in other files
// must not rely on it.
const std::vector<std::string> PseudoGenerator::Pseudos = {
    "WarStun",      "PredatorDragon", "ZeroNever",    "NightCovid",   "MiloDela",      "SunShoot",
    "GtRaptor",     "DylanFly",       "TekSword",     "Bravuno",      "Gramwelo",      "FlyDance",
    "FrostWhite",   "GiveupSun",      "DeathDrake",   "TekBolt",      "JackpotHyper",  "CrazyRoxxor",
    "XxxSniper",    "GoldSol",        "BoltBannana",  "KillMaster",   "HackCookie",    "SynnCrazy",
    "SynnSunrise",  "DarkSniper",     "ZeroBad",      "StoneSkill",   "FreezRubis",    "BearRush",
    "SunBlue",      "BladeFire",      "LavaTek",      "MiloViper",    "DarkRubis",     "CrazyThund",
    "SwordBois",    "Freedom",        "DogSunrise",   "IronCheat",    "OneLegend",     "GameTwo",
    "CrazyCrazy",   "TotoRaptor1",    "GodzillaFish", "MiloWarrior3", "VifRiver",      "SunAmibo",
    "HyperBear",    "SmallRex",       "LegendSword12", "CarThunder",  "StormCar",      "PredatorDylan",
    "FreezEagle",   "RaptorRider",    "AimRiku",      "ThunderDrag",  "DeathV",        "IronBrave",
    "TruckRiver",   "LotusWhite",     "DemonKill",    "SkillAim",     "WorldDog",      "StoneHyper",
    "ViperVirus",   "DogZe",          "BlackPoney",   "DelaDark",     "Alexandria",    "Cheyenne",
    "Jackson",      "James",          "Memphis",      "Fwooshy",
};

const std::string& PseudoGenerator::GetPseudo() {
    // The upper bound is exclusive: with 76 entries the index runs from 0 to 75.
    return Pseudos[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Pseudos.size())))];
}
