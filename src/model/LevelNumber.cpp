#include "model/LevelNumber.h"

#include <algorithm>
#include <cstdio>
#include <set>

int PlayableLevel(int stored) {
    const int level = std::clamp(stored, 1, kMaxLevel);
    if (level != stored) {
        static std::set<int> reported;
        if (reported.insert(stored).second)
            std::fprintf(stderr, "farmrace: the stored level %d is not a level from 1 to %d; playing level %d\n", stored,
                         kMaxLevel, level);
    }
    return level;
}

int LevelAfterWin(int level) { return std::min(PlayableLevel(level), kMaxLevel - 1) + 1; }
