// The music and the panel sounds in the real game, headless: the theme plays under the camera from
// start-up; the win, lose, pause and settings panels muffle it while they are open (the music's
// low-pass cut-off reaches 1000 Hz) and it opens up again once they are closed (22000 Hz, or a
// fresh theme after the restart that closing the win or lose panel starts). The panels are opened
// and closed by taps where the player would touch them; the win is played by its replay.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LiveGame.h"
#include "support/ScreenTap.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/Managers/SoundManager.h"
#include "game/Views/Panels/LobbyPanel/LobbyPanelView.h"
#include "game/Views/Panels/LosePanel/LosePanelView.h"
#include "game/Views/Panels/PausePanel/PausePanelView.h"
#include "game/Views/Panels/SettingsPanel/SettingsPanelView.h"
#include "game/Views/Panels/SettingsPanel/SettingsSwitch.h"
#include "game/Views/Panels/WinPanel/WinPanelView.h"
#include "game/Views/UI/PauseButtonView.h"
#include "game/Views/World/CameraView.h"

namespace {

using e2e::Live;
constexpr int kFps = e2e::kLiveFps;

struct Music {
    const game::SoundManager* manager = nullptr;
    const engine::AudioSource* source = nullptr;
    float cutoff = -1.0f;
    bool underCamera = false;
    int musicSources = 0;  // sources playing music in every loaded scene
};

Music Listen() {
    Music m;
    m.manager = game::SoundManager::Instance;
    if (!m.manager) return m;
    m.source = m.manager->CurrentMusicSource();
    if (const auto* filter = m.manager->CurrentMusicLowPassFilter()) m.cutoff = filter->cutoffFrequency;
    const auto* camera = engine::FindObjectOfType<game::CameraView>();
    m.underCamera = m.source && camera && m.source->gameObject().parentObject() == &camera->gameObject();
    for (const auto* source : engine::FindObjectsOfType<engine::AudioSource>()) {
        if (source->isPlaying() && source->gameObject().name.rfind("Music_", 0) == 0) ++m.musicSources;
    }
    return m;
}

bool SoundPlayed(const std::string& objectName) {
    for (const auto* source : engine::FindObjectsOfType<engine::AudioSource>(true)) {
        if (source->gameObject().name == objectName) return true;
    }
    return false;
}

struct PanelCase {
    const char* name;
    int level;
    bool skipLobby;
    const char* replay;      // "" for none
    double seconds;          // of the run before the test takes over (0: the replay's length)
    const char* sound;       // the panel's own sound object, "" for none
    bool restarts;           // closing it goes through the loading scene
    std::function<void(Live&)> open;
    std::function<void(Live&)> close;
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

void OpenWin(Live& live) { ASSERT_TRUE(live.Shown<game::WinPanelView>()) << "the replay won nothing"; }
void CloseWin(Live& live) { live.Tap(engine::FindObjectOfType<game::WinPanelView>()->continueButton.Get()); }
void OpenLose(Live& live) { ASSERT_TRUE(live.Shown<game::LosePanelView>()) << "no lose panel after the time-out"; }
void CloseLose(Live& live) {
    auto* panel = engine::FindObjectOfType<game::LosePanelView>();
    live.Tap(panel->closeButton.Get());
    live.Tap(panel->retryButton.Get());
}
void OpenPause(Live& live) {
    live.Tap(engine::FindObjectOfType<game::PauseButtonView>());
    ASSERT_TRUE(live.Shown<game::PausePanelView>());
}
void ClosePause(Live& live) {
    live.Tap(engine::FindObjectOfType<game::PausePanelView>()->continueButton.Get());
    live.Tick(kFps);  // the interstitial, then the panel's hide
}
void OpenSettings(Live& live) {
    auto* lobby = live.Shown<game::LobbyPanelView>();
    ASSERT_TRUE(lobby);
    live.Tap(lobby->settingsButton.Get());
    ASSERT_TRUE(live.Shown<game::SettingsPanelView>());
}
void CloseSettings(Live& live) {
    live.Tap(engine::FindObjectOfType<game::SettingsPanelView>()->closeButton.Get());
}

const PanelCase kPanels[] = {
    {"WinPanel", 0, true, "Level_01.json", 0, "Sound_Win_Win", true, OpenWin, CloseWin},
    {"LosePanel", 0, true, "", 93.0, "Sound_Lose_Lose", true, OpenLose, CloseLose},
    {"PausePanel", 2, true, "", 3.0, "", false, OpenPause, ClosePause},
    {"SettingsPanel", 2, false, "", 2.0, "", false, OpenSettings, CloseSettings},
};

class PanelLowPassTest : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelLowPassTest, ThePanelMufflesTheThemeWhileItIsOpen) {
    const PanelCase& c = GetParam();
    e2e::LiveRun run;
    run.saveData = e2e::SaveAt(c.level, c.skipLobby);
    run.replay = c.replay;
    run.seconds = c.seconds;
    const int exitCode = e2e::PlayLive(run, [&](Live& live) {
        const Music before = Listen();
        ASSERT_TRUE(before.source) << "no music at start-up";
        EXPECT_EQ(before.source->gameObject().name, "Music_Theme_Theme");
        EXPECT_TRUE(before.underCamera);
        EXPECT_EQ(before.musicSources, 1);

        c.open(live);
        if (HasFatalFailure()) return;
        const Music under = Listen();
        EXPECT_FLOAT_EQ(under.cutoff, 1000.0f);
        EXPECT_EQ(under.musicSources, 1) << "the music stops under the panel";
        if (*c.sound) {
            EXPECT_TRUE(SoundPlayed(c.sound)) << c.sound;
        }

        c.close(live);
        if (HasFatalFailure()) return;
        if (c.restarts) {
            for (int i = 0; i < 10 * kFps && !(Live::Loaded("GamePanel") || Live::Loaded("LobbyPanel")); ++i) live.Tick(1);
            live.Tick(kFps);
            ASSERT_TRUE(Live::Loaded("GamePanel") || Live::Loaded("LobbyPanel")) << "no restart";
        } else {
            live.Tick(kFps / 2);
        }
        const Music after = Listen();
        ASSERT_TRUE(after.source);
        EXPECT_FLOAT_EQ(after.cutoff, 22000.0f);
        EXPECT_TRUE(after.underCamera);
        // A restart starts the theme again, once; otherwise the same music plays on.
        EXPECT_EQ(after.musicSources, 1);
        EXPECT_EQ(after.manager != before.manager, c.restarts);
        EXPECT_TRUE(live.log.errors().empty()) << live.log.errors().front();
    });
    EXPECT_EQ(exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelLowPassTest, ::testing::ValuesIn(kPanels),
                         [](const ::testing::TestParamInfo<PanelCase>& c) { return std::string(c.param.name); });

// The settings' music switch: off, the theme never sounds (not even after a restart); on again,
// it plays.
TEST(MusicSwitchTest, SwitchedOffTheThemeNeverPlaysAndSwitchedOnItResumes) {
    e2e::LiveRun run;
    run.saveData = e2e::SaveAt(2, false);
    run.seconds = 2.0;
    run.prepare = [](engine::Engine& engine) { engine.store().SetInt("settings.music", 0); };
    const int exitCode = e2e::PlayLive(run, [](Live& live) {
        ASSERT_TRUE(Listen().source);
        EXPECT_EQ(Listen().musicSources, 0);
        auto* lobby = live.Shown<game::LobbyPanelView>();
        ASSERT_TRUE(lobby);
        live.Tap(lobby->settingsButton.Get());
        auto* settings = live.Shown<game::SettingsPanelView>();
        ASSERT_TRUE(settings);
        game::SettingsSwitch* musicSwitch = nullptr;
        for (const auto& s : settings->switches) {
            if (s && s->kind == game::SettingSwitch::Music) musicSwitch = s.Get();
        }
        ASSERT_TRUE(musicSwitch);
        live.Tap(musicSwitch->button.Get());
        EXPECT_EQ(Listen().musicSources, 1) << "switched on, the theme plays";
        EXPECT_EQ(live.engine.store().GetInt("settings.music"), 1);
        live.Tap(musicSwitch->button.Get());
        live.Tick(kFps);
        EXPECT_EQ(Listen().musicSources, 0);
        EXPECT_EQ(live.engine.store().GetInt("settings.music"), 0);
    });
    EXPECT_EQ(exitCode, 0);
}

// Taps where the player touches, from the lobby through its settings into a level and its pause
// panel: every press clicks, once; with the sound switched off, none does.
int ClicksOfATap(Live& live, const engine::Component* target) {
    if (!target) return -1;
    const int before = game::SoundManager::Instance->PlayingCount(game::SoundType::Click);
    // Read right after the release frame: the click is shorter than two frames' wait.
    testsupport::TapCentre(*target, [&live] { live.Tick(1); });
    const int clicks = game::SoundManager::Instance->PlayingCount(game::SoundType::Click) - before;
    live.Tick(kFps);
    return clicks;
}

game::SettingsSwitch* SwitchOf(game::SettingsPanelView& settings, game::SettingSwitch kind) {
    for (const auto& s : settings.switches) {
        if (s && s->kind == kind) return s.Get();
    }
    return nullptr;
}

TEST(ClickSoundTest, EveryPressOnTheWayIntoALevelAndItsPauseClicksOnce) {
    e2e::LiveRun run;
    run.saveData = e2e::SaveAt(2, false);
    run.seconds = 2.0;
    const int exitCode = e2e::PlayLive(run, [](Live& live) {
        auto* lobby = live.Shown<game::LobbyPanelView>();
        ASSERT_TRUE(lobby);
        EXPECT_EQ(ClicksOfATap(live, lobby->settingsButton.Get()), 1) << "lobby settings";
        auto* settings = live.Shown<game::SettingsPanelView>();
        ASSERT_TRUE(settings);
        EXPECT_EQ(ClicksOfATap(live, settings->closeButton.Get()), 1) << "settings close";
        live.Tick(kFps);
        EXPECT_EQ(ClicksOfATap(live, lobby->playButton.Get()), 1) << "lobby play";
        ASSERT_TRUE(live.WaitLoaded("GamePanel", 5));
        live.Tick(kFps);
        EXPECT_EQ(ClicksOfATap(live, engine::FindObjectOfType<game::PauseButtonView>()), 1) << "pause button";
        auto* pause = live.Shown<game::PausePanelView>();
        ASSERT_TRUE(pause);
        EXPECT_EQ(ClicksOfATap(live, pause->continueButton.Get()), 1) << "pause continue";
        EXPECT_TRUE(live.log.errors().empty()) << live.log.errors().front();
    });
    EXPECT_EQ(exitCode, 0);
}

// Switched off in the last run, no press clicks; the switch turned on, the next press does.
TEST(ClickSoundTest, WithTheSoundSwitchedOffNoPressClicksUntilItIsOn) {
    e2e::LiveRun run;
    run.saveData = e2e::SaveAt(2, false);
    run.seconds = 2.0;
    run.prepare = [](engine::Engine& engine) { engine.store().SetInt("settings.sound", 0); };
    const int exitCode = e2e::PlayLive(run, [](Live& live) {
        auto* lobby = live.Shown<game::LobbyPanelView>();
        ASSERT_TRUE(lobby);
        EXPECT_FALSE(game::SoundManager::Instance->SoundEnabled);
        EXPECT_EQ(ClicksOfATap(live, lobby->settingsButton.Get()), 0) << "lobby settings";
        auto* settings = live.Shown<game::SettingsPanelView>();
        ASSERT_TRUE(settings);
        game::SettingsSwitch* sound = SwitchOf(*settings, game::SettingSwitch::Sound);
        ASSERT_TRUE(sound);
        ClicksOfATap(live, sound->button.Get());
        EXPECT_TRUE(game::SoundManager::Instance->SoundEnabled);
        EXPECT_EQ(live.engine.store().GetInt("settings.sound"), 1);
        EXPECT_EQ(ClicksOfATap(live, settings->closeButton.Get()), 1) << "settings close";
    });
    EXPECT_EQ(exitCode, 0);
}

}  // namespace
