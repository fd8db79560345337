/*
 * Tests audio from two sides: playback state that advances as simulated frames are ticked, and
 * sample values pulled straight from the mixer into a buffer. Clips are generated in memory with
 * known values, put on sources attached to fresh game objects, and the results are compared with
 * figures worked out by hand. Rendering a block also moves playback on, so the order of ticks and
 * mixes within a test is part of its meaning. The later tests cover clip creation, WAV loading,
 * lookup by resource name, and a device that pulls the mix on its own.
 */
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixerSystem.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioLowPassFilter;
using engine::AudioMixerSystem;
using engine::AudioSource;
using engine::GameObject;

// Clips built at this rate advance one clip frame per output frame at pitch 1, so frame counts
// follow directly from seconds.
constexpr int kRate = AudioClip::kMixFrequency;
constexpr float kPi = 3.14159265358979f;

// The clip is mono, so its sample count is also its frame count: 0.01 s at 48000 gives 480. A
// constant value makes gain arithmetic visible in any single output sample, with no dependence on
// playback position.
std::shared_ptr<AudioClip> ConstantClip(float seconds, float value = 0.5f, int rate = kRate) {
    return AudioClip::FromSamples("constant", std::vector<float>(static_cast<size_t>(seconds * static_cast<float>(rate)), value),
                                  1, rate);
}

// A full-scale reading of this tone has an RMS of amplitude / sqrt(2), about 0.354 for the default
// 0.5. The filter tests divide by that figure to get a pass ratio.
std::shared_ptr<AudioClip> SineClip(float hz, float seconds, float amplitude = 0.5f) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = amplitude * std::sin(2.0f * kPi * hz * static_cast<float>(i) / static_cast<float>(kRate));
    }
    return AudioClip::FromSamples("sine", std::move(s), 1, kRate);
}

// Measures the left channel only, skipping the first fromFrame frames. The sum is kept in double
// so that thousands of small squares don't lose precision. If nothing is left to measure, the
// result is 0 instead of a division by zero.
float Rms(const std::vector<float>& stereo, size_t fromFrame = 0) {
    double sum = 0.0;
    size_t n = 0;
    // The buffer is interleaved left, right, so frame f has its left sample at index 2 * f.
    for (size_t i = 2 * fromFrame; i < stereo.size(); i += 2) {
        sum += static_cast<double>(stereo[i]) * static_cast<double>(stereo[i]);
        ++n;
    }
    return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

class AudioTest : public testsupport::EngineTest {
protected:
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, const char* name = "Speaker") {
        GameObject& go = GameObject::Create(name);
        auto& source = go.AddComponent<AudioSource>();
        // Playback then begins when a test calls Play. Tests about play-on-awake build their
        // source by hand instead of using this helper.
        source.playOnAwake = false;
        source.clip = std::move(clip);
        return source;
    }
    AudioMixerSystem& mixer() { return engine().system<AudioMixerSystem>(); }
    std::vector<float> Mix(int frames) {
        // The buffer starts at 99, far outside the expected values, so frames that MixInto leaves
        // unwritten or merely adds to will fail the comparisons instead of passing as silence.
        std::vector<float> out(2 * static_cast<size_t>(frames), 99.0f);
        mixer().MixInto(out.data(), frames);
        return out;
    }
    // Ticks whole 1/100 s frames of real time.
    void TickSeconds(float seconds) { Tick(static_cast<int>(std::lround(seconds * 100.0f)), 0.01f); }
};

// ---- playback on the null device ----

struct EndCase {
    float pitch;
    float timeScale;
    // Equals the clip length divided by pitch: a one-second clip at pitch 2 lasts 0.5 s. timeScale
    // has no part in it.
    float expectedSeconds;  // of real time until the clip ends
};

class AudioClipEnd : public AudioTest, public ::testing::WithParamInterface<EndCase> {};

