/*
 * Follows a context from its creation by a root component to its death, and with it how views
 * wait, register, gain mediators and lose them. TestRoot creates a TestContext, whose MapBindings
 * sets up the service, signals, start command and mediators, and whose Launch dispatches the start
 * signal. Steps along the way append strings to one shared event list, so the tests can assert
 * order as well as occurrence. Static switches steer the root and the start command; a test has to
 * set them before the root is made, and the fixture constructor resets them.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ioc/Command.h"
#include "ioc/Context.h"
#include "ioc/ContextRegistry.h"
#include "ioc/ContextView.h"
#include "ioc/Mediator.h"
#include "ioc/Signal.h"
#include "ioc/View.h"
#include "support/EngineTest.h"

namespace {

using Events = std::vector<std::string>;
Events& events() {
    static Events e;
    return e;
}
void Note(std::string what) { events().push_back(std::move(what)); }
// Gives the first position of an event, or the list's size when it is absent. Saw relies on that
// end value, and in an EXPECT_LT a missing event on the left side makes the check fail.
size_t IndexOf(const std::string& what) {
    auto it = std::find(events().begin(), events().end(), what);
    return static_cast<size_t>(it - events().begin());
}
bool Saw(const std::string& what) { return IndexOf(what) < events().size(); }

class StartSignal : public ioc::Signal<> {};
class PingSignal : public ioc::Signal<> {};

struct Service {
    Service() { Note("Service()"); }
    ~Service() { Note("~Service"); }
};

class PanelView : public ioc::View {
public:
    void Inject(ioc::Injector& injector) override {
        Note("PanelView.Inject");
        service = &injector.Get<Service>();
    }
    Service* service = nullptr;
};
// Inherits PanelView's Inject and so gets the service, but it is a distinct type from the one
// named in the mediation binding.
class FancyPanelView : public PanelView {};
class UnboundView : public ioc::View {};

class PanelMediator : public ioc::Mediator {
public:
    PanelMediator() {
        Note("PanelMediator()");
        // Tests have no other handle on mediators, which the framework creates, so the newest one
        // publishes itself here.
        last = this;
        ++alive;
    }
    ~PanelMediator() override {
        Note("~PanelMediator");
        // Cleared only by the instance it points to, so the death of an older mediator does not
        // hide a newer one.
        if (last == this) last = nullptr;
        --alive;
    }
    void Inject(ioc::Injector& injector) {
        Note("PanelMediator.Inject");
        service = &injector.Get<Service>();
        ping = &injector.Get<PingSignal>();
        // Calling view() here records that a mediator already knows its view when Inject runs, not
        // just from OnRegister on.
        viewAtInject = &view();
    }
    void OnRegister() override {
        Note("OnRegister");
        // Uses the pointer set in Inject, so injection has to come first. OnRemove undoes this
        // subscription; otherwise the signal would keep a listener on a destroyed mediator.
        ping->AddListener(this, &PanelMediator::OnPing);
    }
    void OnRemove() override {
        Note("OnRemove");
        ping->RemoveListener(this, &PanelMediator::OnPing);
    }
    void OnPing() { ++pings; }

    Service* service = nullptr;
    PingSignal* ping = nullptr;
    ioc::View* viewAtInject = nullptr;
    int pings = 0;
    static inline PanelMediator* last = nullptr;
    // Constructions minus destructions; the fixture sets it back to zero for each test.
    static inline int alive = 0;
};

// Notes neither its construction nor its destruction, so the expected event lists show only its
// OnRegister and OnRemove.
class SecondMediator : public ioc::Mediator {
public:
    void OnRegister() override { Note("Second.OnRegister"); }
    void OnRemove() override { Note("Second.OnRemove"); }
};

class StartCommand {
public:
    void Inject(ioc::Injector& injector) { context_ = &injector.Get<ioc::Context>(); }
    void Execute() {
        // Writes the count at the moment of launch into the event text: "registered=0" proves that
        // no view had been registered before the start command ran.
        Note("StartCommand registered=" + std::to_string(context_->registeredViewCount()));
        if (spawnView) {
            // Creates a view while the context is still launching, to test that it queues behind
            // the views already waiting.
            auto& go = engine::GameObject::Create("spawned by start");
            go.AddComponent<PanelView>();
        }
    }
    static inline bool spawnView = false;

private:
    ioc::Context* context_ = nullptr;
};

class TestContext : public ioc::Context {
public:
    using ioc::Context::Context;

protected:
    void MapBindings() override {
        Note("MapBindings");
        ioc::Context::MapBindings();
        // Binding creates nothing. Service is made by the first Get, which is why "Service()"
        // follows "PanelView.Inject" in the expected lists.
        injectionBinder().Bind<Service>().ToSingleton();
        injectionBinder().Bind<PingSignal>().ToSingleton();
        commandBinder().Bind<StartSignal>().To<StartCommand>().Once();
        // One view gets two mediators; they are registered, and later removed, in the order of
        // this chain.
        mediationBinder().Bind<PanelView>().To<PanelMediator>().To<SecondMediator>();
    }
    void Launch() override {
        Note("Launch");
        injectionBinder().Get<StartSignal>().Dispatch();
    }
};

class TestRoot : public ioc::ContextView {
protected:
    std::unique_ptr<ioc::Context> CreateContext() override {
        Note("CreateContext");
        // The switch is read when the context is created, so changing it afterwards has no effect
        // on that context.
        return std::make_unique<TestContext>(this, autoStart);
    }

public:
    static inline bool autoStart = true;
};

class ContextTest : public testsupport::EngineTest {
protected:
    ContextTest() {
        events().clear();
        PanelMediator::last = nullptr;
        PanelMediator::alive = 0;
        StartCommand::spawnView = false;
        TestRoot::autoStart = true;
    }

    // Outside a scene build the component wakes as it is added, so the context exists when this
    // returns and, with autoStart set, has already launched.
    engine::GameObject& MakeRoot() {
        auto& go = engine::GameObject::Create("root");
        root = &go.AddComponent<TestRoot>();
        return go;
    }
    // Dereferences both pointers unchecked: call it only after MakeRoot, while the root is alive
    // and has a context.
    ioc::Context& context() { return *root->context(); }

    TestRoot* root = nullptr;
};

TEST_F(ContextTest, StartMapsThenLaunchesAndViewsRegisterAfterward) {
    auto& early = engine::GameObject::Create("early view");
    auto& view = early.AddComponent<PanelView>();
    // Without a context the view can only wait; its Inject has not run either, as the event list
    // below shows.
    EXPECT_FALSE(view.registered());
    MakeRoot();
    // The early view is handled only after Launch. Its own injection comes before the first
    // mediator is even constructed, and that mediator is injected before its OnRegister.
    EXPECT_EQ(events(), (Events{"CreateContext", "MapBindings", "Launch", "StartCommand registered=0",
                                "PanelView.Inject", "Service()", "PanelMediator()", "PanelMediator.Inject",
                                "OnRegister", "Second.OnRegister"}));
    EXPECT_TRUE(view.registered());
    EXPECT_EQ(view.context(), root->context());
    ASSERT_NE(PanelMediator::last, nullptr);
    EXPECT_EQ(PanelMediator::last->viewAtInject, &view);
    EXPECT_EQ(&PanelMediator::last->viewAs<PanelView>(), &view);
    EXPECT_EQ(PanelMediator::last->service, view.service);
}

TEST_F(ContextTest, ViewsCreatedWhileLaunchingWaitBehindTheSceneViews) {
    StartCommand::spawnView = true;
    auto& early = engine::GameObject::Create("early view");
    auto& earlyView = early.AddComponent<PanelView>();
    MakeRoot();
    // The early view and the one spawned by the start command; both have left the queue by the
    // time MakeRoot returns.
    EXPECT_EQ(context().registeredViewCount(), 2u);
    EXPECT_EQ(context().pendingViewCount(), 0u);
    // The early view was first in the queue, so its mediator was made first.
    std::vector<size_t> registers;
    for (size_t i = 0; i < events().size(); ++i) {
        if (events()[i] == "OnRegister") registers.push_back(i);
    }
    ASSERT_EQ(registers.size(), 2u);
    EXPECT_LT(IndexOf("StartCommand registered=0"), registers[0]);
    EXPECT_TRUE(earlyView.registered());
}

TEST_F(ContextTest, SceneBuildOrderDecidesWhoWaits) {
    // Inside a build, Awakes run in creation order once the tree is complete.
    engine().BeginBuild();
    auto& before = engine::GameObject::Create("before root").AddComponent<PanelView>();
    MakeRoot();
    auto& after = engine::GameObject::Create("after root").AddComponent<PanelView>();
    // Nothing has woken yet, not even the root, or "CreateContext" would be here.
    EXPECT_TRUE(events().empty());
    engine().EndBuild();
    EXPECT_TRUE(before.registered());
    EXPECT_TRUE(after.registered());
    // The view created before the root still registers after the launch, although its Awake ran
    // first.
    EXPECT_LT(IndexOf("StartCommand registered=0"), IndexOf("OnRegister"));
}

TEST_F(ContextTest, ViewCreatedAfterLaunchRegistersAtOnce) {
    MakeRoot();
    events().clear();
    auto& view = engine::GameObject::Create("late").AddComponent<PanelView>();
    EXPECT_TRUE(view.registered());
    // "Service()" appears although the context launched earlier: no view had been injected until
    // now, so this is the first request for it.
    EXPECT_EQ(events(), (Events{"PanelView.Inject", "Service()", "PanelMediator()", "PanelMediator.Inject",
                                "OnRegister", "Second.OnRegister"}));
}

TEST_F(ContextTest, OnlyTheExactViewTypeGetsTheMediator) {
    MakeRoot();
    events().clear();
    auto& fancy = engine::GameObject::Create("fancy").AddComponent<FancyPanelView>();
    auto& plain = engine::GameObject::Create("unbound").AddComponent<UnboundView>();
    // Registered and injected, but no mediator: FancyPanelView itself is not bound.
    EXPECT_TRUE(fancy.registered());
    EXPECT_TRUE(plain.registered());
    EXPECT_NE(fancy.service, nullptr);
    // Both entries come from the fancy view's inherited Inject; the unbound view adds none.
    EXPECT_EQ(events(), (Events{"PanelView.Inject", "Service()"}));
    EXPECT_EQ(PanelMediator::alive, 0);
}

TEST_F(ContextTest, DestroyingTheViewRunsOnRemoveThenDestroysTheMediator) {
    MakeRoot();
    auto& go = engine::GameObject::Create("view");
    go.AddComponent<PanelView>();
    // The reference stays valid after the view is gone, since the signal belongs to the context's
    // injector and not to the mediator.
    PingSignal& ping = context().injectionBinder().Get<PingSignal>();
    ping.Dispatch();
    ASSERT_NE(PanelMediator::last, nullptr);
    EXPECT_EQ(PanelMediator::last->pings, 1);
    events().clear();

    engine::Destroy(&go);
    EXPECT_EQ(PanelMediator::alive, 1) << "destruction waits for the end of the frame";
    Tick();
    // Both OnRemove calls come before the first mediator is destroyed.
    EXPECT_EQ(events(), (Events{"OnRemove", "Second.OnRemove", "~PanelMediator"}));
    EXPECT_EQ(PanelMediator::alive, 0);
    EXPECT_EQ(ping.listenerCount(), 0u);
    EXPECT_EQ(context().registeredViewCount(), 0u);
}

TEST_F(ContextTest, ViewDestroyedWhileWaitingNeverGetsAMediator) {
    // The context is created but not started, so the view stays in its queue until StartContext is
    // called.
    TestRoot::autoStart = false;
    MakeRoot();
    auto& go = engine::GameObject::Create("short-lived");
    go.AddComponent<PanelView>();
    EXPECT_EQ(context().pendingViewCount(), 1u);
    engine::Destroy(&go);
    Tick();
    EXPECT_EQ(context().pendingViewCount(), 0u);
    root->StartContext();
    EXPECT_FALSE(Saw("PanelMediator()"));
    EXPECT_TRUE(Saw("Launch"));
}

TEST_F(ContextTest, ViewWithoutAnyContextWaitsForTheNextOne) {
    auto& go = engine::GameObject::Create("orphan");
    auto& view = go.AddComponent<PanelView>();
    EXPECT_EQ(view.context(), nullptr);
    // Lets a whole frame pass, to show that the view goes on waiting and is not dropped for lack
    // of a context.
    Tick();
    MakeRoot();
    EXPECT_TRUE(view.registered());
}

TEST_F(ContextTest, ContextDeathRemovesMediatorsBeforeServicesAndLeavesViewsUnregistered) {
    auto& rootObject = MakeRoot();
    auto& viewObject = engine::GameObject::Create("survivor");
    auto& view = viewObject.AddComponent<PanelView>();
    ASSERT_TRUE(view.registered());
    events().clear();

    engine::Destroy(&rootObject);
    Tick();
    // Mediators go while the injector's objects still exist: OnRemove reaches PingSignal through a
    // stored pointer, which would dangle if the singletons died first.
    EXPECT_EQ(events(), (Events{"OnRemove", "Second.OnRemove", "~PanelMediator", "~Service"}));
    EXPECT_EQ(ioc::ContextRegistry::current(), nullptr);
    EXPECT_FALSE(view.registered());
    EXPECT_EQ(view.context(), nullptr);

    // The view dies later without anything left to tell.
    events().clear();
    // The view has outlived its context. Destroying it must not reach for the dead one, nor log an
    // error.
    engine::Destroy(&viewObject);
    Tick();
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(log().errors().empty());
}

TEST_F(ContextTest, OnceCommandRunsOncePerContext) {
    auto& first = MakeRoot();
    // MakeRoot already dispatched the start signal once through Launch. This repeat finds the Once
    // binding used up.
    context().injectionBinder().Get<StartSignal>().Dispatch();
    EXPECT_EQ(std::count(events().begin(), events().end(), "StartCommand registered=0"), 1);
    engine::Destroy(&first);
    Tick();

    MakeRoot();
    // The list is not cleared in between, so two means one run per context. The text is
    // "registered=0" again because the new context counts its own views.
    EXPECT_EQ(std::count(events().begin(), events().end(), "StartCommand registered=0"), 2);
}

TEST_F(ContextTest, FrameworkBindingsAreInjectable) {
    MakeRoot();
    ioc::Injector& injector = context().injectionBinder();
    EXPECT_EQ(&injector.Get<ioc::Context>(), root->context());
    EXPECT_EQ(&injector.Get<ioc::ContextView>(), root);
    EXPECT_EQ(&injector.Get<ioc::CommandBinder>(), &context().commandBinder());
    EXPECT_EQ(&injector.Get<ioc::MediationBinder>(), &context().mediationBinder());
    EXPECT_EQ(&injector.Get<ioc::InjectionBinder>(), &context().injectionBinder());
    // The binder is reachable under its own type and under the Injector interface, and both give
    // the same object.
    EXPECT_EQ(&injector.Get<ioc::Injector>(), &injector);
}

TEST_F(ContextTest, StartingTwiceWarnsAndDoesNothing) {
    MakeRoot();
    events().clear();
    context().Start();
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(log().warnings().size(), 1u);
}

// Keeps listening after Execute; released by its second signal, freed by the root's LateUpdate.
class WaitForPingCommand : public ioc::Command {
public:
    ~WaitForPingCommand() override {
        // Unsubscribing in the destructor ties the listener to the object's lifetime, so the
        // signal is not left calling a freed command.
        ping_->RemoveListener(this, &WaitForPingCommand::OnPing);
        Note("~WaitForPing");
    }
    void Inject(ioc::Injector& injector) { ping_ = &injector.Get<PingSignal>(); }
    void Execute() {
        Retain();
        ping_->AddListener(this, &WaitForPingCommand::OnPing);
    }
    void OnPing() {
        Note("WaitForPing heard");
        // Runs inside the signal's dispatch, in a method of this very object. Freeing it on the
        // spot would destroy it under its own running code, so that happens later.
        Release();
    }

private:
    PingSignal* ping_ = nullptr;
};

class WaitSignal : public ioc::Signal<> {};

TEST_F(ContextTest, ReleasedCommandIsFreedAtTheEndOfTheFrame) {
    MakeRoot();
    // Bindings can be added after the launch too; this one also makes WaitSignal available from
    // the injector.
    context().commandBinder().Bind<WaitSignal>().To<WaitForPingCommand>();
    context().injectionBinder().Get<WaitSignal>().Dispatch();
    context().injectionBinder().Get<PingSignal>().Dispatch();
    EXPECT_TRUE(Saw("WaitForPing heard"));
    EXPECT_FALSE(Saw("~WaitForPing"));
    // One frame is enough for the root to free the released command, without an explicit
    // FreeReleasedCommands call.
    Tick();
    EXPECT_TRUE(Saw("~WaitForPing"));
    EXPECT_EQ(context().commandBinder().retainedCount(), 0u);
}

class NullRoot : public ioc::ContextView {
protected:
    std::unique_ptr<ioc::Context> CreateContext() override { return nullptr; }
};

TEST_F(ContextTest, RootWithoutContextLogsAnError) {
    engine::GameObject::Create("bad root").AddComponent<NullRoot>();
    ASSERT_EQ(log().errors().size(), 1u);
    // The message has to name the game object, so that a broken root can be found in a scene.
    EXPECT_NE(log().errors()[0].find("bad root"), std::string::npos);
}

}  // namespace
