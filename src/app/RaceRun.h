#pragma once
// Runs whose races the director plays: headless, and --autoplay in a window. Both step the
// engine in the same fixed frames, so a seed plays the same races in either, stop after the last
// race and print who won each.

#include "app/CommandLine.h"
#include "app/RaceDirector.h"
#include "platform/core/Engine.h"

// The director a command line asks for. A run that plays its races (headless, or --autoplay in
// a window) stops after the last one; a screenshot or a start-up timing ends on its own.
RaceDirector::Options RaceDirectorOptions(const CommandLine& options);

// Steps the engine in fixed frames until the loop is asked to stop, held to the wall clock when
// realTime (a window, or sound on a device), then prints each race's result and the simulated
// time. 0 when every race was decided and its end screen shown. A SIGINT or SIGTERM stops it at
// the end of the frame under way (the player's data is written through already): the results
// so far are printed, and the status is the shell's for the signal (130, 143).
int PlayRaces(engine::Engine& engine, const RaceDirector& director, bool realTime);
