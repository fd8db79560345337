/*
 * Boots the game on each level of its own config and compares the objects built with the level's
 * description, then checks that parts of built objects count as destroyed. A first boot supplies
 * the save text and the number of levels. For each index that text is edited and put in a new
 * store, the game is booted on it, and the description is read again from the config to count what
 * should be there. The plane's pose is checked after a fixed number of frames, so the distance
 * limits depend on that number.
 */
#include <cmath>
#include <string>
#include <variant>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "GameBoot.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/MainContextRoot.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/World/DecorView.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/EnemyView.h"
#include "game/Views/World/LevelBuilderView.h"
#include "game/Views/World/LevelDescription.h"
#include "game/Views/World/ObjectPart.h"
#include "ioc/Context.h"

namespace {

class ShippedLevelsTest : public e2e::GameBootTest {
protected:
    // A store whose save stands on `level` with the skip-lobby flag, so start-up goes straight in.
    std::unique_ptr<engine::KeyValueStore> SaveOnLevel(const std::string& firstSave, int level) {
        std::string save = firstSave;
        // The first pair spells out its type so that the braced list has one, and the second is
        // converted to it. Both texts must match the save exactly, including the level of 0 that a
        // first run writes.
        for (auto [from, to] :
             {std::pair<std::string, std::string>{"\"level\":0", "\"level\":" + std::to_string(level)},
              {"\"skipLobby\":false", "\"skipLobby\":true"}}) {
            const auto at = save.find(from);
            // A fatal assertion cannot be used in a function that returns a value. The check is
            // therefore repeated as a condition, since replace would throw on npos.
            EXPECT_NE(at, std::string::npos) << save;
            if (at != std::string::npos) save.replace(at, from.size(), to);
        }
        // A new store for each level, so nothing but the save text passes from one level's run to
        // the next.
        auto store = engine::KeyValueStore::InMemory();
        store->SetString("SaveData", save);
        return store;
    }
};

TEST_F(ShippedLevelsTest, EveryLevelIsBuiltAsItsDescriptionSaysWithThePlaneAtItsSpawnPose) {
    Boot();
    Tick(30);
    // Held as a copy because the loop below boots the game again, and each level starts from this
    // same unedited text.
    const std::string firstSave = engine_->store().GetString("SaveData");
    ASSERT_NE(game::Config::Instance, nullptr);
    const int levels = game::Config::Instance->LevelsConfig()->GetTotalLevelCount();
    ASSERT_GT(levels, 0);

    for (int index = 0; index < levels; ++index) {
        // Names the level index in the message of any check that fails during this round.
        SCOPED_TRACE("level " + std::to_string(index));
        Boot(SaveOnLevel(firstSave, index));
        Tick(30);

        // Instance is read again after each boot, so the config belongs to the game now running.
        const auto config = game::Config::Instance->LevelsConfig()->FindLevelConfigByIndex(index);
        ASSERT_NE(config, nullptr);
        auto read = game::LevelDescription::Read(config->text, config->name);
        // Read gives either a description or an error text. The text is fetched only when the
        // check fails, which is exactly when the variant holds it.
        ASSERT_TRUE(std::holds_alternative<game::LevelDescription>(read)) << std::get<std::string>(read);
        const auto& description = std::get<game::LevelDescription>(read);
        size_t buildings = 0, enemies = 0, decor = 0;
        for (const auto& entry : description.objects) {
            // Whatever is neither a building nor an enemy is counted as decor, so the three counts
            // add up to the number of objects.
            ++(entry.type == game::ObjectType::Building ? buildings
               : entry.type == game::ObjectType::Enemy  ? enemies
                                                        : decor);
        }

        auto* builder = engine::FindObjectOfType<game::LevelBuilderView>(true);
        ASSERT_NE(builder, nullptr);
        engine::GameObject* level = builder->Level();
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->activeSelf()) << "a direct start shows the level";
        // Each described object must be exactly one direct child of the level, so an extra or a
        // missing one fails here even if the counts by type agree.
        EXPECT_EQ(level->transform().children().size(), description.objects.size());
        EXPECT_EQ(level->GetComponentsInChildren<game::EnemyView>(true).size(), enemies);
        EXPECT_EQ(level->GetComponentsInChildren<game::EnemyBuildingView>(true).size(), buildings);
        EXPECT_EQ(level->GetComponentsInChildren<game::DecorView>(true).size(), decor);

        engine::GameObject* player = engine::FindGameObject("Player");
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(description.spawnPosition.has_value());
        // Without input the plane has flown straight on from the spawn pose since the level started.
        const glm::vec3 at = player->transform().position();
        const float yaw = player->transform().eulerAngles().y;
        // The remainder folds the difference into -180 to 180, so angles a full turn apart are
        // equal: a yaw of 270 against a described -90 differs by 360, which becomes 0.
        EXPECT_NEAR(std::remainder(yaw - description.spawnPosition->angle, 360.0f), 0.0f, 1e-3f) << yaw;
        // The described position is flat: its y is the world's z, and the height is 0.
        const glm::vec3 flown = at - glm::vec3(description.spawnPosition->pos.x, 0.0f, description.spawnPosition->pos.y);
        // An angle of 0 points along +z and 90 along +x, hence the sine for x and the cosine for
        // z.
        const glm::vec3 heading(std::sin(glm::radians(description.spawnPosition->angle)), 0.0f,
                                std::cos(glm::radians(description.spawnPosition->angle)));
        EXPECT_NEAR(at.y, 0.0f, 1e-4f);
        EXPECT_GT(glm::dot(flown, heading), 0.0f) << "it flies forward";
        // Taking away the part of the path along the heading leaves the sideways drift. A path of
        // (3, 0, 4) with a heading of (0, 0, 1) would leave (3, 0, 0), a drift of 3.
        EXPECT_LT(glm::length(flown - heading * glm::dot(flown, heading)), 1e-3f) << "along its heading";
        // The 30 frames ticked above, at 10 units a second and 60 frames a second, come to 5
        // units. Ticking more frames after the boot means raising this limit too.
        EXPECT_LT(glm::length(flown), 30.0f * 10.0f / 60.0f) << "no faster than any plane level";

        EXPECT_TRUE(log_->errors().empty()) << log_->errors().front();
    }
}

