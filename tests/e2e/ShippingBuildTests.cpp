// What players get: a build without the testers' console has no way into one and ignores pins
// a testers' build left in the store.

#include <gtest/gtest.h>

#if !SKYSTRIKE_DEBUG_CONSOLE

#include <string>

#include "GameBoot.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Key.h"
#include "game/Views/Panels/GamePanel/GamePanelView.h"

namespace {

class ShippingBuildTest : public e2e::GameBootTest {};

TEST_F(ShippingBuildTest, F1OpensNothingAndAStoredPinMakesNoStrip) {
    auto store = engine::KeyValueStore::InMemory();
    store->SetString("SaveData",
                     "{\"progress\":{\"level\":1,\"game_num\":1,\"skipLobby\":true,\"completedTutorials\":[\"Main\"]}}");
    store->SetInt("IS_PINNED_WinLevel", 1);
    store->SetString("PIN_BUTTONS_SIDE", "Top");
    Boot(std::move(store));
    for (int i = 0; i < 600 && !engine::FindObjectOfType<game::GamePanelView>(); ++i) Tick(1);
    ASSERT_TRUE(engine::FindObjectOfType<game::GamePanelView>());
    Tick(60);

    for (int i = 0; i < 2; ++i) {
        engine::InputSystem::current().SubmitKey(engine::Key::F1, true);
        Tick(1);
        engine::InputSystem::current().SubmitKey(engine::Key::F1, false);
        Tick(30);
    }
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("BriselDebugScene").isLoaded());
    // Nothing of the console survives scene loads: the only buttons are the HUD's.
    for (auto* transform : engine::FindObjectsOfType<engine::Transform>(true)) {
        const engine::GameObject& object = transform->gameObject();
        if (!object.dontDestroyOnLoad()) continue;
        EXPECT_FALSE(object.GetComponentInChildren<engine::Button>(true)) << object.name << " outlives scene loads";
    }
    // Nothing read the pin or acted on it.
    EXPECT_EQ(Count("Tracked event level_completed"), 0);
    EXPECT_EQ(engine_->store().GetInt("IS_PINNED_WinLevel"), 1);
    EXPECT_EQ(engine_->store().GetString("PIN_BUTTONS_SIDE"), "Top");
}

}  // namespace

#endif
