#pragma once
// The program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    int width = 1080;  // of the screenshot, in pixels: a phone held upright
    int height = 1920;
    bool listReminders = false;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();
