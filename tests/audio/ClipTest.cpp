#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>

#include <unistd.h>

#include <cstring>

#include "WavBytes.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"

using namespace engine;
using wav_bytes::Format;

namespace {

struct FormatCase {
    const char* name;
    Format format;
    int rate;
    int channels;
};

TEST(AudioClipDecoding, EveryFormatBecomesFloatStereoAtTheMixRate) {
    const FormatCase cases[] = {
        {"8-bit stereo 22.05 kHz", Format::U8, 22050, 2},
        {"16-bit mono 44.1 kHz", Format::S16, 44100, 1},
        {"24-bit stereo 96 kHz", Format::S24, 96000, 2},
        {"float mono 48 kHz", Format::F32, 48000, 1},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A quarter second of a steady level, different on the two sides when there are two.
        const int frames = c.rate / 4;
        // A constant level keeps its value through resampling, so one expected number serves for
        // every rate.
        const auto bytes = wav_bytes::Make(c.format, c.rate, c.channels, frames,
                                           [](int, int channel) { return channel == 0 ? 0.5 : -0.25; });
        std::string error;
        const auto clip = AudioClip::FromWav(bytes, "test", &error);
        ASSERT_TRUE(clip) << error;
        // A quarter second is 12000 frames at the 48 kHz mix rate. The margin takes up the
        // resampler's edges and the rounding of the input: 22050 / 4 is cut to 5512 frames.
        EXPECT_NEAR(static_cast<double>(clip->Frames()), AudioClip::kSampleRate / 4.0, 64.0);
        // Samples are interleaved, so the frame is halved before it is multiplied by the channels:
        // the index then falls on a left sample and the next one is its right partner. The middle
        // also keeps clear of the ends, where resampling can bend the level.
        const std::size_t middle = clip->Frames() / 2 * AudioClip::kChannels;
        // The tolerance has to cover 8-bit input, whose steps are 1/128, about 0.008.
        EXPECT_NEAR(clip->Samples()[middle], 0.5f, 0.01f);
        EXPECT_NEAR(clip->Samples()[middle + 1], c.channels == 1 ? 0.5f : -0.25f, 0.01f)
            << "mono plays on both sides";
    }
}

// A run nobody hears only measures its clips: the length must be the decoded one, and the
// bytes are checked as closely, since a damaged file must still give no clip.
TEST(AudioClipDecoding, MeasuredOnlyClipsHaveTheDecodedLengthAndNoSamples) {
    struct Reset {
        ~Reset() { AudioClip::SetSamplesSkipped(false); }
    } reset;
    for (const FormatCase& c : {FormatCase{"16-bit mono 16 kHz", Format::S16, 16000, 1},
                                FormatCase{"float stereo 48 kHz", Format::F32, 48000, 2},
                                FormatCase{"8-bit stereo 22.05 kHz", Format::U8, 22050, 2}}) {
        SCOPED_TRACE(c.name);
        const auto bytes = wav_bytes::Make(c.format, c.rate, c.channels, c.rate / 3, [](int, int) { return 0.5; });
        AudioClip::SetSamplesSkipped(false);
        const auto decoded = AudioClip::FromWav(bytes, "test");
        AudioClip::SetSamplesSkipped(true);
        const auto measured = AudioClip::FromWav(bytes, "test");
        ASSERT_TRUE(decoded && measured);
        EXPECT_NEAR(static_cast<double>(measured->Frames()), static_cast<double>(decoded->Frames()), 2.0);
        EXPECT_TRUE(measured->Samples().empty());
        std::vector<std::byte> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
        EXPECT_EQ(AudioClip::FromWav(cut, "cut"), nullptr) << "the header still claims the whole sound";
    }
}

// Mono is converted on its own and doubled; the samples must be exactly those SDL makes of the
// same sound on two channels, at rates it resamples by a whole factor, an uneven one and none.
TEST(AudioClipDecoding, MonoConvertsBitForBitAsTheSameSoundOnTwoChannels) {
    for (const int rate : {16000, 44100, 48000}) {
        SCOPED_TRACE(rate);
        // Ignores the channel, so the stereo version carries the same wave on both sides, and
        // varies from frame to frame so that a shifted or differently filtered result would show.
        const auto tone = [](int f, int) { return 0.8 * std::sin(f * 0.05) * std::cos(f * 0.0031); };
        const int frames = rate / 5;
        const auto mono = AudioClip::FromWav(wav_bytes::Make(Format::S16, rate, 1, frames, tone), "mono");
        const auto stereo = AudioClip::FromWav(wav_bytes::Make(Format::S16, rate, 2, frames, tone), "stereo");
        ASSERT_TRUE(mono && stereo);
        ASSERT_EQ(mono->Samples().size(), stereo->Samples().size());
        // Compares bytes, which is stricter than comparing floats: 0.0 and -0.0 would differ here.
        // The size check above keeps memcmp inside both buffers.
        EXPECT_EQ(std::memcmp(mono->Samples().data(), stereo->Samples().data(), mono->Samples().size() * sizeof(float)), 0);
    }
}

TEST(AudioClipDecoding, DamagedBytesGiveNoClipAndAReason) {
    auto good = wav_bytes::Make(Format::S16, 44100, 1, 100, [](int, int) { return 0.1; });
    auto noChannels = good;
    noChannels[22] = std::byte{0};  // channel count in the format chunk
    auto notWave = good;
    notWave[8] = std::byte{'X'};
    // Damaged headers that would ask for far more memory than the file holds.
    const auto patched = [&](std::size_t at, std::uint32_t value, int bytes = 4) {
        auto out = good;
        for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::byte>((value >> (8 * i)) & 0xff);
        return out;
    };
    const auto longest = wav_bytes::Make(Format::U8, 8000, 1, 8000 * 61, [](int, int) { return 0.0; });
    // 90 s of 8 kHz bytes, which under a second format chunk of 8 channels at 192 kHz look like
    // a tenth of a second: the decoder and the check must not read different chunks.
    const auto slow = wav_bytes::Make(Format::U8, 8000, 1, 1, [](int, int) { return 0.0; });
    const auto fast = wav_bytes::Make(Format::F32, 192000, 8, 1, [](int, int) { return 0.0; });
    const auto chunks = [](std::initializer_list<std::vector<std::byte>> parts) {
        std::vector<std::byte> out = {std::byte{'R'}, std::byte{'I'}, std::byte{'F'}, std::byte{'F'}, {}, {}, {}, {},
                                      std::byte{'W'}, std::byte{'A'}, std::byte{'V'}, std::byte{'E'}};
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        const auto riff = static_cast<std::uint32_t>(out.size() - 8);
        for (int i = 0; i < 4; ++i) out[4 + static_cast<std::size_t>(i)] = static_cast<std::byte>((riff >> (8 * i)) & 0xff);
        return out;
    };
    const std::vector<std::byte> slowFormat(slow.begin() + 12, slow.begin() + 36), fastFormat(fast.begin() + 12, fast.begin() + 36);
    constexpr std::uint32_t kDataBytes = 720000;
    std::vector<std::byte> data = {std::byte{'d'}, std::byte{'a'}, std::byte{'t'}, std::byte{'a'}};
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::byte>((kDataBytes >> (8 * i)) & 0xff));
    data.resize(8 + kDataBytes, std::byte{0x80});
    const std::pair<const char*, std::vector<std::byte>> cases[] = {
        {"a rate of 1 Hz", patched(24, 1)},
        {"a rate of 4 GHz", patched(24, 0xFFFFFFFF)},
        {"a data chunk larger than the file", patched(40, 0xFFFFFF00)},
        {"a RIFF size larger than the file", patched(4, 0x7FFFFFFF)},
        {"a block size that does not match", patched(32, 7, 2)},
        {"32 bits per sample claimed for 16", patched(34, 32, 2)},
        {"longer than a minute", longest},
        {"empty", {}},
        {"text", wav_bytes::FromText("this is not a sound")},
        {"header cut short", std::vector<std::byte>(good.begin(), good.begin() + 20)},
        {"no channels", noChannels},
        {"not WAVE", notWave},
        {"two format chunks, the long one first", chunks({slowFormat, fastFormat, data})},
        {"two format chunks, the long one last", chunks({fastFormat, slowFormat, data})},
        {"a format chunk after the data", chunks({fastFormat, data, slowFormat})},
        {"two data chunks", chunks({fastFormat, data, data})},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(AudioClip::FromWav(bytes, "broken", &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

// The browser's packed clips: whole blocks, of which the last is padded; the frame count in
// the file, not the blocks, sets the clip's length, whether decoded or only measured.
TEST(AudioClipDecoding, ImaAdpcmDecodesToItsFrameCountWithoutThePadding) {
    struct Reset {
        ~Reset() { AudioClip::SetSamplesSkipped(false); }
    } reset;
    const auto bytes = wav_bytes::MakeImaAdpcm(48000, {1000, -2000}, 90, 32);  // 25 frames a block, the last 15
    std::string error;
    const auto clip = AudioClip::FromWav(bytes, "packed", &error);
    ASSERT_TRUE(clip) << error;
    ASSERT_EQ(clip->Frames(), 90u);
    EXPECT_NEAR(clip->Samples()[100], 1000.0f / 32768, 1e-4f);
    EXPECT_NEAR(clip->Samples()[101], -2000.0f / 32768, 1e-4f) << "each channel has its own header";
    AudioClip::SetSamplesSkipped(true);
    const auto measured = AudioClip::FromWav(bytes, "packed");
    ASSERT_TRUE(measured);
    EXPECT_EQ(measured->Frames(), 90u);
}

TEST(AudioClipDecoding, DamagedImaAdpcmGivesNoClipAndAReason) {
    // Mono, 65 frames a block, 100 frames: two blocks of 36 bytes from byte 60 on.
    const auto good = wav_bytes::MakeImaAdpcm(48000, {1000}, 100, 36);
    ASSERT_TRUE(AudioClip::FromWav(good, "good")) << "the undamaged file decodes";
    const auto patched = [&](std::size_t at, std::uint32_t value, int bytes) {
        auto out = good;
        for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::byte>((value >> (8 * i)) & 0xff);
        return out;
    };
    const struct {
        const char* name;
        std::vector<std::byte> bytes;
        const char* reason;
    } cases[] = {
        {"a step index beyond the table in the second block", patched(60 + 36 + 2, 89, 1), "block header"},
        {"a block header's spare byte set", patched(63, 1, 1), "block header"},
        {"more frames than the blocks hold", patched(48, 131, 4), "frame count"},
        {"a whole block more than the frames need", patched(48, 65, 4), "frame count"},
        {"no frame count", patched(40, 0x74786166, 4), "fact"},  // "faxt"
        {"samples per block the block cannot hold", patched(38, 66, 2), "samples per block"},
        {"a block size that is not a multiple of four", patched(32, 34, 2), "block size"},
        {"three bits per sample", patched(34, 3, 2), "sample size"},
        {"the data cut inside a block, its size mended", patched(56, 71, 4), "whole number of blocks"},
        {"the file cut short", std::vector<std::byte>(good.begin(), good.begin() + 100), "more bytes than the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(AudioClip::FromWav(c.bytes, "broken", &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AudioClipDecoding, TheCostliestSoundWithinTheBoundsStillDecodes) {
    // Most conversion memory for its bytes: 8 channels of 8-bit samples at 8 kHz, near a minute.
    const auto costly = wav_bytes::Make(Format::U8, 8000, 8, 8000 * 59, [](int, int) { return 0.0; });
    std::string error;
    const auto clip = AudioClip::FromWav(costly, "costly", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->Length(), 59.0f, 0.01f);
}

TEST(AudioClipDecoding, OneByteAtAnOddRateConvertsWithoutFault) {
    // Found by fuzzing: the conversion leaves no samples, which once reached memcpy as null.
    const auto tiny = wav_bytes::Make(Format::U8, 65535, 1, 1, [](int, int) { return 0.0; });
    std::string error;
    // One frame at 65535 Hz is about 0.73 of a frame at 48 kHz, so a clip with no frames or with
    // one is accepted, but not a null clip.
    const auto clip = AudioClip::FromWav(tiny, "tiny", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_LE(clip->Frames(), 1u);
}

class AudioClipResource : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "Sounds");
        // Already at the mix rate, so its 480 frames come through decoding unchanged and can be
        // compared exactly.
        const auto good = wav_bytes::Make(Format::S16, 48000, 1, 480, [](int, int) { return 0.2; });
        std::ofstream(root / "Sounds" / "beep.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
        // Both streams are temporaries that close at the end of their statement, so the files are
        // complete before a test loads them.
        std::ofstream(root / "Sounds" / "broken.wav") << "RIFF but nothing after it";
        Resources::SetRoot(root);
    }
    void TearDown() override {
        // Done before the directory is deleted, so that the root does not stay on a path that is
        // gone for the tests that follow.
        Resources::SetRoot(FARMRACE_CONTENT_DIR);
        std::filesystem::remove_all(root);
    }
    // Named after the process: other checkouts may run this test at the same moment.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("farmrace_audio_clip_test_" + std::to_string(getpid()));
};

TEST_F(AudioClipResource, PathsNameFilesUnderSoundsAndLoadOnce) {
    const auto clip = AudioClip::LoadResource("Sounds/beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frames(), 480u);
    EXPECT_EQ(AudioClip::LoadResource("Sounds/beep"), clip) << "a clip is decoded once and shared";

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(AudioClip::LoadResource("Sounds/missing"), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a path that names nothing is not an error";

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(AudioClip::LoadResource("Sounds/broken"), nullptr);
    // The second load must be answered from the remembered failure; decoding again would print the
    // message again.
    EXPECT_EQ(AudioClip::LoadResource("Sounds/broken"), nullptr);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("Sounds/broken"), std::string::npos) << message;
    // The first and last match coincide when there is exactly one, but also when there is none,
    // which is why the line above must hold too.
    EXPECT_EQ(message.find("Sounds/broken"), message.rfind("Sounds/broken")) << "one message, not one per load";

    // The damage that once cost a won race: a header that claims 1 Hz. Silent, one message,
    // and nothing thrown at whoever wanted the sound.
    auto oneHertz = wav_bytes::Make(Format::S16, 44100, 1, 44100, [](int, int) { return 0.1; });
    // Bytes 24 to 27 are the sample rate, low byte first. 44100 is 0xAC44, so the second byte has
    // to be cleared as well for the header to read 1.
    oneHertz[24] = std::byte{1};
    oneHertz[25] = oneHertz[26] = oneHertz[27] = std::byte{0};
    std::ofstream(root / "Sounds" / "slow.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(oneHertz.data()), static_cast<std::streamsize>(oneHertz.size()));
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(EXPECT_EQ(AudioClip::LoadResource("Sounds/slow"), nullptr));
    const std::string slow = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(slow.find("cannot load sound 'Sounds/slow': unsupported sample rate"), std::string::npos) << slow;

    EXPECT_EQ(AudioClip::LoadResource("../farmrace_audio_clip_test/Sounds/beep"), nullptr)
        << "paths stay under the content root";
}

TEST_F(AudioClipResource, AClipDecodedOnAnotherThreadIsTheOneTheCacheHandsOut) {
    auto decoding = std::async(std::launch::async, [] { return AudioClip::Load("Sounds/beep"); });
    // Waits for the worker to finish, so the cache calls below all happen on this thread.
    const auto clip = decoding.get();
    ASSERT_TRUE(clip);
    EXPECT_NE(AudioClip::Load("Sounds/beep"), clip) << "Load decodes afresh each time";
    // Has to come before the first LoadResource of this path, which would otherwise decode and
    // cache a clip of its own.
    AudioClip::AddResource("Sounds/beep", clip);
    EXPECT_EQ(AudioClip::LoadResource("Sounds/beep"), clip);
    AudioClip::AddResource("Sounds/beep", AudioClip::Load("Sounds/beep"));
    EXPECT_EQ(AudioClip::LoadResource("Sounds/beep"), clip) << "a cached clip is not replaced";
    EXPECT_EQ(AudioClip::Load("Sounds/missing"), nullptr);

    // A file that does not decode is said once, by Load, and cached as none.
    ::testing::internal::CaptureStderr();
    // The failed Load hands over null, and caching that null is what keeps the LoadResource below
    // from trying the file again and printing a second message.
    AudioClip::AddResource("Sounds/broken", AudioClip::Load("Sounds/broken"));
    EXPECT_EQ(AudioClip::LoadResource("Sounds/broken"), nullptr);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("Sounds/broken"), std::string::npos) << message;
    EXPECT_EQ(message.find("Sounds/broken"), message.rfind("Sounds/broken")) << "one message, not one per load";
}

TEST(GameSounds, EveryClipTheGameNamesIsAudible) {
    for (const char* key : {"victory-applause", "perfect", "shake", "complete"}) {
        SCOPED_TRACE(key);
        const auto clip = AudioClip::LoadResource(std::string("Sounds/") + key);
        ASSERT_TRUE(clip) << "content/Sounds/" << key << ".wav";
        EXPECT_GT(clip->Length(), 0.1f);
        EXPECT_LT(clip->Length(), 5.0f) << "feedback sounds are short";
        float peak = 0.0f;
        // Takes both channels together, since the samples are interleaved, and uses the absolute
        // value so that a negative peak counts too.
        for (float s : clip->Samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.3f) << "not silent";
        EXPECT_LT(peak, 0.95f) << "headroom left for mixing";
    }
}

// The browser downloads the clips packed (tools/pack_sounds.py); decoded, each must stay close
// to its original, sample for sample, and as long. A clip the packer kept is the same file.
TEST(GameSounds, PackedClipsDecodeCloseToTheirOriginals) {
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::byte> bytes(chars.size());
        std::memcpy(bytes.data(), chars.data(), chars.size());
        return bytes;
    };
    int packed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(FARMRACE_CONTENT_DIR) / "Sounds")) {
        const auto name = entry.path().filename();
        SCOPED_TRACE(name.string());
        const auto originalBytes = read(entry.path());
        const auto packedBytes = read(std::filesystem::path(FARMRACE_PACKED_SOUNDS) / name);
        ASSERT_FALSE(packedBytes.empty()) << "every clip has a packed file";
        if (packedBytes == originalBytes) continue;
        ++packed;
        EXPECT_LT(packedBytes.size(), originalBytes.size() / 3);
        const auto original = AudioClip::FromWav(originalBytes, "original");
        std::string error;
        const auto decoded = AudioClip::FromWav(packedBytes, "packed", &error);
        ASSERT_TRUE(original);
        ASSERT_TRUE(decoded) << error;
        ASSERT_EQ(decoded->Frames(), original->Frames());
        double signal = 0, noise = 0;
        for (std::size_t i = 0; i < original->Samples().size(); ++i) {
            const double s = original->Samples()[i], d = decoded->Samples()[i];
            signal += s * s;
            noise += (s - d) * (s - d);
        }
        EXPECT_GT(10 * std::log10(signal / noise), 20.0) << "signal to error, dB";
    }
    EXPECT_GT(packed, 0) << "the packer packed nothing";
}

}  // namespace
