/*
 * Checks how scenes load, unload and own their objects. The fixture registers four scenes whose
 * builders create a root and a child, each with a component that reports Awake and OnDestroy into
 * one shared event list. Tests request loads and unloads, call Tick to let the asynchronous ones
 * proceed, then look at the operation, the scene manager and the event list. LoadScene has its
 * objects ready on return, while the Async calls finish only in later ticks.
 */
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

struct Marker : Component {
    // Shared by all markers and pointed at the fixture's event list. The fixture's destructor
    // resets it before the list dies, so a marker destroyed later, during base class teardown,
    // finds null and writes nothing.
    static inline std::vector<std::string>* log = nullptr;
    void Awake() override {
        if (log) log->push_back("Awake " + gameObject().name + " in " + gameObject().scene().name());
    }
    void OnDestroy() override {
        if (log) log->push_back("OnDestroy " + gameObject().name);
    }
};

class SceneTest : public testsupport::EngineTest {
protected:
    SceneTest() {
        Marker::log = &events;
        for (const char* name : {"First", "Main", "Panel", "Loading"}) {
            // The builder runs when the scene is loaded, long after this loop. Capturing name by
            // value is enough, as it points to a string literal that lives as long as the program.
            SceneManager::RegisterScene(name, [name](Scene) {
                auto& go = GameObject::Create(std::string(name) + "Root");
                go.AddComponent<Marker>();
                GameObject::Create("child", &go.transform()).AddComponent<Marker>();
            });
        }
    }
    ~SceneTest() override { Marker::log = nullptr; }
    std::vector<std::string> events;
};

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrameWithProgress) {
    auto op = SceneManager::LoadSceneAsync("Main", LoadSceneMode::Additive);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    int completedFrame = -1;
    // The callback sees the finished state: isDone is already true and the scene already counts as
    // loaded when it runs.
    op->OnCompleted([&](AsyncOperation& o) {
        completedFrame = Time::frameCount();
        EXPECT_TRUE(o.isDone());
        EXPECT_TRUE(SceneManager::GetSceneByName("Main").isLoaded());
    });
    EXPECT_FALSE(SceneManager::GetSceneByName("Main").isLoaded());
    float last = 0.0f;
    // The limit of 10 frames makes a load that never finishes fail the test instead of hanging it.
    for (int i = 0; i < 10 && !op->isDone(); ++i) {
        Tick();
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_GT(completedFrame, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"Awake MainRoot in Main", "Awake child in Main"}));
    // A callback added after completion runs at once.
    bool late = false;
    op->OnCompleted([&](AsyncOperation&) { late = true; });
    EXPECT_TRUE(late);
}

