/*
 * Drives the settings panel the way a player reaches it: the fixture opens the lobby, presses its
 * gear and hands back the panel's view, and the tests press its buttons and look at what changed.
 * They watch loaded scenes, the time scale, the browser's last address and the stored switches.
 * The parameterised part takes one switch at a time and follows its value from the panel into the
 * store, into the running game and across a relaunch. Scenes are unloaded before the lobby is
 * opened again, so a second opening starts afresh.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "game/Managers/GameSettings.h"
#include "game/Managers/SoundManager.h"
#include "game/Views/Panels/SettingsPanel/SettingsPanelView.h"
#include "game/Views/Panels/SettingsPanel/SettingsSwitch.h"
#include "support/CaseName.h"

namespace {

using namespace lobbytest;
using game::SettingSwitch;

class SettingsPanelTest : public LobbyTest {
protected:
    // The lobby, then its gear.
    game::SettingsPanelView& OpenSettings() {
        lobby = &OpenLobby();
        Press(lobby->settingsButton);
        // The press gives back no view, so a few frames pass before the panel is looked up among
        // the live objects.
        Tick(4, kFrame);
        auto* view = engine::FindObjectOfType<game::SettingsPanelView>();
        EXPECT_TRUE(view) << "the gear did not open the settings";
        return *view;
    }
    // Skips empty handles and returns the first switch of the kind, or null when the panel has
    // none, so callers assert on the result before they use it.
    static game::SettingsSwitch* SwitchOf(const game::SettingsPanelView& view, SettingSwitch kind) {
        for (const auto& handle : view.switches) {
            if (handle && handle->kind == kind) return handle.Get();
        }
        return nullptr;
    }

    // Null until OpenSettings runs, and replaced by each later call.
    game::LobbyPanelView* lobby = nullptr;
};

TEST_F(SettingsPanelTest, TheGearOpensItOverTheStillLobbyAndCloseOrBackLeavesTheLobbyStill) {
    // Both ways of closing must end in the same state, so they share one body; the unload at the
    // end of a pass gives the next one a fresh lobby.
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        game::SettingsPanelView& settings = OpenSettings();
        EXPECT_FALSE(Get<game::PauseManager>().IsPause) << "the settings panel has no pause of its own";
        // The world is frozen although the pause manager reports no pause, so the two are checked
        // apart.
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);

        if (byBackKey) {
            settings.OnBackKey();
        } else {
            Press(settings.closeButton);
        }
        EXPECT_TRUE(settings.IsHiding());
        // Hiding is reported at once, but the scene goes later: the frames let the panel finish
        // closing before the loaded scenes are read.
        Tick(20, kFrame);
        EXPECT_FALSE(IsLoaded(SceneType::SettingsPanel));
        EXPECT_TRUE(IsLoaded(SceneType::LobbyPanel));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "closing must not start the world behind the lobby";

        Get<game::ScenesLoader>().UnloadScene(SceneType::LobbyPanel);
        Tick(2, kFrame);
    }
}

TEST_F(SettingsPanelTest, TheBackKeyDoesNothingOnTheLobby) {
    game::LobbyPanelView& view = OpenLobby();
    view.OnBackKey();
    // As many frames as a closing panel gets in the test above, so a hide begun by the key would
    // show by now.
    Tick(20, kFrame);
    EXPECT_FALSE(view.IsHiding());
    EXPECT_TRUE(IsLoaded(SceneType::LobbyPanel));
    EXPECT_EQ(levelStarts, 0);
}

TEST_F(SettingsPanelTest, TheTermsAndPrivacyButtonsOpenTheirConfiguredPagesInTheBrowser) {
    game::SettingsPanelView& settings = OpenSettings();
    ASSERT_TRUE(engine::Browser::IsAllowedUrl(settings.termsUrl)) << settings.termsUrl;
    ASSERT_TRUE(engine::Browser::IsAllowedUrl(settings.privacyUrl)) << settings.privacyUrl;
    // With equal addresses the last opened one could not tell which button was pressed.
    ASSERT_NE(settings.termsUrl, settings.privacyUrl);

    Press(settings.termsButton);
    EXPECT_EQ(engine::Browser::lastOpenedUrl(), settings.termsUrl);
    Press(settings.privacyButton);
    EXPECT_EQ(engine::Browser::lastOpenedUrl(), settings.privacyUrl);
}

struct SwitchCase {
    SettingSwitch kind;
    // A view that owns nothing: the key text must outlive the case, as the constants of
    // GameSettings do.
    std::string_view key;
};

// GoogleTest finds this by argument-dependent lookup and prints the switch's name in place of the
// raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << ToString(c.kind); }

class SettingsSwitchTest : public SettingsPanelTest, public ::testing::WithParamInterface<SwitchCase> {
protected:
    // What the game does with each switch, as the running game sees it now.
    bool Applied(SettingSwitch kind) {
        // Sound and music are asked of the current context's manager, but vibration lives in the
        // platform's haptics, outside the context. A relaunch therefore replaces the first two and
        // leaves the third as it was.
        switch (kind) {
            case SettingSwitch::Sound: return Get<game::SoundManager>().SoundEnabled;
            case SettingSwitch::Music: return Get<game::SoundManager>().MusicEnabled;
            case SettingSwitch::Vibration: return engine::Platform::haptics().enabled;
        }
        // Reached just for a value outside the enumerators above.
        return false;
    }
};

TEST_P(SettingsSwitchTest, AFlipIsStoredAppliedAtOnceAndReadAtTheNextStart) {
    const SwitchCase& c = GetParam();
    game::SettingsPanelView& settings = OpenSettings();
    game::SettingsSwitch* toggle = SwitchOf(settings, c.kind);
    ASSERT_TRUE(toggle);
    ASSERT_TRUE(toggle->stateText);
    EXPECT_TRUE(toggle->IsOn()) << "never stored reads as on";
    EXPECT_EQ(toggle->stateText->text, "ON");

    Press(toggle->button);
    EXPECT_EQ(toggle->stateText->text, "OFF");
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(engine().store().GetInt(c.key, -1), 0);
    EXPECT_FALSE(Applied(c.kind));
    // Only this switch moved.
    for (SettingSwitch other : {SettingSwitch::Sound, SettingSwitch::Vibration, SettingSwitch::Music}) {
        if (other != c.kind) {
            EXPECT_TRUE(Applied(other)) << ToString(other);
        }
    }

    // The next start: a new context's sound manager and the haptics read the stored switches.
    Get<game::ScenesLoader>().UnloadScene(SceneType::SettingsPanel);
    Get<game::ScenesLoader>().UnloadScene(SceneType::LobbyPanel);
    Tick(2, kFrame);
    // The haptics outlive the context and are still off from the flip. Turning them on first means
    // that the false expected below can come just from ApplyVibration reading the store.
    engine::Platform::haptics().enabled = true;
    Relaunch();
    Get<game::SoundManager>().Init();
    game::GameSettings::ApplyVibration();
    EXPECT_FALSE(Applied(c.kind));
    // The remaining managers of the new context are brought up by hand before the lobby opens on
    // it.
    Get<game::PauseManager>().Init();
    Get<game::SavesManager>().Load();

    // And the panel shows it; a second flip turns it back on.
    game::SettingsPanelView& again = OpenSettings();
    // The earlier pointer belonged to the panel that was unloaded, so the switch must be looked up
    // again.
    toggle = SwitchOf(again, c.kind);
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(toggle->stateText->text, "OFF");
    Press(toggle->button);
    EXPECT_EQ(engine().store().GetInt(c.key, -1), 1);
    EXPECT_TRUE(Applied(c.kind));
}

// The lambda makes the switch's name the test's suffix, so those names must be unique and valid in
// a test name.
INSTANTIATE_TEST_SUITE_P(Switches, SettingsSwitchTest,
                         ::testing::Values(SwitchCase{SettingSwitch::Sound, game::GameSettings::KEY_SOUND},
                                           SwitchCase{SettingSwitch::Vibration, game::GameSettings::KEY_VIBRATION},
                                           SwitchCase{SettingSwitch::Music, game::GameSettings::KEY_MUSIC}),
                         [](const auto& testCase) { return std::string(ToString(testCase.param.kind)); });

TEST(HapticsSwitch, NothingIsPlayedWhileVibrationIsOff) {
    // A separate object with its own state, so nothing another test did to the platform's haptics
    // matters here.
    engine::Haptics haptics;
    haptics.logCalls = false;
    haptics.enabled = false;
    haptics.LightImpact();
    EXPECT_TRUE(haptics.played().empty());
    haptics.enabled = true;
    haptics.Success();
    // Just the later call is listed: the impact asked for while vibration was off is dropped, not
    // kept until it is on again.
    EXPECT_EQ(haptics.played(), std::vector<engine::HapticPattern>{engine::HapticPattern::Success});
}

}  // namespace
