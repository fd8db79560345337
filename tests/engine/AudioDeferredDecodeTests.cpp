/*
 * Checks that a WAV clip is loaded from its header alone and decoded only when its samples are
 * needed. WriteWav makes small files in several formats, and a parameterised test compares the
 * length promised by LoadWav with what DecodeWav finds. The remaining tests play clips through
 * AudioSource, with and without a device that reads samples, and watch the decode counter.
 * Temporary files carry the process id in their path, so parallel runs do not collide.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixerSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::AudioMixerSystem;
using engine::AudioSource;

// Writes a WAV file: a "fmt " chunk (16 bytes, or 20 with the ADPCM samples-per-block word), an
// optional "fact" chunk, and `body` as the data chunk, whose size field says `dataSize` (the
// body's own size when negative).
void WriteWav(const fs::path& file, uint16_t tag, uint16_t channels, uint32_t rate, uint16_t blockAlign, uint16_t bits,
              const std::vector<unsigned char>& body, long dataSize = -1, uint16_t samplesPerBlock = 0) {
    std::vector<unsigned char> out;
    // WAV numbers are little-endian, so the low byte goes first.
    auto u16 = [&](uint32_t v) {
        out.push_back(static_cast<unsigned char>(v & 0xFF));
        out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
    };
    // Low half first, which keeps the whole number little-endian.
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // Copies exactly four characters and leaves out the terminating zero, as chunk names have a
    // fixed width.
    auto tagText = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    const bool adpcm = tag == 0x11;
    tagText("RIFF");
    u32(0);  // filled below
    tagText("WAVE");
    tagText("fmt ");
    // ADPCM adds 4 bytes to the 16: a 2-byte extension size and the 2-byte samples-per-block word.
    u32(adpcm ? 20 : 16);
    u16(tag);
    u16(channels);
    u32(rate);
    u32(rate * blockAlign);
    u16(blockAlign);
    u16(bits);
    if (adpcm) {
        // The size in bytes of the extension, which is just the word that follows.
        u16(2);
        u16(samplesPerBlock);
        tagText("fact");
        u32(4);
        u32(1);  // a wrong count: SDL goes by the blocks, and so must the header's length
    }
    tagText("data");
    // A dataSize larger than the body gives a file that ends before its header says it does.
    u32(static_cast<uint32_t>(dataSize < 0 ? static_cast<long>(body.size()) : dataSize));
    out.insert(out.end(), body.begin(), body.end());
    // The RIFF size leaves out its own tag and size field, 8 bytes together. It is known only now,
    // so it is written over the placeholder at bytes 4 to 7.
    const auto riff = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + static_cast<size_t>(i)] = static_cast<unsigned char>((riff >> (8 * i)) & 0xFF);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// Repeatable bytes that vary from one to the next: 0, 37, 74 and so on, wrapping at 256, so that
// the eighth is 3. Samples that are dropped or shifted then show up in a comparison.
std::vector<unsigned char> Ramp(size_t bytes) {
    std::vector<unsigned char> b(bytes);
    for (size_t i = 0; i < bytes; ++i) b[i] = static_cast<unsigned char>((i * 37) & 0xFF);
    return b;
}

// IMA ADPCM blocks with a valid header (sample 0, step index 0) a channel, then nibbles.
std::vector<unsigned char> AdpcmBlocks(int blocks, uint16_t blockAlign, uint16_t channels, size_t extraBytes = 0) {
    std::vector<unsigned char> b;
    for (int k = 0; k < blocks; ++k) {
        for (uint16_t c = 0; c < channels; ++c) b.insert(b.end(), {0, 0, 0, 0});
        // Fills the block up to blockAlign after the 4 header bytes a channel. The mask 0x77
        // clears the top bit of each nibble, which is the sign in IMA ADPCM, and k makes the
        // blocks differ.
        for (size_t i = 4u * channels; i < blockAlign; ++i) b.push_back(static_cast<unsigned char>((i * 13 + static_cast<size_t>(k)) & 0x77));
    }
    // Fewer bytes than a block leave a partial one at the end of the data.
    for (size_t i = 0; i < extraBytes; ++i) b.push_back(0x11);
    return b;
}

// One row of the format table. Apart from the name, the fields are passed on to WriteWav.
struct WavCase {
    const char* name;
    uint16_t tag, channels;
    uint32_t rate;
    uint16_t blockAlign, bits;
    std::vector<unsigned char> body;
    long dataSize;
    uint16_t samplesPerBlock;
};

// The rates differ so that the length has to hold after conversion to the mix rate too.
// Pcm16OddBytes ends in half a sample, and Pcm16CutShort claims 10000 bytes but has 2000. The
// float case holds zeros, since arbitrary bytes can form NaNs, which are unequal even to
// themselves. For ADPCM, 256 bytes less a 4-byte header leave 504 nibbles, and the header's own
// sample makes 505.
std::vector<WavCase> WavCases() {
    return {
        {"Pcm16Mono22k", 1, 1, 22050, 2, 16, Ramp(2 * 2205), -1, 0},
        {"Pcm16Stereo48k", 1, 2, 48000, 4, 16, Ramp(4 * 4800), -1, 0},
        {"Pcm8Mono44k", 1, 1, 44100, 1, 8, Ramp(4410), -1, 0},
        {"Pcm24Stereo96k", 1, 2, 96000, 6, 24, Ramp(6 * 960), -1, 0},
        {"Float32Mono11k", 3, 1, 11025, 4, 32, std::vector<unsigned char>(4 * 1103, 0), -1, 0},
        {"Pcm16OddBytes", 1, 1, 22050, 2, 16, Ramp(2 * 1000 + 1), -1, 0},
        {"Pcm16CutShort", 1, 1, 22050, 2, 16, Ramp(2 * 1000), 2 * 5000, 0},
        {"AdpcmMono48k", 0x11, 1, 48000, 256, 4, AdpcmBlocks(20, 256, 1), -1, 505},
        {"AdpcmStereo22kPartialBlock", 0x11, 2, 22050, 512, 4, AdpcmBlocks(6, 512, 2, 300), -1, 505},
    };
}

class AudioDeferredDecode : public testsupport::EngineTest, public ::testing::WithParamInterface<WavCase> {
protected:
    // Creates the directory on demand, and TearDown removes it whole, even when an assertion ended
    // the test early.
    fs::path File(const std::string& name) const {
        const fs::path dir = fs::temp_directory_path() / ("skystrike_defer_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir / (name + ".wav");
    }
    void TearDown() override {
        fs::remove_all(fs::temp_directory_path() / ("skystrike_defer_" + std::to_string(::getpid())));
    }
};

// Loading reads the header only, yet promises the very length (and, once read, the very samples)
// that decoding the whole file at once gives.
TEST_P(AudioDeferredDecode, TheHeaderGivesTheLengthThatTheDecoderFinds) {
    const WavCase& c = GetParam();
    const fs::path file = File(c.name);
    WriteWav(file, c.tag, c.channels, c.rate, c.blockAlign, c.bits, c.body, c.dataSize, c.samplesPerBlock);
    // The counter is shared by all clips, so tests compare it with its value before the step.
    const int before = AudioClip::decodeCount();
    auto lazy = AudioClip::LoadWav(file);
    ASSERT_TRUE(lazy);
    EXPECT_FALSE(lazy->decoded());
    EXPECT_EQ(AudioClip::decodeCount(), before) << "loading decoded the file";

    std::string why;
    auto eager = AudioClip::DecodeWav(file, &why);
    ASSERT_TRUE(eager) << why;
    EXPECT_GT(eager->samples(), 0);
    EXPECT_EQ(lazy->samples(), eager->samples());
    // Mono files report 2 as well: the clip describes the samples in the mixer's format, not the
    // file's.
    EXPECT_EQ(lazy->channels(), 2);
    EXPECT_EQ(lazy->frequency(), AudioClip::kMixFrequency);
    EXPECT_FALSE(lazy->decoded()) << "asking for the length decoded it";

    // Reading the samples is what makes the lazy clip decode, so this has to come after the checks
    // that it has not.
    EXPECT_EQ(lazy->data(), eager->data());
    EXPECT_TRUE(lazy->decoded());
    fs::remove(file);
}

// Uses the row's name as the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, AudioDeferredDecode, ::testing::ValuesIn(WavCases()),
                         [](const auto& param) { return std::string(param.param.name); });

// A device that reads samples but renders nothing itself (the SDL device without speakers).
class ReadingDevice final : public engine::AudioDevice {
public:
    int frequency() const override { return AudioClip::kMixFrequency; }
    // Moves the playing sources on by real time, as an output would, and produces no sound.
    void Update(AudioMixerSystem& mixer, float realDeltaSeconds) override { mixer.Advance(static_cast<double>(realDeltaSeconds)); }
};

class AudioFirstPlay : public testsupport::EngineTest {
protected:
    // Turns playOnAwake off so that playback begins with the test's own call.
    AudioSource& Source(std::shared_ptr<AudioClip> clip) {
        auto& source = engine::GameObject::Create("Speaker").AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.clip = std::move(clip);
        return source;
    }
    fs::path file_ = fs::temp_directory_path() / ("skystrike_firstplay_" + std::to_string(::getpid()) + ".wav");
    ~AudioFirstPlay() override { fs::remove(file_); }
};

TEST_F(AudioFirstPlay, ARealOutputDecodesAClipOnItsFirstPlayOnly) {
    WriteWav(file_, 1, 1, 22050, 2, 16, Ramp(2 * 2205));
    auto clip = AudioClip::LoadWav(file_);
    ASSERT_TRUE(clip);
    // Installed before the first Play, because whether there is an output decides if that play
    // decodes.
    engine().system<AudioMixerSystem>().SetDevice(std::make_unique<ReadingDevice>());
    AudioSource& source = Source(clip);
    const int before = AudioClip::decodeCount();
    source.Play();
    EXPECT_TRUE(clip->decoded());
    source.PlayOneShot(clip);
    source.Play();
    // Two plays and a one-shot of the same clip share a single decode.
    EXPECT_EQ(AudioClip::decodeCount(), before + 1);
}

TEST_F(AudioFirstPlay, WithoutOutputAClipPlaysItsLengthUndecoded) {
    WriteWav(file_, 1, 1, 22050, 2, 16, Ramp(2 * 2205));  // 0.1 s
    auto clip = AudioClip::LoadWav(file_);
    ASSERT_TRUE(clip);
    AudioSource& source = Source(clip);
    const int before = AudioClip::decodeCount();
    source.Play();
    // No device was set here, so time alone moves the source: 0.05 s is inside the clip, and the
    // seven ticks below bring it to 0.12 s, past the end.
    Tick(5, 0.01f);
    EXPECT_TRUE(source.isPlaying());
    Tick(7, 0.01f);
    EXPECT_FALSE(source.isPlaying()) << "still playing after its 0.1 s";
    EXPECT_FALSE(clip->decoded());
    EXPECT_EQ(AudioClip::decodeCount(), before);
}

// The file is read again at the first play: one that has gone bad since its header was read
// (replaced on disk) is named once, and the clip plays its length as silence.
TEST_F(AudioFirstPlay, AClipThatNoLongerDecodesIsNamedAtItsFirstPlayAndIsSilence) {
    WriteWav(file_, 1, 1, 48000, 2, 16, Ramp(2 * 480));
    auto clip = AudioClip::LoadWav(file_);
    ASSERT_TRUE(clip);
    // Replaced after the header was read, so the clip still knows its length but can no longer get
    // its samples.
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << "not a wave file any more";
    EXPECT_TRUE(log().errors().empty());

    engine().system<AudioMixerSystem>().SetDevice(std::make_unique<ReadingDevice>());
    AudioSource& source = Source(clip);
    source.Play();
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_NE(log().errors()[0].find(file_.string()), std::string::npos) << log().errors()[0];
    // Asking again still reports failure, and the error count at the end stays at one.
    EXPECT_FALSE(clip->Decode());
    EXPECT_EQ(clip->samples(), 480);
    // The length from the header is kept: 480 samples for each of two channels, 960 floats, all
    // zero.
    ASSERT_EQ(clip->data().size(), 2u * 480u);
    for (float s : clip->data()) ASSERT_EQ(s, 0.0f);
    // No tick has run since Play, so the silent clip is still within its length.
    EXPECT_TRUE(source.isPlaying());
    source.Play();
    EXPECT_EQ(log().errors().size(), 1u) << "reported once";
}

}  // namespace
