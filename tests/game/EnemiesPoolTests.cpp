/*
 * Tests the enemy pool and the settings lookups against an engine without the full game context.
 * The pool comes from an injection binder, must be initialised before use, and works as one queue
 * per enemy type: Get takes from the front and activates, ReturnToPool appends. Misuse is checked
 * through a table of cases that compares both the exception and the logged line. The lookup tests
 * fill a small balance config and check hits, duplicates and misses.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Core/Config.h"
#include "game/Managers/EnemiesManager.h"
#include "game/Managers/EnemiesPool.h"
#include "game/Managers/PrefabsManager.h"
#include "game/Views/World/DestructibleComponents.h"
#include "game/Views/World/EnemyView.h"
#include "ioc/InjectionBinder.h"
#include "support/EngineTest.h"

namespace {

class EnemiesPoolTest : public testsupport::EngineTest {
protected:
    // Init is deliberately left to the individual tests, because the misuse cases need a pool that
    // has not been initialised.
    EnemiesPoolTest() {
        game::RegisterDestructibleComponents();  // the units are made of parts
        binder.Bind<game::PrefabsManager>().ToSingleton();
        binder.Bind<game::EnemiesPool>().ToSingleton();
        pool = &binder.Get<game::EnemiesPool>();
    }
    ioc::InjectionBinder binder;
    game::EnemiesPool* pool = nullptr;
};

TEST_F(EnemiesPoolTest, InitMakesFifteenInactiveEnemiesOfEachTypeFromTheirTemplates) {
    pool->Init();
    // Calling front() on an empty list would be undefined, but the streamed message is evaluated
    // only when the expectation fails, and then the list has an entry.
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
    struct Case {
        game::EnemyType type;
        int level;
    };
    for (Case c : {Case{game::EnemyType::Basic, 0}, Case{game::EnemyType::Fast, 1}, Case{game::EnemyType::Armored, 2}}) {
        // The count is read before Get, since taking an enemy out lowers it to 14.
        EXPECT_EQ(pool->PooledCount(c.type), 15u) << game::ToString(c.type);
        game::EnemyView* enemy = pool->Get(c.type);
        ASSERT_NE(enemy, nullptr);
        EXPECT_TRUE(enemy->gameObject().activeSelf());
        EXPECT_EQ(enemy->enemyType, c.type);
        EXPECT_EQ(enemy->level, c.level);
        EXPECT_EQ(enemy->gameObject().name, game::ToString(c.type));
        ASSERT_TRUE(enemy->partsToExplodeContainer);
        EXPECT_EQ(enemy->partsToExplodeContainer->name, "Parts");
        EXPECT_GE(enemy->partsToExplodeContainer->transform().childCount(), 3);
    }
}

TEST_F(EnemiesPoolTest, SixteenGetsHandOutTheFifteenPooledThenANewOne) {
    pool->Init();
    // The set drops repeated pointers, so a size of 16 proves that no enemy was handed out twice.
    std::set<game::EnemyView*> handedOut;
    for (int i = 0; i < 16; ++i) handedOut.insert(pool->Get(game::EnemyType::Fast));
    EXPECT_EQ(handedOut.size(), 16u);
    EXPECT_EQ(pool->PooledCount(game::EnemyType::Fast), 0u);
    // Draining one type must leave the queue of another untouched.
    EXPECT_EQ(pool->PooledCount(game::EnemyType::Basic), 15u);
}

TEST_F(EnemiesPoolTest, AReturnedEnemyIsQueuedAsItIsAndHandedOutLast) {
    pool->Init();
    game::EnemyView* first = pool->Get(game::EnemyType::Basic);
    // One Get leaves 14 in the queue and the return puts this enemy behind them. The next 14 calls
    // must therefore give others, and the fifteenth gives it back.
    pool->ReturnToPool(game::EnemyType::Basic, *first);
    // Returning does not deactivate the enemy; switching it off is up to the caller.
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(pool->PooledCount(game::EnemyType::Basic), 15u);
    for (int i = 0; i < 14; ++i) EXPECT_NE(pool->Get(game::EnemyType::Basic), first);
    // Switched off by hand so that the last check shows Get itself activating the enemy.
    first->gameObject().SetActive(false);
    EXPECT_EQ(pool->Get(game::EnemyType::Basic), first);
    EXPECT_TRUE(first->gameObject().activeSelf());
}

// Programming errors throw in every build, after an error line naming the type.
struct MisuseCase {
    // Becomes part of the generated test name, so it must be unique and hold only characters valid
    // in an identifier.
    const char* name;
    std::function<void(game::EnemiesPool&)> call;
    bool outOfRange;  // std::out_of_range rather than a plain std::logic_error
    // The exact exception text; the logged line is the same text behind the prefix "EnemiesPool:
    // ".
    const char* message;
};

const MisuseCase kMisuses[] = {
    {"GetBeforeInit", [](game::EnemiesPool& p) { p.Get(game::EnemyType::Fast); }, false,
     "Pool for type Fast not initialized"},
    {"ReturnBeforeInit",
     [](game::EnemiesPool& p) {
         // ReturnToPool takes a reference, so a real enemy view is needed even though the call is
         // expected to throw.
         auto& go = engine::GameObject::Create("Stray");
         p.ReturnToPool(game::EnemyType::Armored, go.AddComponent<game::EnemyView>());
     },
     false, "Pool for type Armored not initialized"},
    {"TypeWithoutATemplatePath",
     [](game::EnemiesPool&) { game::EnemiesPool::PrefabPath(static_cast<game::EnemyType>(7)); }, true,
     "type: No prefab path for 7"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MisuseCase. Failures then show the case name instead of raw bytes.
void PrintTo(const MisuseCase& c, std::ostream* os) {
    *os << c.name;
}

class EnemiesPoolMisuseTest : public EnemiesPoolTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(EnemiesPoolMisuseTest, ThrowsWithTheMessage) {
    const MisuseCase& c = GetParam();
    // The handler for std::out_of_range must come first. It derives from std::logic_error, so the
    // other handler would catch it too and the two kinds could not be told apart.
    try {
        c.call(*pool);
        // FAIL records a failure and returns, so neither handler below sees it.
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_TRUE(c.outOfRange) << "std::out_of_range: " << e.what();
        EXPECT_STREQ(e.what(), c.message);
    } catch (const std::logic_error& e) {
        EXPECT_FALSE(c.outOfRange) << "std::logic_error: " << e.what();
        EXPECT_STREQ(e.what(), c.message);
    }
    // Comparing the whole list also rejects extra error lines, not just a missing one.
    EXPECT_EQ(log().errors(), std::vector<std::string>{std::string("EnemiesPool: ") + c.message});
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemiesPoolMisuseTest, ::testing::ValuesIn(kMisuses),
                         [](const auto& p) { return std::string(p.param.name); });

class EnemiesManagerTest : public testsupport::EngineTest {
protected:
    EnemiesManagerTest() {
        auto balance = std::make_shared<game::BalanceConfig>();
        // Fast appears twice on purpose: a lookup must give 8 from the first record, and 99 would
        // mean the last one won.
        balance->EnemySettings = {{game::EnemyType::Basic, 5}, {game::EnemyType::Fast, 8}, {game::EnemyType::Fast, 99}};
        balance->BuildingSettings = {{0}, {1}};
        balance->DecorSettings = {{"Tree"}, {"Rock"}};
        config = &engine::GameObject::Create("Config").AddComponent<game::Config>();
        auto assets = std::make_shared<game::LoadedConfigs>();
        assets->balanceConfig = balance;
        config->SetConfigs(assets);
        config->OnBinding(binder);
    }
    ioc::InjectionBinder binder;
    game::Config* config = nullptr;
    // Built before the constructor body runs and handed nothing, so it has to find the configs
    // when a lookup is made, not at construction.
    game::EnemiesManager manager;
};

TEST_F(EnemiesManagerTest, LookupsTakeTheFirstMatchAndMissesLogAndGiveNone) {
    ASSERT_NE(manager.GetEnemySettings(game::EnemyType::Fast), nullptr);
    EXPECT_EQ(manager.GetEnemySettings(game::EnemyType::Fast)->XpAfterDeath, 8);
    ASSERT_NE(manager.GetBuildingSettings(1), nullptr);
    EXPECT_EQ(manager.GetBuildingSettings(1)->BuildingLevel, 1);
    ASSERT_NE(manager.GetDecorSettings("Rock"), nullptr);
    // Checked before the misses because the log accumulates; afterwards it could no longer show
    // that successful lookups are silent.
    EXPECT_TRUE(log().errors().empty());

    EXPECT_EQ(manager.GetEnemySettings(game::EnemyType::Armored), nullptr);
    // With levels 0 and 1 present, 2 lies just past the end and -1 just before the start. Both
    // must give null.
    EXPECT_EQ(manager.GetBuildingSettings(2), nullptr);
    EXPECT_EQ(manager.GetBuildingSettings(-1), nullptr);
    EXPECT_EQ(manager.GetDecorSettings("Bush"), nullptr);
    // Four misses, one error line apiece, and nothing left over from the hits.
    EXPECT_EQ(log().errors().size(), 4u);
    EXPECT_TRUE(log().Contains("no EnemySettings for enemy type Armored"));
    EXPECT_TRUE(log().Contains("no BuildingSettings for building level 2 (2 records)"));
    EXPECT_TRUE(log().Contains("no DecorSettings for decor sub-type \"Bush\""));
}

}  // namespace