// The builder initialises what it places before the context has injected it (the main scene's
// views are still being registered then): the parts must count all the same.
TEST_F(ShippedLevelsTest, APartOfABuiltBuildingOrDecorCountsForTheGoalsWhenABlastHitsIt) {
    Boot();
    Tick(30);
    ASSERT_NE(game::MainContextRoot::Instance, nullptr);
    // Belongs to the context of this boot, the same one the built parts must report to for the
    // counts below to move.
    auto& progress = game::MainContextRoot::Instance->context()->injectionBinder().Get<game::ProgressManager>();
    auto* builder = engine::FindObjectOfType<game::LevelBuilderView>(true);
    ASSERT_NE(builder, nullptr);
    ASSERT_NE(builder->Level(), nullptr);
    auto buildings = builder->Level()->GetComponentsInChildren<game::EnemyBuildingView>(true);
    auto decor = builder->Level()->GetComponentsInChildren<game::DecorView>(true);
    ASSERT_FALSE(buildings.empty());
    ASSERT_FALSE(decor.empty());
    game::ObjectPart* wall = buildings.front()->GetPartsToExplode().front().Get();
    game::ObjectPart* tree = decor.front()->PartsToExplode().front().Get();
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(tree, nullptr);
    // The colour is used as a key below, so an empty one would make that check say nothing about
    // the part.
    ASSERT_FALSE(wall->ColorID().empty());

    const int before = progress.DestroyedBuildings;
    // The hit point lies one unit from the part along z, so there is a direction between the two.
    wall->TakeDamage(0, wall->transform().position() + glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(progress.DestroyedBuildings, before + 1);
    // Checked against 1 and not against an earlier value, so no part of this colour may have been
    // destroyed in the frames before.
    EXPECT_EQ(progress.DestroyedPartsColors[wall->ColorID()], 1);
    tree->TakeDamage(0, tree->transform().position() + glm::vec3(0.0f, 0.0f, 1.0f));
    // Decor raises the same counter as buildings, so the second hit makes it two more than at the
    // start.
    EXPECT_EQ(progress.DestroyedBuildings, before + 2);
}

}  // namespace
