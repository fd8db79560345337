/*
 * Checks the order of lifecycle calls and the moment destruction takes effect, by having probe
 * components append the hooks they receive to a shared list. The fixture owns that list and
 * publishes it through a global pointer. Tests advance frames with Tick and empty the list with
 * Take, so a comparison covers the calls since the previous Take. Further tests cover delays in
 * game time, prefab instantiation and lookups through inactive objects.
 */
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Set while a LifecycleTest fixture exists. When it is null, probes drop their events.
std::vector<std::string>* gEvents = nullptr;

// Records every lifecycle call as "<tag>.<hook>".
class Probe : public Component {
public:
    std::string tag = "p";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // Runs after the note, so events caused by the callback are listed behind this probe's own
        // "Update".
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void(Probe&)> onUpdate;

private:
    void Note(const char* hook) {
        if (gEvents) gEvents->push_back(tag + "." + hook);
    }
};

Probe& AddProbe(GameObject& go, std::string tag) {
    // Awake runs inside AddComponent, so the tag must be known before: build it in a batch.
    Engine::Current().BeginBuild();
    Probe& p = go.AddComponent<Probe>();
    p.tag = std::move(tag);
    // For an active object Awake and OnEnable are recorded here, already under the right tag.
    Engine::Current().EndBuild();
    return p;
}

