/*
 * Checks the objects that bring the game up: the one-time run settings, the delayed load of the
 * main scene, the binding of option components, and the switching on of prepared objects. Some of
 * this state is static and outlives a single object, so the tests set it before use and clear it
 * afterwards. Effects expected right after AddComponent happen on waking, while the others need
 * ticks.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/Core/CommonOptions.h"
#include "game/Core/Config.h"
#include "game/Core/FirstInitializer.h"
#include "game/Core/OptionsRoot.h"
#include "game/Core/StartupEnabler.h"
#include "ioc/InjectionBinder.h"
#include "game/Core/GameLoader.h"
#include "game/Core/TimeMeasurement.h"
#include "support/EngineTest.h"

namespace {

class StartObjectsTest : public testsupport::EngineTest {
protected:
    StartObjectsTest() {
        engine::SceneManager::RegisterScene("MainScene", [](engine::Scene) { engine::GameObject::Create("World"); });
    }
};

TEST_F(StartObjectsTest, RunWideSettingsAreAppliedByTheFirstInitializerOfTheRunOnly) {
    // The flag is static and may have been cleared earlier in the same process, so it is set
    // before the first component wakes.
    game::FirstInitializer::IsFirstInit = true;
    engine::GameObject::Create("Init").AddComponent<game::FirstInitializer>();
    EXPECT_FALSE(game::FirstInitializer::IsFirstInit);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(engine::Application::neverSleep());
    ASSERT_NE(engine::Tweens::Manager(), nullptr);
    EXPECT_EQ(engine::Tweens::Manager()->tweenCapacity(), 3000);
    EXPECT_EQ(engine::Tweens::Manager()->sequenceCapacity(), 200);
    EXPECT_TRUE(game::TimeMeasurement::IsRunning(game::MeasurementType::Startup));

    // A value other than 60 makes a second run of the settings visible, as it would bring 60 back.
    engine::Application::SetTargetFrameRate(24);
    engine::GameObject::Create("Again").AddComponent<game::FirstInitializer>();
    EXPECT_EQ(engine::Application::targetFrameRate(), 24);
    // The measurement was started by the initializer and is shared, so it is ended here to keep it
    // from running on into other tests.
    game::TimeMeasurement::FinishMeasure(game::MeasurementType::Startup);
}

TEST_F(StartObjectsTest, TheMainSceneLoadsAdditivelyAfterATenthOfASecondOfRealTime) {
    auto& loader = engine::GameObject::Create("Loader").AddComponent<game::GameLoader>();
    EXPECT_TRUE(log().Contains("[LoadingProcess] Game Initializer Awake"));
    // With game time stopped, the delay can run out only if it is counted in real time.
    engine::Time::SetTimeScale(0.0f);
    // Five frames make 0.095 s, just under the limit; the two that follow bring it to 0.133 s.
    Tick(5, 0.019f);
    EXPECT_FALSE(log().Contains("Loading MainScene scene..."));
    Tick(2, 0.019f);
    EXPECT_TRUE(log().Contains("[LoadingProcess] Loading MainScene scene..."));
    Tick(5, 0.019f);
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("MainScene").isLoaded());
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2) << "additive: the loader's scene stays";
    EXPECT_EQ(loader.targetProgressBarValue, 1.0f);
    // The shown value follows its target gradually, so it is checked for movement and not for
    // having reached 1.
    EXPECT_GT(loader.currentDisplayValue, 0.0f);
    EXPECT_FALSE(game::TimeMeasurement::IsRunning(game::MeasurementType::Startup));
}

TEST_F(StartObjectsTest, OptionsAreCollectedFromTheChildrenAndBindTheirOwnInstancesInOrder) {
    auto& rootObject = engine::GameObject::Create("OptionsRoot");
    auto& root = rootObject.AddComponent<game::OptionsRoot>();
    auto& config = engine::GameObject::Create("Config", &rootObject.transform()).AddComponent<game::Config>();
    // A child without an options component is reported by name and skipped, which leaves two
    // entries from three children.
    engine::GameObject::Create("Stray", &rootObject.transform());
    auto& common = engine::GameObject::Create("Common", &rootObject.transform()).AddComponent<game::CommonOptions>();
    root.CollectOptions();
    ASSERT_EQ(root.options.size(), 2u);
    EXPECT_EQ(log().errors(), std::vector<std::string>{"No BaseOptions Script -> Stray"});

    ioc::InjectionBinder binder;
    // Binding works on the collected list, so CollectOptions has to run first.
    root.BindOptions(binder);
    EXPECT_EQ(game::Config::Instance, &config);
    // Comparing addresses shows that the binder hands out the components in the scene and does not
    // build new ones.
    EXPECT_EQ(&binder.Get<game::Config>(), &config);
    EXPECT_EQ(&binder.Get<game::CommonOptions>(), &common);
    engine::Destroy(config.gameObject());
    // Destruction takes effect during the tick, so the static pointer is checked after it.
    Tick();
    EXPECT_EQ(game::Config::Instance, nullptr) << "never left pointing at a destroyed Config";
}

TEST_F(StartObjectsTest, TheEnablerActivatesItsObjectsWhenItStarts) {
    auto& a = engine::GameObject::Create("A");
    auto& b = engine::GameObject::Create("B");
    a.SetActive(false);
    b.SetActive(false);
    auto& enabler = engine::GameObject::Create("Enabler").AddComponent<game::StartupEnabler>();
    // The list can be filled after AddComponent because it is read at the first tick and not on
    // waking.
    enabler.objects = {&a, &b};
    EXPECT_FALSE(a.activeSelf());
    Tick();
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
}

}  // namespace
