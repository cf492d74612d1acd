#pragma once
// The level number as the game plays it. The stored number comes from a file the player (or
// damage) may have changed: 0, -5 or INT_MIN would be played as a level that does not exist
// and a win would store one below it, and counting up without end would overflow.

// The highest level: a win there keeps the level; it also fits "LEVEL {0}" on any screen.
inline constexpr int kMaxLevel = 999999;

// stored as it is played: below 1 is 1, above kMaxLevel is kMaxLevel, with one message on stderr
// (once for each such value in a run; the number is read at several moments of each race).
int PlayableLevel(int stored);

// The level after a win at level: one more, stopping at kMaxLevel.
int LevelAfterWin(int level);
