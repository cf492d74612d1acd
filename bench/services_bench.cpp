// Costs of the device services as the game calls them. File-backed cases write to a fresh
// temporary directory, never to the user's data.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/JavaBridge.h"
#include "platform/device/LocalClock.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/PreferenceStore.h"
#include "services/VibrationsHelper.h"
#include "services/notification/NotificationService.h"
#include "services/storage/PreferenceService.h"

namespace {

using Tamwick::Storage::PreferenceService;

// Owns a directory for the length of a scope: the constructor makes it and the destructor removes
// it with everything inside. The benchmarks declare it before the store that writes there.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "farmrace-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so by the time pattern is copied into
        // path_ it holds the real name. When it fails it returns null, and the exception stops the
        // benchmark before anything is written.
        path_ = mkdtemp(pattern.data()) ? pattern : throw std::runtime_error("no temporary directory");
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A store like the game's: the level, five nicknames, the gender and the two settings.
void FillLikeTheGame(engine::PreferenceStore& store) {
    store.SetInt("CurrentLevel", 17);
    for (const char* key : {"PlayerPseudo", "BotPlayer1Pseudo", "BotPlayer2Pseudo", "BotPlayer3Pseudo"}) {
        store.SetString(key, "FarmerJoe42");
    }
    for (const char* key : {"PlayerGender", "SOUND_KEY", "VIBRATE_KEY"}) store.SetInt(key, 1);
}

// The store has no file, and the key is filled in before the loop, so the timed call asks for a
// value that is present and the disk plays no part.
void BM_GetBool(benchmark::State& state) {
    engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>());
    FillLikeTheGame(engine::PreferenceStore::Current());
    for (auto _ : state) benchmark::DoNotOptimize(PreferenceService::Get<bool>("SOUND_KEY", true));
    engine::PreferenceStore::SetCurrent(nullptr);
}
BENCHMARK(BM_GetBool);

// Every change reaches the disk: temporary file, fsync, rename, fsync of the directory.
void BM_SetIntOnFile(benchmark::State& state) {
    TempDir dir;
    engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>(dir.Path() / "preferences.json"));
    FillLikeTheGame(engine::PreferenceStore::Current());
    int level = 0;
    // The level rises with each iteration, so a write is never a repeat of the value already
    // stored.
    for (auto _ : state) PreferenceService::Set<int>("CurrentLevel", ++level);
    // The current store is let go while its directory still exists; dir removes the directory only
    // at the closing brace.
    engine::PreferenceStore::SetCurrent(nullptr);
}
BENCHMARK(BM_SetIntOnFile)->Unit(benchmark::kMicrosecond);

void BM_OpenStoreFile(benchmark::State& state) {
    TempDir dir;
    const auto file = dir.Path() / "preferences.json";
    // This store is a temporary that is gone at the end of the statement, so the loop opens a file
    // that no other store object holds.
    FillLikeTheGame(*std::make_unique<engine::PreferenceStore>(file));
    // A new store is constructed in each iteration, so the timing covers opening as well as the
    // one lookup.
    for (auto _ : state) benchmark::DoNotOptimize(engine::PreferenceStore(file).GetInt("CurrentLevel", 1));
}
BENCHMARK(BM_OpenStoreFile)->Unit(benchmark::kMicrosecond);

// The request made at every scene load: cancel everything, schedule five.
void BM_MixedRequest(benchmark::State& state) {
    TempDir dir;
    // Argument 0 keeps the reminders in memory and 1 puts them in a file; the difference between
    // the two results is the price of the file.
    if (state.range(0)) {
        engine::LocalNotifications::SetCurrent(std::make_unique<engine::LocalNotifications>(dir.Path() / "reminders.json"));
    } else {
        engine::LocalNotifications::SetCurrent(std::make_unique<engine::LocalNotifications>());
    }
    Tamwick::Notification::Models::NotificationStrategy request;
    request.Type = Tamwick::Notification::Models::NotificationStrategyTypes::MIXED;
    request.Title = "The race will start soon !";
    request.Text = "Come on, a player is missing for the race";
    // From the second iteration on, the request meets the reminders scheduled by the one before,
    // so cancelling is part of the usual cost measured here.
    for (auto _ : state) Tamwick::Notification::NotificationService::CreateFromStrategy(request);
    engine::LocalNotifications::SetCurrent(nullptr);
}
BENCHMARK(BM_MixedRequest)->Arg(0)->Arg(1)->ArgName("onFile")->Unit(benchmark::kMicrosecond);

void BM_TimedVibration(benchmark::State& state) {
    engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>());
    for (auto _ : state) VibrationsHelper::Vibrate(40);
    // Cleared after the loop, so that the clearing is not timed and no calls are left for the
    // benchmarks that follow.
    engine::JavaBridge::ClearCalls();
    engine::PreferenceStore::SetCurrent(nullptr);
}
BENCHMARK(BM_TimedVibration);

}  // namespace
