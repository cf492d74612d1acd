#include "app/RaceRun.h"

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "platform/core/Time.h"

RaceDirector::Options RaceDirectorOptions(const CommandLine& options) {
    const bool playsItsRaces = options.headless || (options.autoplay && !options.screenshot && !options.startupTimes);
    return {.races = options.races, .autoplay = options.autoplay, .quitWhenDone = playsItsRaces,
            .raceTimeLimit = options.timeLimit};
}

namespace {

// The signal that asked the run to stop (SIGINT, SIGTERM), or 0.
volatile std::sig_atomic_t stopSignal = 0;

void AskToStop(int signal) { stopSignal = signal; }

}  // namespace

int PlayRaces(engine::Engine& engine, const RaceDirector& director, bool realTime) {
    struct sigaction stop {};
    stop.sa_handler = AskToStop;
    sigemptyset(&stop.sa_mask);
    for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &stop, nullptr);
    const auto begin = std::chrono::steady_clock::now();
    const double start = engine::Time::ElapsedPrecise();
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(engine::Engine::kDefaultFrameTime));
    auto next = begin;
    while (!engine.QuitRequested() && !stopSignal) {
        engine.Step(engine::Engine::kDefaultFrameTime);
        if (realTime) std::this_thread::sleep_until(next += frame);
    }
    const int stoppedBy = stopSignal;
    if (stoppedBy) {
        std::fprintf(stderr, "farmrace: stopped by %s after %zu of %d races; the results so far:\n",
                     stoppedBy == SIGINT ? "SIGINT" : "SIGTERM", director.Results().size(), director.RacesAsked());
    }
    const double simulated = engine::Time::ElapsedPrecise() - start;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    for (const RaceResult& r : director.Results()) {
        if (r.decided) {
            std::printf("race %d: %s won after %.1f s (%s)\n", r.index, r.winner.c_str(), r.raceSeconds,
                        r.winnerIsBot ? "a bot" : "the player");
        } else {
            std::printf("race %d: undecided after %.1f s\n", r.index, r.raceSeconds);
        }
    }
    std::printf("farmrace: %.1f s of simulated time in %.2f s (%.0fx real time)\n", simulated, wall,
                wall > 0.0 ? simulated / wall : 0.0);
    std::fflush(stdout);
    if (stoppedBy) return 128 + stoppedBy;
    return director.Finished() && !director.Failed() ? 0 : 1;
}
