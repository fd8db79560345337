/*
 * Runs the booted game between its lobby and a level and checks which scenes are loaded, what the
 * save holds and how many lives are left. Each test first boots a plain game to get a save, edits
 * the level and the skip-lobby flag in its text, then boots again on the edited store. From there
 * the scenes change through the game's own loader or the lobby's play button, with enough frames
 * ticked after each step for the loading to end before anything is checked.
 */
#include <string>

#include <gtest/gtest.h>

#include "GameBoot.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Core/MainContextRoot.h"
#include "game/Core/ScenesLoader.h"
#include "game/Managers/StaminaService.h"
#include "game/Views/Panels/LobbyPanel/LobbyPanelView.h"
#include "ioc/Context.h"

namespace {

class LobbyFlowTest : public e2e::GameBootTest {
protected:
    static bool Loaded(const char* scene) { return engine::SceneManager::GetSceneByName(scene).isLoaded(); }
    // The store of a first run, with the save's members replaced.
    std::unique_ptr<engine::KeyValueStore> SaveWith(int level, bool skipLobby) {
        // This first run exists only to get a save written by the game itself. The caller boots a
        // second time with the returned store.
        Boot();
        Tick(30);
        auto store = CopyStore();
        std::string save = store->GetString("SaveData");
        Replace(save, "\"level\":0", "\"level\":" + std::to_string(level));
        // For false the text is replaced by itself, which still checks that the save has the
        // member.
        Replace(save, "\"skipLobby\":false", skipLobby ? "\"skipLobby\":true" : "\"skipLobby\":false");
        store->SetString("SaveData", save);
        return store;
    }
    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        // A fatal assertion leaves only this function: the test is marked failed, but SaveWith
        // goes on with the text unchanged. The match is exact, so a space after a colon in the
        // save would break it, and only the first occurrence is replaced.
        ASSERT_NE(at, std::string::npos) << from << " in " << text;
        text.replace(at, from.size(), to);
    }
    // A store without the key counts as full lives, so the result can be compared before and after
    // a play even if no life was ever spent.
    int Lives() { return engine_->store().GetInt(game::StaminaService::KEY_CUR, game::StaminaService::kMax); }
    // The level is left the way a retry or a finished level leaves it: through the loading scene.
    void LeaveTheLevel() {
        game::MainContextRoot::Instance->context()->injectionBinder().Get<game::ScenesLoader>().LoadScene(
            game::SceneType::LoadingScene, {}, true);
        Tick(40);
    }
    void PressPlay() {
        auto* lobby = engine::FindObjectOfType<game::LobbyPanelView>();
        ASSERT_TRUE(lobby && lobby->playButton);
        // The click event is raised directly, without a pointer press, so this does not test
        // whether the button can be reached on screen.
        lobby->playButton->onClick.Invoke();
        Tick(10);
    }
};

TEST_F(LobbyFlowTest, ARetrySkipsTheLobbyOnceThenTheLobbyComesBackAndPlayCostsALife) {
    Boot(SaveWith(2, true));
    Tick(30);
    ASSERT_TRUE(Loaded("GamePanel"));
    EXPECT_FALSE(Loaded("LobbyPanel"));
    EXPECT_NE(engine_->store().GetString("SaveData").find("\"skipLobby\":false"), std::string::npos)
        << "spent by the start it was set for";

    LeaveTheLevel();
    EXPECT_TRUE(Loaded("LobbyPanel")) << "the next start shows the lobby again";
    EXPECT_FALSE(Loaded("GamePanel"));
    const int lives = Lives();
    // With no lives left the play below would have nothing to take, and the comparison with lives
    // - 1 would be meaningless.
    ASSERT_GT(lives, 0);

    PressPlay();
    EXPECT_EQ(Lives(), lives - 1);
    EXPECT_TRUE(Loaded("GamePanel"));
    EXPECT_FALSE(Loaded("LobbyPanel"));
}

TEST_F(LobbyFlowTest, TheShippedLobbyShowsTheNextLevelAndTheLivesWithoutErrors) {
    Boot(SaveWith(2, false));
    Tick(30);
    ASSERT_TRUE(Loaded("LobbyPanel"));
    // The message is evaluated only when the check fails, so errors()[0] is not read on an empty
    // list.
    EXPECT_TRUE(log_->errors().empty()) << log_->errors()[0];
    auto* lobby = engine::FindObjectOfType<game::LobbyPanelView>();
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(lobby->levelText && lobby->staminaCountText && lobby->staminaStateText && lobby->rewardGo &&
                lobby->settingsButton);
    // The save counts levels from 0 and the label from 1, so index 2 reads as Level 3.
    EXPECT_EQ(lobby->levelText->text, "Level 3");
    EXPECT_EQ(lobby->staminaCountText->text, "5");
    EXPECT_EQ(lobby->staminaStateText->text, "FULL");
    EXPECT_FALSE(lobby->rewardGo->activeSelf()) << "no reward to pay";
}

}  // namespace