// Looks at the source 0.05 s before and 0.05 s after the expected end. At pitch 2 the first look
// comes after 0.45 s, when the clip position is 0.9; the second comes at 0.55 s, past the end. An
// ended source must report time 0 and hold no voice in the mixer.
TEST_P(AudioClipEnd, EndsAfterLengthOverPitchInRealTime) {
    const EndCase c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    AudioSource& source = MakeSource(ConstantClip(1.0f));
    source.pitch = c.pitch;
    source.Play();
    TickSeconds(c.expectedSeconds - 0.05f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), (c.expectedSeconds - 0.05f) * c.pitch, 0.02f);
    TickSeconds(0.1f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_EQ(mixer().voiceCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioClipEnd,
                         ::testing::Values(EndCase{1.0f, 1.0f, 1.0f}, EndCase{2.0f, 1.0f, 0.5f},
                                           EndCase{0.5f, 1.0f, 2.0f},
                                           // Paused game: sounds still run on real time.
                                           EndCase{1.0f, 0.0f, 1.0f}),
                         [](const auto& p) {
                             // Pitch and time scale both go into the name because two of the cases
                             // share pitch 1, and parameterised test names must be unique.
                             return "Pitch" + testsupport::CaseNumber(p.param.pitch) + "_TimeScale" +
                                    testsupport::CaseNumber(p.param.timeScale);
                         });

TEST_F(AudioTest, LoopWrapsTime) {
    AudioSource& source = MakeSource(ConstantClip(1.0f));
    source.loop = true;
    source.Play();
    // Two full passes plus 0.3 s, so the reported time must be 2.3 - 2 = 0.3 and not the total
    // time played.
    TickSeconds(2.3f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3f, 0.02f);
}

TEST_F(AudioTest, PauseHoldsTimeAndUnPauseGoesOn) {
    AudioSource& source = MakeSource(ConstantClip(1.0f));
    source.Play();
    TickSeconds(0.3f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    TickSeconds(2.0f);  // longer than the clip: a paused clip must not end
    EXPECT_NEAR(source.time(), 0.3f, 0.02f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    TickSeconds(0.2f);
    EXPECT_NEAR(source.time(), 0.5f, 0.02f);
}

TEST_F(AudioTest, StopResetsTimeAndPlayStartsOver) {
    AudioSource& source = MakeSource(ConstantClip(1.0f));
    source.Play();
    TickSeconds(0.6f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    source.Play();
    TickSeconds(0.6f);
    EXPECT_TRUE(source.isPlaying()) << "a fresh Play must start from 0, not from 0.6";
    EXPECT_NEAR(source.time(), 0.6f, 0.02f);
}

TEST_F(AudioTest, TimeSetWhileStoppedIsWherePlayStarts) {
    AudioSource& source = MakeSource(ConstantClip(1.0f));
    // The position is set before Play, so 0.75 + 0.2 gives 0.95 below. The further 0.1 s takes it
    // to 1.05, past the one-second clip.
    source.SetTime(0.75f);
    source.Play();
    TickSeconds(0.2f);
    EXPECT_NEAR(source.time(), 0.95f, 0.02f);
    TickSeconds(0.1f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, DeactivationStopsAndPlayOnAwakePlaysOnActivation) {
    GameObject& go = GameObject::Create("Music");
    go.SetActive(false);
    // Built without MakeSource so that playOnAwake keeps its default. The object is inactive while
    // clip and loop are filled in, because activation is what starts playback and the clip has to
    // be there by then.
    auto& source = go.AddComponent<AudioSource>();
    source.clip = ConstantClip(1.0f);
    source.loop = true;
    EXPECT_FALSE(source.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    go.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioTest, PlayOnInactiveSourceWarnsAndPlaysNothing) {
    AudioSource& source = MakeSource(ConstantClip(1.0f));
    source.gameObject().SetActive(false);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    ASSERT_EQ(log().warnings().size(), 1u);
    // The warning must contain the object's name, which lets a reader of the log find the source
    // concerned.
    EXPECT_NE(log().warnings()[0].find("Speaker"), std::string::npos);
}

TEST_F(AudioTest, DestroyedSourceLeavesTheMix) {
    AudioSource& source = MakeSource(ConstantClip(1.0f));
    source.Play();
    engine::Destroy(source.gameObject());
    // The voice count is read after one frame, so the test does not demand that the voice goes
    // within the Destroy call itself.
    Tick();
    EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioTest, ListenerPauseStopsEveryClock) {
    AudioSource& source = MakeSource(ConstantClip(1.0f));
    source.Play();
    TickSeconds(0.2f);
    engine::AudioListener::SetPause(true);
    TickSeconds(1.0f);
    EXPECT_NEAR(source.time(), 0.2f, 0.02f);
    // The pause must silence the output as well as hold the time. These 256 frames last about 5
    // ms, less than the 0.02 s tolerance used for the times around them.
    EXPECT_FLOAT_EQ(Rms(Mix(256)), 0.0f);
    engine::AudioListener::SetPause(false);
    TickSeconds(0.1f);
    EXPECT_NEAR(source.time(), 0.3f, 0.02f);
}

// ---- the mix ----

TEST_F(AudioTest, MixIsTheClipAtVolumeOnBothChannels) {
    AudioSource& source = MakeSource(ConstantClip(0.01f, 0.5f));  // 480 frames
    source.volume = 0.5f;
    source.Play();
    // Asks for 120 frames more than the clip holds, so one block covers both the sound and the
    // silence after its end. Clip value 0.5 times volume 0.5 gives 0.25 on both channels.
    auto out = Mix(600);
    for (int i = 0; i < 480; ++i) {
        ASSERT_FLOAT_EQ(out[2 * i], 0.25f) << "frame " << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], 0.25f) << "frame " << i;
    }
    for (int i = 480; i < 600; ++i) ASSERT_FLOAT_EQ(out[2 * i], 0.0f) << "after the end, frame " << i;
    // No frame is ticked in this test, so the mixer's news that the clip has ended is passed to
    // the source by hand before isPlaying is asked.
    mixer().SyncSources();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, MixKeepsStereoAndAddsSourcesAndListenerVolume) {
    // Eight values in two channels are four frames, exactly what the first Mix call below uses up.
    auto stereo = AudioClip::FromSamples("lr", {0.2f, -0.4f, 0.2f, -0.4f, 0.2f, -0.4f, 0.2f, -0.4f}, 2, kRate);
    ASSERT_TRUE(stereo);
    MakeSource(stereo, "A").Play();
    AudioSource& b = MakeSource(ConstantClip(0.01f, 0.1f), "B");
    b.Play();
    // The listener volume scales the sum of the sources: left (0.2 + 0.1) * 0.5 = 0.15, right
    // (-0.4 + 0.1) * 0.5 = -0.15.
    engine::AudioListener::SetVolume(0.5f);
    auto out = Mix(4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], (0.2f + 0.1f) * 0.5f);
        EXPECT_FLOAT_EQ(out[2 * i + 1], (-0.4f + 0.1f) * 0.5f);
    }
    b.mute = true;
    out = Mix(2);
    EXPECT_FLOAT_EQ(out[0], 0.0f) << "A has ended after 4 frames and B is muted";
    EXPECT_TRUE(b.isPlaying()) << "a muted source still plays";
}

TEST_F(AudioTest, MixResamplesByFrequencyAndPitch) {
    // A ramp at half the output rate: each output frame advances half a clip frame.
    std::vector<float> ramp(100);
    // Each value is its own index / 100, so an output sample tells which clip position it was read
    // from. Output frame 1 reads position 0.5, between two clip frames, and must give the
    // interpolated 0.005.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 100.0f;
    AudioSource& source = MakeSource(AudioClip::FromSamples("ramp", ramp, 1, kRate / 2));
    source.Play();
    auto out = Mix(10);
    for (int k = 0; k < 10; ++k) EXPECT_NEAR(out[2 * k], 0.005f * static_cast<float>(k), 1e-5f);
    // Ten output frames at half a clip frame each have brought playback to position 5. A pitch
    // change must carry on from there, hence the 0.05 at the start of the next block.
    source.pitch = 2.0f;  // now one clip frame per output frame
    out = Mix(10);
    for (int k = 0; k < 10; ++k) EXPECT_NEAR(out[2 * k], 0.05f + 0.01f * static_cast<float>(k), 1e-5f);
}

TEST_F(AudioTest, OneShotPlaysOnTopWithoutTouchingTheClip) {
    AudioSource& source = MakeSource(ConstantClip(1.0f, 0.25f));
    source.Play();
    // The one-shot's own scale applies to its samples: 0.5 * 0.5 = 0.25 is added to the 0.25 of
    // the looping-free main clip.
    source.PlayOneShot(ConstantClip(0.001f, 0.5f), 0.5f);  // 48 frames
    auto out = Mix(96);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.25f);
    // Frame 60 lies past the 48 frames of the one-shot but inside the 96 mixed, so the main clip
    // alone should be heard there.
    EXPECT_FLOAT_EQ(out[2 * 60], 0.25f) << "the one-shot has ended";
    EXPECT_TRUE(source.isPlaying());
    source.PlayOneShot(ConstantClip(1.0f, 0.5f));
    source.Stop();
    EXPECT_EQ(mixer().voiceCount(), 0) << "Stop ends one-shots too";
}

TEST_F(AudioTest, LowPassAttenuatesAHighToneAndPassesALowOne) {
    struct Case {
        float hz;
        bool filtered;
        // Bounds on output RMS over input RMS; 1 means the tone comes through unchanged.
        float minRatio, maxRatio;
    };
    const Case cases[] = {
        {8000.0f, false, 0.95f, 1.05f},
        {8000.0f, true, 0.0f, 0.05f},  // three octaves above a 1 kHz cut-off
        {100.0f, true, 0.95f, 1.05f},
    };
    const float inputRms = 0.5f / std::sqrt(2.0f);
    for (const Case& c : cases) {
        AudioSource& source = MakeSource(SineClip(c.hz, 0.5f));
        if (c.filtered) source.gameObject().AddComponent<AudioLowPassFilter>().cutoffFrequency = 1000.0f;
        source.Play();
        // 9600 frames are 0.2 s, and the first 2400 are left out of the measurement. The remaining
        // 7200 hold whole cycles of both tones, 1200 at 8000 Hz and 15 at 100 Hz, so a cut-off
        // partial cycle does not skew the RMS.
        auto out = Mix(9600);
        float ratio = Rms(out, 2400) / inputRms;  // past the filter's settling
        EXPECT_GE(ratio, c.minRatio) << c.hz << " Hz, filtered " << c.filtered;
        EXPECT_LE(ratio, c.maxRatio) << c.hz << " Hz, filtered " << c.filtered;
        // The source has to be gone before the next case, or its tone would be added to that
        // case's mix.
        engine::Destroy(source.gameObject());
        Tick();
    }
}

TEST_F(AudioTest, LowPassCutoffMovesWhilePlaying) {
    // The four blocks of 4800 frames mixed below take 0.4 s, so the one-second tone does not run
    // out during the test.
    AudioSource& source = MakeSource(SineClip(8000.0f, 1.0f));
    auto& filter = source.gameObject().AddComponent<AudioLowPassFilter>();
    filter.cutoffFrequency = 22000.0f;
    source.Play();
    const float inputRms = 0.5f / std::sqrt(2.0f);
    EXPECT_GT(Rms(Mix(4800), 480) / inputRms, 0.9f) << "an open filter lets the tone through";
    filter.cutoffFrequency = 1000.0f;
    // The block in which the cut-off moves is checked only for finite values, since its level lies
    // somewhere between open and muffled. The level is measured on the block after it.
    auto glide = Mix(4800);
    for (float s : glide) ASSERT_TRUE(std::isfinite(s));
    EXPECT_LT(Rms(Mix(4800)) / inputRms, 0.05f) << "after the glide the tone is muffled";
    filter.SetEnabled(false);
    // Measured from the first frame after disabling, with no settling time skipped.
    EXPECT_GT(Rms(Mix(4800)) / inputRms, 0.95f) << "a disabled filter is bypassed";
}

// ---- clips ----

TEST_F(AudioTest, FromSamplesRejectsBadShapes) {
    // Nine samples divide evenly by three, so the channel count is the one thing wrong here. In
    // the next line three samples can't fill whole stereo frames, and in the third the rate is
    // zero.
    EXPECT_FALSE(AudioClip::FromSamples("three", std::vector<float>(9), 3, kRate));
    EXPECT_FALSE(AudioClip::FromSamples("odd", std::vector<float>(3), 2, kRate));
    EXPECT_FALSE(AudioClip::FromSamples("rate", std::vector<float>(4), 1, 0));
    EXPECT_EQ(log().errors().size(), 3u);
    auto ok = AudioClip::FromSamples("ok", std::vector<float>(4800), 2, 24000);
    ASSERT_TRUE(ok);
    // samples() counts per channel: 4800 values / 2 channels = 2400, and 2400 / 24000 Hz = 0.1 s.
    EXPECT_EQ(ok->samples(), 2400);
    EXPECT_FLOAT_EQ(ok->length(), 0.1f);
}

// Writes a 16-bit PCM WAV file.
void WriteWav(const std::filesystem::path& file, int rate, int channels, const std::vector<int16_t>& samples) {
    std::ofstream out(file, std::ios::binary);
    // WAV fields are little-endian. Shifting the bytes out, lowest first, gives the same file
    // whatever the byte order of the host: 48000 (0xBB80) becomes 80 BB 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: the 44-byte header less its first 8 bytes,
    // plus the sample data.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format fields that follow, from the PCM tag to the bits per sample. It must
    // match what is written there.
    u32(16);
    u16(1);  // PCM
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame. Stereo at 48000 Hz gives 192000 and 4.
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // The cast keeps the bit pattern of negative samples: -16384 becomes 0xC000 and is written as
    // 00 C0.
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
}

class AudioWavTest : public AudioTest {
protected:
    AudioWavTest() {
        // The running test's name is part of the folder name, so tests of this fixture do not
        // overwrite each other's files.
        root_ = std::filesystem::temp_directory_path() /
                ("skystrike_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "audio" / "Sounds");
    }
    ~AudioWavTest() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_;
};

TEST_F(AudioWavTest, StereoAt48kLoadsSampleForSample) {
    std::vector<int16_t> pcm;
    for (int i = 0; i < 4800; ++i) {
        pcm.push_back(8192);    // 0.25
        pcm.push_back(-16384);  // -0.5
    }
    WriteWav(root_ / "lr.wav", 48000, 2, pcm);
    auto clip = AudioClip::LoadWav(root_ / "lr.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_EQ(clip->samples(), 4800);
    // The arguments are frame, then channel. 16-bit values are scaled by 1/32768, so 8192 reads as
    // 0.25; different values left and right would reveal swapped channels.
    EXPECT_FLOAT_EQ(clip->Sample(100, 0), 0.25f);
    EXPECT_FLOAT_EQ(clip->Sample(100, 1), -0.5f);
}

TEST_F(AudioWavTest, MonoAt22kIsConvertedTo48kStereo) {
    std::vector<int16_t> pcm(11025);  // half a second
    for (size_t i = 0; i < pcm.size(); ++i) {
        // The amplitude 16384 becomes 0.5 after scaling. The peak check below therefore catches a
        // conversion that changes the level, and its tolerance leaves room for resampling.
        pcm[i] = static_cast<int16_t>(16384.0f * std::sin(2.0f * kPi * 220.0f * static_cast<float>(i) / 22050.0f));
    }
    WriteWav(root_ / "mono.wav", 22050, 1, pcm);
    auto clip = AudioClip::LoadWav(root_ / "mono.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    float peak = 0.0f;
    for (int i = 0; i < clip->samples(); ++i) {
        // A mono file must end up with the same signal on both channels.
        ASSERT_FLOAT_EQ(clip->Sample(i, 0), clip->Sample(i, 1));
        peak = std::max(peak, std::abs(clip->Sample(i, 0)));
    }
    EXPECT_NEAR(peak, 0.5f, 0.03f);
}

TEST_F(AudioWavTest, ResourcesFindClipsUnderAudio) {
    WriteWav(root_ / "audio" / "Sounds" / "Click.wav", 48000, 1, std::vector<int16_t>(480, 1000));
    {
        // The inner block closes this stream, so the text is on disk before the loader opens the
        // file.
        std::ofstream bad(root_ / "audio" / "Sounds" / "Broken.wav", std::ios::binary);
        bad << "not a wave file";
    }
    // Both the root and the loader have to be in place before the first Load. Names are then
    // relative to the root's audio folder and carry no extension: "Sounds/Click" finds
    // audio/Sounds/Click.wav.
    engine().resources().SetRoot(root_);
    engine::RegisterAudioClipLoader(engine().resources());

    auto clip = engine::Resources::Load<AudioClip>("Sounds/Click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Sounds/Click");
    EXPECT_NEAR(clip->length(), 0.01f, 1e-4f);
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sounds/Click"), clip) << "loaded once, then cached";

    EXPECT_FALSE(engine::Resources::Load<AudioClip>("Sounds/Missing"));
    EXPECT_TRUE(log().errors().empty()) << "a missing clip is no error";
    // Unlike a clip that does not exist, a file that exists but can't be decoded must log one
    // error naming the file.
    EXPECT_FALSE(engine::Resources::Load<AudioClip>("Sounds/Broken"));
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_NE(log().errors()[0].find("Broken.wav"), std::string::npos);
}

// SDL's disk driver writes the stream to a file: the real device path, checked without speakers.
TEST_F(AudioWavTest, SdlDevicePullsTheMix) {
    const std::filesystem::path raw = root_ / "out.raw";
    // SDL reads these variables when it picks and opens its driver, so they are set before Open
    // and removed straight after it to keep them from later tests.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    AudioSource& source = MakeSource(ConstantClip(1.0f, 0.25f));
    // Looping keeps the signal going however long the wait below takes, so silence after the
    // clip's end can't get into the file.
    source.loop = true;
    source.Play();
    auto device = engine::SdlAudioDevice::Open(mixer(), 48000, 256);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    if (!device) GTEST_SKIP() << "SDL has no disk audio driver here";
    EXPECT_EQ(device->frequency(), 48000);
    mixer().SetDevice(std::move(device));
    // Bounded wait for the device thread to write a few buffers.
    std::error_code ec;
    // One buffer is 256 frames * 2 channels * 4 bytes = 2048 bytes, so the target is eight
    // buffers. At most 500 waits of 10 ms bound the loop to about five seconds.
    for (int i = 0; i < 500 && std::filesystem::file_size(raw, ec) < 8 * 2048; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    mixer().SetDevice(std::make_unique<engine::NullAudioDevice>());  // closes the SDL stream
    std::ifstream in(raw, std::ios::binary);
    std::vector<float> samples;
    float f = 0.0f;
    while (in.read(reinterpret_cast<char*>(&f), sizeof f)) samples.push_back(f);
    // The same amount counted in floats: 16384 bytes / 4 = 4096 samples.
    ASSERT_GE(samples.size(), 2u * 2048u);
    for (size_t i = 0; i < samples.size(); ++i) ASSERT_FLOAT_EQ(samples[i], 0.25f) << "sample " << i;
    // The test ticks no frames, so a time above 0 can only come from the device pulling the mix.
    EXPECT_GT(source.time(), 0.0f) << "the device moved playback on";
}

}  // namespace
