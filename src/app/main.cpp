// farmrace: the command line, then the game loop on a window or headless.

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BrowserPage.h"
#include "app/CommandLine.h"
#include "app/ContentRoot.h"
#include "app/RaceDirector.h"
#include "app/RaceRun.h"
#include "app/RaceTrace.h"
#include "app/RegisterAll.h"
#include "app/SanitizedRun.h"
#include "app/StartupTimes.h"
#include "app/TunePrefetch.h"
#include "app/WindowRun.h"
#include "bots/AutoPilot.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/GamepadRumble.h"
#include "platform/device/JavaBridge.h"
#include "platform/device/ReminderDisplay.h"
#include "platform/device/ReminderList.h"
#include "platform/gl/RenderSystem.h"
#include "platform/input/SdlInputSystem.h"

#ifndef FARMRACE_VERSION
#define FARMRACE_VERSION "0"
#endif

namespace {

// The game's one scene: menus and race course.
constexpr const char* kSceneName = "Farm";

// --data-dir, else the user's XDG data directory; nothing when neither is known.
std::optional<std::filesystem::path> DataDirectory(const CommandLine& options) {
    if (options.dataDir) return std::filesystem::path(*options.dataDir);
    return engine::DefaultDataDirectory();
}

// Only looks: the reminder file is neither created nor changed.
int ListReminders(const std::optional<std::filesystem::path>& dataDir) {
    if (!dataDir) {
        std::fputs("farmrace: no data directory: HOME is not set; give one with --data-dir\n", stderr);
        return 1;
    }
    const engine::LocalNotifications facility(*dataDir / engine::kRemindersFile, /*readOnly=*/true);
    std::fputs(engine::ListReminders(facility, engine::LocalClock::Now()).c_str(), stdout);
    return 0;
}

// Every clip the run started, with its simulated time, and how many of each.
void PrintPlayedClips(const engine::Engine& engine) {
    const auto* audio = engine.GetSystem<engine::AudioSystem>();
    if (!audio) return;
    std::map<std::string, int> counts;
    for (const auto& p : audio->Played()) {
        std::printf("sound %.2f %s\n", p.time, p.clip.c_str());
        ++counts[p.clip];
    }
    std::printf("farmrace: %zu sounds played:", audio->Played().size());
    for (const auto& [clip, n] : counts) std::printf(" %s %d,", clip.c_str(), n);
    std::printf("\n");
}

// Headless, in a window, or up to one screenshot: the same engine and systems each time, plus
// the render system when there is a window.
int Run(const CommandLine& options, StartupTimes& times) {
    // A headless run is never seen, and without --audio never heard either: its clips are only
    // measured, and there is no tune to decode ahead.
    const bool heard = !options.headless || options.audio;
    engine::AudioClip::SetSamplesSkipped(!heard);
    std::optional<TunePrefetch> tune;
    if (heard) tune.emplace();
    // On the heap: in the browser the frame loop takes the engine along past this call.
    auto owned = std::make_unique<engine::Engine>();
    engine::Engine& engine = *owned;
    engine.SetVisualsSkipped(options.headless);
    engine.AddSystem<engine::ReminderDisplay>();
    engine::RenderSystem* render = nullptr;
    if (options.headless && options.audio) engine.AddSystem<engine::AudioSystem>(engine::AudioOutput::Device);
    if (!options.headless) {
        times.Mark("setup");
        // Before the window: input takes its events from SDL's queue, the window the rest.
        engine.AddSystem<engine::SdlInputSystem>();
        if (!options.screenshot) engine.AddSystem<engine::AudioSystem>(engine::AudioOutput::Device);
        times.Mark("input-and-audio");
        KeepGraphicsDriverLoaded();
        const ScreenshotSize size{options.width, options.height};
        render = AddRenderWindow(engine, options.screenshot ? &size : nullptr, &times);
        if (!render) return 1;
    }
    RaceTrace* trace = nullptr;
    if (options.trace) {
        trace = &engine.AddSystem<RaceTrace>(*options.trace);
        if (!trace->Ok()) {
            std::fprintf(stderr, "farmrace: cannot write the trace to %s\n", options.trace->c_str());
            return 1;
        }
    }
    // Headless nobody taps the screens, so the director does; with --autoplay it also does in a
    // window (which then plays its races as headless does, shown in real time) and for a
    // screenshot, which can so show a race under way.
    RaceDirector* director = nullptr;
    if (options.headless || options.autoplay) {
        director = &engine.AddSystem<RaceDirector>(RaceDirectorOptions(options));
        if (options.autoplay) director->OnPlayerSpawned = [](engine::GameObject& player) { AutoPilot::Attach(player); };
    }
    if (!engine.LoadSceneNow(kSceneName)) return 1;
    times.Mark("scene");
    if (tune) tune->Hand();
    times.Mark("tune-wait");
    int status = 0;
    if (options.startupTimes) {
        status = ReportFirstFrame(engine, *render, times);
    } else if (options.screenshot) {
        status = engine::RunToScreenshot(engine, *render, *options.screenshot, options.at, options.width, options.height);
    } else if (render) {
#ifdef __EMSCRIPTEN__
        ConnectBrowserPage(*render);
        // The browser's frame loop owns the engine from here on; this call returns at once.
        engine::StartBrowserLoop(std::move(owned));
        return 0;
#else
        status = director ? PlayRaces(engine, *director, /*realTime=*/true) : engine::RunRealTime(engine);
#endif
    } else {
        // In real time when the sound goes to an audio device (--audio), which takes it at its own pace.
        const auto* audio = engine.GetSystem<engine::AudioSystem>();
        const bool realTime = audio && audio->HasDevice();
        status = PlayRaces(engine, *director, realTime);
        if (realTime) PrintPlayedClips(engine);
    }
    if (trace && !trace->Close()) {
        std::fprintf(stderr, "farmrace: the trace %s is incomplete: it could not all be written\n", options.trace->c_str());
        return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    StartupTimes times;
    const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "farmrace: %s\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("farmrace %s\n", FARMRACE_VERSION);
        return 0;
    }
    if (options.audio && !options.headless) {
        std::fputs("farmrace: --audio is for --headless runs; a window run always has its sound\n", stderr);
        return 2;
    }
    if (options.screenshot && options.headless) {
        std::fputs("farmrace: --screenshot draws a frame, so it cannot be combined with --headless\n", stderr);
        return 2;
    }
    if (options.startupTimes && (options.headless || options.screenshot)) {
        std::fputs("farmrace: --startup-times times a window's start, so it takes neither --headless nor --screenshot\n", stderr);
        return 2;
    }
    const auto dataDir = DataDirectory(options);
    if (options.listReminders) return ListReminders(dataDir);
    engine::Resources::SetRoot(ContentRoot());
    RegisterAllComponents();
    if (dataDir) {
        // A second instance on one directory would undo the first one's progress; it stops.
        if (engine::OpenDeviceServices(*dataDir) == engine::DeviceServicesOpen::InUse) return 1;
    } else {
        std::fputs("farmrace: no data directory: HOME is not set; nothing will be kept after this run\n", stderr);
    }
    if (!options.headless) engine::JavaBridge::SetRumble(engine::MakeGamepadRumble());
    if (options.seed) {
        engine::Random::Seed(*options.seed);
    } else {
        engine::Random::SeedFromSystem();
    }
    return Run(options, times);
}
