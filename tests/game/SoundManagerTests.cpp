/*
 * Tests the sound manager on a small hand-made configuration, then the shipped sounds as the game
 * reads them. The fixture binds the configuration, a positions helper and the manager in a
 * container, gives the helper a camera and steps time in hundredths of a second. Its tests follow
 * sources from the pool through playing and back, along with caps, pitch, music switching and the
 * low-pass fade. The later tests run a bare engine without the fixture and look at clip lengths,
 * the theme's file format and loop seam, and the error for a clip that does not exist.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/Configs/ConfigReader.h"
#include "game/Configs/SoundsConfig.h"
#include "game/Core/Config.h"
#include "game/Managers/SoundManager.h"
#include "game/Views/UI/ButtonClickSound.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Utils/PositionsHelper.h"
#include "ioc/InjectionBinder.h"
#include "support/EngineTest.h"

namespace {

constexpr auto kTheme = game::MusicType::Theme;

// At 1000 samples a second the length is easy to reckon: 0.5 s is 500 samples. The constant level
// is never listened to, since the tests look at timing and source settings.
std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 1000.0f), 0.1f);
    auto clip = engine::AudioClip::FromSamples(name, std::move(samples), 1, 1000);
    clip->name = name;
    return clip;
}

class SoundManagerTest : public testsupport::EngineTest {
protected:
    // The order matters: the configuration and the camera are in place before the manager is
    // fetched and initialised, so it starts with both.
    SoundManagerTest() {
        sounds = std::make_shared<game::SoundsConfig>();
        // The half-second length sets the waits in the tests: 0.55 or 0.6 s is past the end. Click
        // may pile up to 100 copies, while Win is capped at one.
        sounds->Sounds.push_back({game::SoundType::Click, {Clip("Tick", 0.5f)}, 0.7f, 100});
        sounds->Sounds.push_back({game::SoundType::Win, {Clip("Fanfare", 0.5f)}, 1.0f, 1});
        // Undefined has a valid entry, so when it is refused the cause is its type and not a gap
        // in the configuration.
        sounds->Music.push_back({game::MusicType::Undefined, {Clip("Silence", 1.0f)}, 1.0f});
        // The volume is above 1 on purpose, to show that the source gets a clamped value.
        sounds->Music.push_back({kTheme, {Clip("Theme", 10.0f)}, 1.5f});
        auto& configObject = engine::GameObject::Create("Config");
        config = &configObject.AddComponent<game::Config>();
        auto assets = std::make_shared<game::LoadedConfigs>();
        assets->soundsConfig = sounds;
        config->SetConfigs(assets);
        config->OnBinding(binder);
        binder.Bind<game::PositionsHelper>().ToSingleton();
        binder.Bind<game::SoundManager>().ToSingleton();
        camera = &engine::GameObject::Create("Camera");
        binder.Get<game::PositionsHelper>().SetCameraTransform(&camera->transform());
        sound = &binder.Get<game::SoundManager>();
        sound->Init();
    }
    // Idle sources of the pool are inactive, so the default finds just those in use; pass true to
    // see the pool as well.
    std::vector<engine::AudioSource*> Sources(bool includeInactive = false) {
        return engine::FindObjectsOfType<engine::AudioSource>(includeInactive);
    }
    // The half rounds to the nearest tick: 0.55 s gives 55.5, cut to 55 steps of 0.01 s.
    void RealSeconds(float seconds) { Tick(static_cast<int>(seconds * 100.0f + 0.5f), 0.01f); }

    // The same object the manager's configuration holds, so a test can change entries after Init
    // and the next play sees them.
    std::shared_ptr<game::SoundsConfig> sounds;
    ioc::InjectionBinder binder;
    game::Config* config = nullptr;
    engine::GameObject* camera = nullptr;
    game::SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, TheFirstCopyPlaysAtOnceLaterOnesLateAndOffPitch) {
    sound->PlaySound(game::SoundType::Click);
    sound->PlaySound(game::SoundType::Click);
    sound->PlaySound(game::SoundType::Click);
    EXPECT_EQ(sound->PlayingCount(game::SoundType::Click), 3);
    auto sources = Sources();
    ASSERT_EQ(sources.size(), 3u);
    // Exactly one of the three keeps pitch 1; the other two are detuned within half to one and a
    // half.
    int atPitchOne = 0;
    for (engine::AudioSource* s : sources) {
        EXPECT_EQ(s->gameObject().name, "Sound_Click_Tick");
        EXPECT_EQ(s->gameObject().parentObject(), camera);
        EXPECT_FLOAT_EQ(s->volume, 0.7f);
        if (s->pitch == 1.0f) {
            ++atPitchOne;
        } else {
            EXPECT_GE(s->pitch, 0.5f);
            EXPECT_LE(s->pitch, 1.5f);
        }
    }
    EXPECT_EQ(atPitchOne, 1);
    // After 0.01 s the first copy alone is sounding, although all three already count as playing
    // and have a source.
    Tick(1, 0.01f);
    int playing = 0;
    for (engine::AudioSource* s : sources) playing += s->isPlaying() ? 1 : 0;
    EXPECT_EQ(playing, 1);
    Tick(5, 0.01f);  // 0.06 s: past the longest start delay
    playing = 0;
    for (engine::AudioSource* s : sources) playing += s->isPlaying() ? 1 : 0;
    EXPECT_EQ(playing, 3);
}

TEST_F(SoundManagerTest, ACapOfOneDropsASecondCopyUntilTheFirstEnds) {
    sound->PlaySound(game::SoundType::Win);
    sound->PlaySound(game::SoundType::Win);
    EXPECT_EQ(sound->PlayingCount(game::SoundType::Win), 1);
    // The dropped request took no source either.
    EXPECT_EQ(Sources().size(), 1u);
    // The release is on real time: a frozen game does not hold the slot.
    engine::Time::SetTimeScale(0.0f);
    // Past the clip's 0.5 s while the time scale is 0, so the slot can come free just on real
    // time.
    RealSeconds(0.55f);
    EXPECT_EQ(sound->PlayingCount(game::SoundType::Win), 0);
    sound->PlaySound(game::SoundType::Win);
    EXPECT_EQ(sound->PlayingCount(game::SoundType::Win), 1);
}

TEST_F(SoundManagerTest, SourcesAreReusedOncePlayed) {
    for (int i = 0; i < 5; ++i) {
        sound->PlaySound(game::SoundType::Click);
        // Longer than the clip, so the source is back in the pool before the next turn asks for
        // one. Five plays then need a single source.
        RealSeconds(0.6f);
    }
    EXPECT_EQ(sound->createdSources(), 1);
    EXPECT_EQ(sound->idleSources(), 1);
    EXPECT_TRUE(Sources().empty());  // the idle one is inactive
    ASSERT_EQ(Sources(true).size(), 1u);
    EXPECT_FALSE(Sources(true)[0]->isPlaying());
}

TEST_F(SoundManagerTest, DisabledSoundTakesNothing) {
    sound->SetSoundEnabled(false);
    sound->PlaySound(game::SoundType::Click);
    // Neither a slot nor a source is taken, so nothing is left to release when sound is turned on
    // again.
    EXPECT_EQ(sound->PlayingCount(game::SoundType::Click), 0);
    EXPECT_EQ(sound->createdSources(), 0);
}

TEST_F(SoundManagerTest, MissingConfigurationLogsOneErrorAndCountsNothing) {
    // An entry without clips and, after the clear below, no entry at all: the two cases have
    // messages of their own.
    sounds->Sounds.push_back({game::SoundType::Lose, {}, 1.0f, 100});
    sound->PlaySound(game::SoundType::Lose);
    sounds->Sounds.clear();
    sound->PlaySound(game::SoundType::Win);
    EXPECT_EQ(log().errors(), (std::vector<std::string>{
                                  "[SoundsManager] Missing any sound Audio Clips of Lose type in SoundsConfig!",
                                  "[SoundsManager] Missing sound Win category in SoundsConfig!"}));
    EXPECT_EQ(sound->PlayingCount(game::SoundType::Win), 0);
    EXPECT_EQ(sound->createdSources(), 0);
}

TEST_F(SoundManagerTest, MusicOfTheTypeNowPlayingIsRefused) {
    // Undefined is what "no music" is, so asking for it changes nothing.
    sound->PlayMusic(game::MusicType::Undefined);
    EXPECT_EQ(log().errors(), (std::vector<std::string>{
                                  "[SoundsManager] Attempt to play the music of the same type: Undefined, cancelled"}));
    EXPECT_EQ(sound->CurrentMusicSource(), nullptr);

    sound->PlayMusic(kTheme);
    engine::AudioSource* music = sound->CurrentMusicSource();
    ASSERT_NE(music, nullptr);
    // The object's name is built from the kind, the music type and the clip's name; here the last
    // two happen to be the same word.
    EXPECT_EQ(music->gameObject().name, "Music_Theme_Theme");
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);  // 1.5 clamped
    ASSERT_NE(sound->CurrentMusicLowPassFilter(), nullptr);
    // Music starts with the filter wide open, the value a fade returns to.
    EXPECT_FLOAT_EQ(sound->CurrentMusicLowPassFilter()->cutoffFrequency, 22000.0f);
    sound->PlayMusic(kTheme);
    EXPECT_EQ(log().errors().size(), 2u);
    // The refused request logs its error and leaves the running source in place.
    EXPECT_EQ(sound->CurrentMusicSource(), music);
}

TEST_F(SoundManagerTest, ALowPassReversedHalfwayStartsFromWhereTheCutOffIs) {
    sound->ApplyLowPass(true);  // no music: ignored
    sound->PlayMusic(kTheme);
    engine::AudioLowPassFilter* filter = sound->CurrentMusicLowPassFilter();
    engine::Time::SetTimeScale(0.0f);  // panels muffle the music while the game is paused
    sound->ApplyLowPass(true);
    // A tenth of a second leaves the fade between its ends, so the reversal below has a middle
    // point to start from.
    RealSeconds(0.1f);
    const float partly = filter->cutoffFrequency;
    EXPECT_LT(partly, 22000.0f);
    EXPECT_GT(partly, 1000.0f);
    sound->ApplyLowPass(false);
    Tick(1, 0.01f);
    // One tick after the reversal the cut-off must not have dropped below where it was; the 1 is
    // slack. A fade that began again from the muffled end would fall well under it.
    EXPECT_GT(filter->cutoffFrequency, partly - 1.0f);
    // With the tick above this makes 0.21 s, and the fade is still under way; the next wait brings
    // it to 0.32 s, when it must be done. The way back takes its time even from a middle point.
    RealSeconds(0.2f);
    EXPECT_LT(filter->cutoffFrequency, 22000.0f);
    RealSeconds(0.11f);
    EXPECT_FLOAT_EQ(filter->cutoffFrequency, 22000.0f);
}

TEST_F(SoundManagerTest, MusicOnASourceLeftOffPitchByABurstPlaysAtPitchOne) {
    sound->PlaySound(game::SoundType::Click);
    sound->PlaySound(game::SoundType::Click);  // the late copy, off-pitch
    // Covers the clip and the start delay of the late copy, so both sources are idle.
    RealSeconds(0.6f);
    ASSERT_EQ(sound->idleSources(), 2);
    // The pool hands out the source given back last: the off-pitch one.
    engine::AudioSource* offPitch = nullptr;
    for (engine::AudioSource* s : Sources(true)) {
        // The burst leaves one source at pitch 1 and one off it, so the pitch alone tells them
        // apart.
        if (s->pitch != 1.0f) offPitch = s;
    }
    ASSERT_NE(offPitch, nullptr);
    sound->PlayMusic(kTheme);
    // Without this the pitch check could pass on the source that was never detuned.
    ASSERT_EQ(sound->CurrentMusicSource(), offPitch);
    EXPECT_FLOAT_EQ(offPitch->pitch, 1.0f);
}

// The replays of the shipped levels depend on every draw of the shared generator: the theme,
// chosen at start-up from a list of one, and a single click take none.
TEST_F(SoundManagerTest, APlayFromAListOfOneClipTakesNoRandomDraw) {
    // The first draw after a seed serves as the reference. Seeding again and playing in between
    // must give the same number; a draw taken by either play would shift the sequence.
    engine::Random::InitState(5);
    const int expected = engine::Random::Range(0, 1000000);
    engine::Random::InitState(5);
    sound->PlayMusic(kTheme);
    sound->PlaySound(game::SoundType::Click);
    EXPECT_EQ(engine::Random::Range(0, 1000000), expected);
}

TEST_F(SoundManagerTest, MusicChosenBeforeTheCameraStartsMovesUnderItWhenItDoes) {
    auto& positions = binder.Get<game::PositionsHelper>();
    // Takes away the camera the fixture set, to get the state before one has started.
    positions.CameraTransform.Reset();
    sound->PlayMusic(kTheme);
    engine::AudioSource* music = sound->CurrentMusicSource();
    ASSERT_NE(music, nullptr);
    // With no camera the source hangs under no parent, yet the music has been chosen and its
    // source exists.
    EXPECT_EQ(music->gameObject().parentObject(), nullptr);
    sound->PlaySound(game::SoundType::Click);
    RealSeconds(0.6f);  // one idle source, made under no camera too

    auto& laterCamera = engine::GameObject::Create("LaterCamera");
    // Setting the camera is what moves the sources: no frame passes between this and the checks.
    positions.SetCameraTransform(&laterCamera.transform());
    EXPECT_EQ(music->gameObject().parentObject(), &laterCamera);
    EXPECT_TRUE(music->isPlaying());
    // Inactive ones are included, because an idle source left behind would play its next sound
    // away from the camera.
    for (engine::AudioSource* s : Sources(true)) EXPECT_EQ(s->gameObject().parentObject(), &laterCamera);
}

TEST_F(SoundManagerTest, TheMusicSwitchKeepsTheMusicSilentUntilItIsOn) {
    sound->SetMusicEnabled(false);
    // The request is accepted and a source is set up although it stays silent; that is what the
    // switch can start later without another PlayMusic.
    sound->PlayMusic(kTheme);
    engine::AudioSource* music = sound->CurrentMusicSource();
    ASSERT_NE(music, nullptr);
    RealSeconds(0.5f);
    EXPECT_FALSE(music->isPlaying());
    sound->SetMusicEnabled(true);
    EXPECT_TRUE(music->isPlaying());
    // Half a second of play makes the held position clearly different from the start, so a restart
    // could not pass for a resume.
    RealSeconds(0.5f);
    sound->SetMusicEnabled(false);
    EXPECT_FALSE(music->isPlaying());
    const float heldAt = music->time();
    EXPECT_GT(heldAt, 0.4f);
    sound->SetMusicEnabled(true);  // resumes where it was held
    EXPECT_TRUE(music->isPlaying());
    // The allowed gap is two ticks of 0.01 s.
    EXPECT_NEAR(music->time(), heldAt, 0.02f);
}

TEST_F(SoundManagerTest, AButtonWithAClickSoundClicks) {
    auto& go = engine::GameObject::Create<engine::RectTransform>("PlayButton");
    auto& button = go.AddComponent<engine::Button>();
    go.AddComponent<game::ButtonClickSound>();
    // Gives the new components a frame before the click is invoked.
    Tick();
    button.onClick.Invoke();
    EXPECT_EQ(sound->PlayingCount(game::SoundType::Click), 1);
}

// The shipped assets/config/SoundsConfig.json, read as the game reads it (an engine must run).
void ReadShippedSounds(game::SoundsConfig& config) {
    auto text = engine::Resources::LoadText("config/SoundsConfig.json");
    ASSERT_TRUE(text);
    std::string error;
    auto json = game::ParseConfigText(*text, "assets/config/SoundsConfig.json", error);
    ASSERT_TRUE(json) << error;
    game::ConfigReader reader(*json, "assets/config/SoundsConfig.json");
    game::SoundsConfig::Read(reader, config);
    ASSERT_TRUE(reader.ok()) << reader.error();
}

TEST(SoundsConfigAsset, TheShippedConfigurationHasEverySoundWithItsClips) {
    engine::Engine engine;
    game::SoundsConfig config;
    ASSERT_NO_FATAL_FAILURE(ReadShippedSounds(config));
    for (auto type : {game::SoundType::Click, game::SoundType::Win, game::SoundType::Lose}) {
        const game::SoundConfig* entry = config.FindSound(type);
        ASSERT_NE(entry, nullptr) << game::ToString(type);
        ASSERT_FALSE(entry->AudioClips.empty());
        // The bounds catch a clip that loaded with next to no samples, and one too long for a
        // short effect.
        EXPECT_GT(entry->AudioClips[0]->length(), 0.01f);
        EXPECT_LT(entry->AudioClips[0]->length(), 2.0f);
    }
}

// The theme: 10 to 30 s, kept as 4-bit IMA ADPCM on disk (a quarter of 16-bit PCM), decoded by the
// engine, and looping without a click: the jump from its last sample to its first is no bigger
// than the music's usual step from one sample to the next.
TEST(SoundsConfigAsset, TheThemeIsACompressedLoopTheEngineDecodesAndThatJoinsWithoutAClick) {
    engine::Engine engine;
    game::SoundsConfig config;
    ASSERT_NO_FATAL_FAILURE(ReadShippedSounds(config));
    const game::MusicConfig* theme = config.FindMusic(game::MusicType::Theme);
    ASSERT_NE(theme, nullptr);
    ASSERT_EQ(theme->AudioClips.size(), 1u);
    const engine::AudioClip& clip = *theme->AudioClips[0];
    EXPECT_GE(clip.length(), 10.0f);
    EXPECT_LE(clip.length(), 30.0f);

    // The file is opened by the clip's name and read raw, because the loaded clip is already
    // decoded and no longer shows how it was stored.
    std::ifstream file(std::filesystem::path(SKYSTRIKE_SOURCE_ASSETS) / "audio" / (clip.name + ".wav"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 40u);
    const std::string head(bytes.begin(), bytes.begin() + 40);
    const size_t fmt = head.find("fmt ");
    ASSERT_NE(fmt, std::string::npos);
    // In a WAV file the chunk's id and size take eight bytes, and the two-byte format tag follows,
    // low byte first. The casts keep bytes above 127 from turning negative.
    const int formatTag = static_cast<unsigned char>(bytes[fmt + 8]) | (static_cast<unsigned char>(bytes[fmt + 9]) << 8);
    EXPECT_EQ(formatTag, 0x11) << "not IMA ADPCM";
    // Puts four bytes together, low byte first: 44 AC 00 00 in hex gives 44100. The top byte is
    // made unsigned before its shift, since moving it up 24 bits could overflow an int.
    auto u32 = [&bytes](size_t at) {
        return static_cast<double>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8) |
                                   (static_cast<unsigned char>(bytes[at + 2]) << 16) |
                                   (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24));
    };
    // The sample rate sits 12 bytes after the start of the chunk's id, behind the tag and the
    // channel count.
    const double rate = u32(fmt + 12);
    EXPECT_EQ(rate, engine::AudioClip::kMixFrequency) << "resampled when it loads, the loop would click";
    const double pcmBytes = static_cast<double>(clip.length()) * rate * 2.0;  // the same as 16-bit mono
    // Four bits a sample make a quarter of 16-bit size; 0.3 leaves room for headers and block
    // overhead. A 10 s theme at 44100 Hz would be 882000 bytes as PCM, so its limit would be
    // 264600.
    EXPECT_LT(static_cast<double>(bytes.size()), pcmBytes * 0.3);

    double peak = 0.0;
    double steps = 0.0;
    const int frames = clip.samples();
    // Starts at 1 because a step needs the sample before it.
    for (int i = 1; i < frames; ++i) {
        peak = std::max(peak, static_cast<double>(std::abs(clip.Sample(i, 0))));
        steps += static_cast<double>(std::abs(clip.Sample(i, 0) - clip.Sample(i - 1, 0)));
    }
    EXPECT_GT(peak, 0.3) << "the theme is (nearly) silent";
    // There is one step fewer than there are samples. The length check above has already ruled out
    // an empty clip.
    const double meanStep = steps / (frames - 1);
    const double seam = static_cast<double>(std::abs(clip.Sample(0, 0) - clip.Sample(frames - 1, 0)));
    // Three times the mean allows for ordinary variation: with a mean step of 0.01, a seam of up
    // to 0.03 passes.
    EXPECT_LE(seam, 3.0 * meanStep) << "the loop clicks where it joins";
}

TEST(SoundsConfigAsset, AClipWithoutAFileIsAnErrorAtItsPath) {
    engine::Engine engine;
    // The first clip exists and the second does not, so the index 1 in the error shows that the
    // reader points at the faulty element and not at the list.
    auto json = game::Json::parse(R"({"Sounds": [{"Type": "Click", "AudioClips": ["Click", "Nope"]}]})");
    game::ConfigReader reader(json, "SoundsConfig.json");
    game::SoundsConfig config;
    game::SoundsConfig::Read(reader, config);
    EXPECT_EQ(reader.error(),
              "SoundsConfig.json: /Sounds/0/AudioClips/1: no audio clip \"Nope\" (expected assets/audio/Nope.wav)");
}

}  // namespace
