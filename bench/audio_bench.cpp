// What the audio device's callback costs: mixing one buffer of 1024 frames (about 21 ms of
// sound) with several clips playing.

#include <benchmark/benchmark.h>

#include <vector>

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

}  // namespace
