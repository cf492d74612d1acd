#pragma once
// The program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The latest --at: an hour of simulated time, past any level-1 race.
inline constexpr double kMaxScreenshotSeconds = 3600.0;
// The longest --time-limit: a week of simulated time.
inline constexpr double kMaxTimeLimitSeconds = 604800.0;

struct CommandLine {
    bool headless = false;
    bool autoplay = false;  // the player's farmer is steered by the bot brain
    bool audio = false;     // headless: sound on the audio device, so the run goes in real time
    int races = 1;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> trace;
    std::optional<std::string> screenshot;
    double at = 0.0;  // simulated seconds at which --screenshot is taken
    // Headless: simulated seconds a race may run before it is given up as undecided; without
    // it the limit follows the level.
    std::optional<double> timeLimit;
    int width = 1080;  // of the screenshot, in pixels: a phone held upright
    int height = 1920;
    bool listReminders = false;
    bool startupTimes = false;  // window: time the start up to the first frame on screen, then exit
    bool help = false;
    bool version = false;
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();