TEST_F(SceneTest, SingleLoadSweepsEverythingButSurvivors) {
    SceneManager::LoadScene("First", LoadSceneMode::Single);
    auto& loose = GameObject::Create("loose");  // lands in the active scene, First
    auto& keeper = GameObject::Create("keeper");
    auto& keeperChild = GameObject::Create("keeperChild", &keeper.transform());
    // Marking the parent is enough: keeperChild survives the Single load along with it.
    DontDestroyOnLoad(keeper);
    Handle<GameObject> hLoose(loose), hKeeper(keeper), hKeeperChild(keeperChild);
    auto add = SceneManager::LoadSceneAsync("Main", LoadSceneMode::Additive);
    Tick(5);
    ASSERT_TRUE(add->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // Drops the Awake entries of First and Main, so the list holds only what the Single load
    // causes.
    events.clear();

    auto op = SceneManager::LoadSceneAsync("Loading", LoadSceneMode::Single);
    Tick(5);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(hLoose);
    EXPECT_TRUE(hKeeper);
    EXPECT_TRUE(hKeeperChild);
    EXPECT_FALSE(SceneManager::GetSceneByName("First").isLoaded());
    EXPECT_FALSE(SceneManager::GetSceneByName("Main").isLoaded());
    EXPECT_TRUE(SceneManager::GetSceneByName("Loading").isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // The old scenes' objects are destroyed before the new scene's objects awake.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back(), "Awake child in Loading");
    // Two markers each from First and Main make 4. loose, keeper and keeperChild carry no marker
    // and add nothing to the count.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.rfind("OnDestroy", 0) == 0; }), 4);
}

TEST_F(SceneTest, UnloadRemovesOnlyThatScene) {
    SceneManager::LoadScene("Main", LoadSceneMode::Single);
    auto panel = SceneManager::LoadSceneAsync("Panel", LoadSceneMode::Additive);
    Tick(5);
    ASSERT_TRUE(SceneManager::GetSceneByName("Panel").isLoaded());
    Handle<GameObject> panelRoot(SceneManager::GetSceneByName("Panel").GetRootGameObjects().at(0));
    auto unload = SceneManager::UnloadSceneAsync("Panel");
    // The request itself destroys nothing; the handle turns false only once a later tick has
    // carried out the unload.
    EXPECT_TRUE(panelRoot);
    Tick(5);
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(unload->succeeded());
    EXPECT_FALSE(panelRoot);
    EXPECT_FALSE(SceneManager::GetSceneByName("Panel").isLoaded());
    EXPECT_TRUE(SceneManager::GetSceneByName("Main").isLoaded());
}

TEST_F(SceneTest, CompletionsFollowRequestOrder) {
    std::vector<std::string> order;
    auto a = SceneManager::LoadSceneAsync("Main", LoadSceneMode::Additive);
    Tick();
    auto b = SceneManager::LoadSceneAsync("Panel", LoadSceneMode::Additive);
    // Main's unload is requested behind its own load and Panel's. It can succeed only if requests
    // are handled in turn, because Main must be loaded by the time the unload is reached.
    auto c = SceneManager::UnloadSceneAsync("Main");
    // op points at one of the three locals, so comparing addresses in the callback tells which
    // request finished.
    for (auto* op : {&a, &b, &c}) {
        (*op)->OnCompleted([&order, op, &a, &b](AsyncOperation&) {
            order.push_back(op == &a ? "a" : op == &b ? "b" : "c");
        });
    }
    Tick(10);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(SceneManager::GetSceneByName("Main").isLoaded());
    EXPECT_TRUE(SceneManager::GetSceneByName("Panel").isLoaded());
}

TEST_F(SceneTest, UnknownSceneAndNotLoadedUnloadAreReportedAndStillComplete) {
    // A failed operation still becomes done, so code waiting on isDone does not wait forever;
    // succeeded tells the outcome apart.
    auto load = SceneManager::LoadSceneAsync("Nope");
    auto unload = SceneManager::UnloadSceneAsync("Panel");
    Tick(5);
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->succeeded());
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(unload->succeeded());
    EXPECT_TRUE(log().Contains("Scene 'Nope' couldn't be loaded"));
    EXPECT_TRUE(log().Contains("Scene 'Panel' can't be unloaded"));
}

TEST_F(SceneTest, ReparentingMovesAChildIntoItsParentsScene) {
    SceneManager::LoadScene("Main", LoadSceneMode::Single);
    SceneManager::LoadScene("Panel", LoadSceneMode::Additive);
    auto* mainRoot = SceneManager::GetSceneByName("Main").GetRootGameObjects().at(0);
    auto* panelRoot = SceneManager::GetSceneByName("Panel").GetRootGameObjects().at(0);
    // The new parent decides the scene, so Panel loses its only root and unloading Panel
    // afterwards must leave the moved object alive.
    panelRoot->transform().SetParent(&mainRoot->transform());
    EXPECT_EQ(panelRoot->scene(), mainRoot->scene());
    EXPECT_EQ(SceneManager::GetSceneByName("Panel").rootCount(), 0);
    Handle<GameObject> moved(panelRoot);
    SceneManager::UnloadSceneAsync("Panel");
    Tick(5);
    EXPECT_TRUE(moved);
}

}  // namespace
