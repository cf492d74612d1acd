// What the audio device's callback costs: mixing one buffer of 1024 frames (about 21 ms of
// sound) with several clips playing. And what loading the game's clips costs, as 16-bit PCM
// (the desktop's) and packed (the browser's).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

using namespace engine;

namespace {

void MixOneDeviceBuffer(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    // Ten seconds, so no voice ends during the run.
    const auto clip = std::make_shared<AudioClip>("tone", std::vector<float>(AudioClip::kSampleRate * 10 * 2, 0.01f));
    AudioMixer mixer;
    for (int i = 0; i < voices; ++i) mixer.Play(clip, 0.5f);
    std::vector<float> out(1024 * AudioClip::kChannels);
    std::size_t mixed = 0;
    for (auto _ : state) {
        mixer.Mix(out);
        benchmark::DoNotOptimize(out.data());
        if (++mixed * 1024 > AudioClip::kSampleRate * 9) {
            state.PauseTiming();
            mixer.StopAll();
            for (int i = 0; i < voices; ++i) mixer.Play(clip, 0.5f);
            mixed = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(MixOneDeviceBuffer)->Arg(1)->Arg(4)->Arg(32);

// Arg 0: content/Sounds as it is; 1: the packed copies. Files are read once, before timing.
void DecodeEveryGameSound(benchmark::State& state) {
    const std::filesystem::path folder = state.range(0) == 0 ? std::filesystem::path(FARMRACE_CONTENT_DIR) / "Sounds"
                                                              : std::filesystem::path(FARMRACE_PACKED_SOUNDS);
    std::vector<std::string> files;
    std::size_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        bytes += files.back().size();
    }
    for (auto _ : state) {
        for (const std::string& file : files) {
            auto clip = AudioClip::FromWav(std::as_bytes(std::span(file)), "bench");
            if (!clip) state.SkipWithError("a game sound did not decode");
            benchmark::DoNotOptimize(clip);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(DecodeEveryGameSound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