class LifecycleTest : public testsupport::EngineTest {
protected:
    LifecycleTest() { gEvents = &events; }
    // Runs before the list and the base fixture are destroyed, so a probe torn down later finds
    // null instead of a dead vector.
    ~LifecycleTest() override { gEvents = nullptr; }
    // Hands over the list and leaves an empty one, so events are not counted twice.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndEnableInsideAddStartBeforeFirstUpdate) {
    auto& go = GameObject::Create("a");
    AddProbe(go, "a");
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable"}));
    Tick();
    EXPECT_EQ(Take(), (Events{"a.Start", "a.Update", "a.LateUpdate"}));
    // The second frame shows that Start does not repeat.
    Tick();
    EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNothingUntilActivated) {
    auto& go = GameObject::Create("a");
    go.SetActive(false);
    AddProbe(go, "a");
    Tick(3);
    EXPECT_TRUE(Take().empty());
    go.SetActive(true);
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable"}));
    Tick();
    EXPECT_EQ(Take(), (Events{"a.Start", "a.Update", "a.LateUpdate"}));
    go.SetActive(false);
    EXPECT_EQ(Take(), (Events{"a.OnDisable"}));
    Tick();
    EXPECT_TRUE(Take().empty());
    go.SetActive(true);
    Tick();
    // Start and Awake are once only.
    EXPECT_EQ(Take(), (Events{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentFollowsParentActivation) {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent.transform());
    parent.SetActive(false);
    AddProbe(child, "c");
    // The child's own flag stays true; it is the inactive parent that holds back its hooks.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(Take(), (Events{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNoStartOrUpdate) {
    auto& go = GameObject::Create("a");
    Engine::Current().BeginBuild();
    auto& p = go.AddComponent<Probe>();
    // Has to happen inside the batch: once EndBuild has run on an enabled component, OnEnable
    // would already be recorded. Awake depends on the object being active, not on this flag.
    p.SetEnabled(false);
    Engine::Current().EndBuild();
    EXPECT_EQ(Take(), (Events{"p.Awake"}));
    Tick();
    EXPECT_TRUE(Take().empty());
    p.SetEnabled(true);
    Tick();
    EXPECT_EQ(Take(), (Events{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto& go = GameObject::Create("a");
    auto& spawner = AddProbe(go, "a");
    GameObject* spawned = nullptr;
    spawner.onUpdate = [&](Probe& self) {
        // The pointer doubles as a guard, so the second frame does not spawn another object.
        if (!spawned) {
            spawned = &GameObject::Create("b");
            AddProbe(*spawned, "b");
        }
        (void)self;
    };
    Tick();
    // "b" wakes in the middle of a's Update but gets no LateUpdate in that frame, although a's
    // LateUpdate comes afterwards.
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    Tick();
    // Start of "b" comes ahead of the frame's first Update, even though "a" updates before "b".
    EXPECT_EQ(Take(), (Events{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndHandlesReadNull) {
    auto& a = GameObject::Create("a");
    auto& child = GameObject::Create("child", &a.transform());
    AddProbe(a, "a");
    AddProbe(child, "c");
    Tick();
    Take();
    Handle<GameObject> ha(a), hc(child);
    auto& b = GameObject::Create("b");
    auto& pb = AddProbe(b, "b");
    Take();
    Tick();
    Take();
    // b destroys a from its Update: a still exists (but gets no more updates) until the frame ends.
    pb.onUpdate = [&](Probe&) {
        // Destroying is a request: the handle still reads as valid on the next line and turns null
        // after the frame.
        if (ha) Destroy(ha.Get());
        EXPECT_TRUE(ha);
    };
    Tick();
    auto ev = Take();
    EXPECT_FALSE(ha);
    // Destroying the parent takes the child along, so its handle is cleared too.
    EXPECT_FALSE(hc);
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
    // OnDisable for the whole tree first, then OnDestroy.
    Events tail(ev.end() - 4, ev.end());
    EXPECT_EQ(tail, (Events{"a.OnDisable", "c.OnDisable", "a.OnDestroy", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyDuringIterationOfLaterObjectIsSafe) {
    std::vector<Handle<GameObject>> objs;
    for (int i = 0; i < 5; ++i) {
        auto& go = GameObject::Create("o" + std::to_string(i));
        AddProbe(go, "o" + std::to_string(i));
        objs.emplace_back(go);
    }
    Tick();
    Take();
    // The first destroys every other object; none of them runs Update afterwards in this frame.
    objs[0]->GetComponent<Probe>()->onUpdate = [&](Probe&) {
        // The callback runs again in the second Tick, when these handles read null, so Destroy
        // must accept that as well.
        for (size_t i = 1; i < objs.size(); ++i) Destroy(objs[i].Get());
    };
    Tick();
    auto ev = Take();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "o3.Update"), 0);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "o3.OnDestroy"), 1);
    for (size_t i = 1; i < objs.size(); ++i) EXPECT_FALSE(objs[i]);
    Tick();
    EXPECT_EQ(Take(), (Events{"o0.Update", "o0.LateUpdate"}));
}

// At 60 frames a second, 0.5 s is 30 frames. After 29 the object must still exist; the last two
// bring the total to 31, clear of rounding at the exact limit.
TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
    auto& go = GameObject::Create("a");
    Handle<GameObject> h(go);
    Destroy(&go, 0.5f);
    Tick(29, 1.0f / 60.0f);
    EXPECT_TRUE(h);
    Time::SetTimeScale(0.0f);
    // Two seconds' worth of frames pass here without adding to the game time.
    Tick(120, 1.0f / 60.0f);
    EXPECT_TRUE(h) << "game time stands still at time scale 0";
    Time::SetTimeScale(1.0f);
    Tick(2, 1.0f / 60.0f);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, DestroyComponentOnly) {
    auto& go = GameObject::Create("a");
    auto& p = AddProbe(go, "a");
    Tick();
    Take();
    Handle<Probe> hp(p);
    Destroy(&p);
    // The lookup stops finding the component right after the call, before the next frame has run.
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
    Tick();
    EXPECT_FALSE(hp);
    EXPECT_EQ(Take(), (Events{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(Handle<GameObject>(go));
}

TEST_F(LifecycleTest, InstantiateRunsAwakesAfterTheWholeTreeExists) {
    int siblingsSeen = -1;
    struct Finder : Component {
        int* seen = nullptr;
        void Awake() override { *seen = static_cast<int>(gameObject().GetComponentsInChildren<Finder>().size()); }
    };
    CodePrefab prefab([&](Transform* parent) -> GameObject& {
        auto& root = GameObject::Create("root", parent);
        // The pointer is assigned after AddComponent returns. An Awake inside that call would
        // dereference null, so the test depends on Instantiate holding the Awakes back until the
        // tree is built.
        root.AddComponent<Finder>().seen = &siblingsSeen;
        auto& child = GameObject::Create("child", &root.transform());
        child.AddComponent<Finder>().seen = &siblingsSeen;
        return root;
    });
    auto& inst = Instantiate(prefab);
    // Both Awakes write to the same variable, so the value checked next is the one from whichever
    // ran last.
    EXPECT_EQ(inst.name, "root");
    // The child's Awake ran last and saw itself; the root's saw both as well.
    EXPECT_EQ(siblingsSeen, 1);
    EXPECT_EQ(inst.GetComponentsInChildren<Finder>().size(), 2u);
}

TEST_F(LifecycleTest, QueriesHonourInactiveFlag) {
    auto& root = GameObject::Create("root");
    auto& a = GameObject::Create("a", &root.transform());
    auto& b = GameObject::Create("b", &a.transform());
    AddProbe(b, "b");
    a.SetActive(false);
    // "b" is active itself but sits under the inactive "a", so the search passes over it unless
    // inactive objects are asked for.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 1u);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(FindObjectOfType<Probe>(true), nullptr);
    auto& p = *b.GetComponent<Probe>();
    root.AddComponent<Probe>();
    // The search starts at the object itself, so with the flag it stops at b's own probe instead
    // of going on to the one on the root.
    EXPECT_EQ(b.GetComponentInParent<Probe>(true), &p);
    EXPECT_EQ(b.GetComponentInParent<Probe>(), root.GetComponent<Probe>()) << "inactive self and parent skipped";
    // Lookup by path takes no flag and still passes through the inactive "a"; a missing name gives
    // null.
    EXPECT_EQ(root.transform().Find("a/b"), &b.transform());
    EXPECT_EQ(root.transform().Find("a/x"), nullptr);
}

}  // namespace
