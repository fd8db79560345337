/*
 * Checks how commands bound to a signal are created, injected, run and destroyed when that signal
 * is dispatched. Commands and plain listeners write short strings to one shared log, and most
 * tests compare that log with an exact sequence, so order and object lifetime are checked
 * together. The log and the creation counter are statics that outlive a test, so the fixture
 * resets them in its constructor. Signals are fetched through the injector, which hands out the
 * same instance the command binding listens to.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ioc/CommandBinder.h"
#include "ioc/InjectionBinder.h"
#include "ioc/Signal.h"

namespace {

// A function-local static is built on first use and shared by all tests here. A test that does not
// use the fixture has to clear it itself.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

struct Counter {
    int value = 0;
};

class PingSignal : public ioc::Signal<> {};
class ScoreSignal : public ioc::Signal<std::string, int> {};

// Notes every instance it is, so per-dispatch creation can be checked.
class PingCommand {
public:
    PingCommand() : id_(++created) {}
    // The id ties each destruction to its own construction: "Ping1", "~Ping1", "Ping2" proves the
    // first instance was gone before the second one ran.
    ~PingCommand() { Log().push_back("~Ping" + std::to_string(id_)); }
    // Execute dereferences this pointer unchecked, so injection has to come before execution.
    void Inject(ioc::Injector& injector) { counter_ = &injector.Get<Counter>(); }
    void Execute() {
        ++counter_->value;
        Log().push_back("Ping" + std::to_string(id_));
    }
    static inline int created = 0;

private:
    int id_;
    Counter* counter_ = nullptr;
};

class SecondCommand {
public:
    void Execute() { Log().push_back("Second"); }
};

class ScoreCommand {
public:
    void Execute(const std::string& who, int points) { Log().push_back(who + "+" + std::to_string(points)); }
    // Competes with the payload overload. If the binder picked the empty call although the payload
    // fits, "wrong overload" would show up in the log.
    void Execute() { Log().push_back("wrong overload"); }
};

class IgnoresPayloadCommand {
public:
    void Execute() { Log().push_back("no payload"); }
};

class CommandBinderTest : public ::testing::Test {
protected:
    CommandBinderTest() {
        Log().clear();
        PingCommand::created = 0;
        // It has to be a singleton: the tests read the same Counter that the commands increment.
        injector.Bind<Counter>().ToSingleton();
    }
    // Declared before the command binder, which is built from it. Members die in reverse order, so
    // the injector is still alive while the binder is torn down.
    ioc::InjectionBinder injector;
    ioc::CommandBinder commands{injector};
};

TEST_F(CommandBinderTest, EachDispatchCreatesInjectsRunsAndDestroysANewCommand) {
    commands.Bind<PingSignal>().To<PingCommand>();
    PingSignal& signal = injector.Get<PingSignal>();
    signal.Dispatch();
    signal.Dispatch();
    // Each instance is destroyed before the next dispatch creates its own, so at no time do two of
    // them exist.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Ping1", "~Ping1", "Ping2", "~Ping2"}));
    EXPECT_EQ(injector.Get<Counter>().value, 2);
}

TEST_F(CommandBinderTest, BindingMakesTheSignalInjectableAndShared) {
    EXPECT_FALSE(injector.HasBinding<PingSignal>());
    commands.Bind<PingSignal>().To<PingCommand>();
    EXPECT_TRUE(injector.HasBinding<PingSignal>());
    EXPECT_EQ(&injector.Get<PingSignal>(), &injector.Get<PingSignal>());
    // The instance other code gets is the one the command hears.
    injector.Get<PingSignal>().Dispatch();
    EXPECT_EQ(injector.Get<Counter>().value, 1);
}

TEST_F(CommandBinderTest, AnAlreadyBoundSignalKeepsItsInstance) {
    // A local dies at the end of the test body, before the fixture's binder does, which is why the
    // test ends with an explicit Unbind.
    PingSignal own;
    injector.Bind<PingSignal>().ToValue(own);
    commands.Bind<PingSignal>().To<PingCommand>();
    own.Dispatch();
    EXPECT_EQ(injector.Get<Counter>().value, 1);
    // A value-bound signal must outlive the binder's subscription.
    commands.Unbind<PingSignal>();
    EXPECT_EQ(own.listenerCount(), 0u);
}

TEST_F(CommandBinderTest, SeveralCommandsRunInBindingOrder) {
    commands.Bind<PingSignal>().To<SecondCommand>().To<PingCommand>();
    commands.Bind<PingSignal>().To<SecondCommand>();  // adds to the same binding
    injector.Get<PingSignal>().Dispatch();
    // "~Ping1" comes before the last "Second": a command is destroyed as soon as it has run, not
    // when the whole sequence is over.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Second", "Ping1", "~Ping1", "Second"}));
}

TEST_F(CommandBinderTest, PayloadReachesExecute) {
    commands.Bind<ScoreSignal>().To<ScoreCommand>().To<IgnoresPayloadCommand>();
    injector.Get<ScoreSignal>().Dispatch("red", 7);
    EXPECT_EQ(Log(), (std::vector<std::string>{"red+7", "no payload"}));
}

TEST_F(CommandBinderTest, OnceBindingRunsOnlyOnTheFirstDispatch) {
    // Once covers the whole chain, not just the command named last: both commands run on the first
    // dispatch and neither on the second.
    commands.Bind<PingSignal>().To<PingCommand>().To<SecondCommand>().Once();
    PingSignal& signal = injector.Get<PingSignal>();
    signal.Dispatch();
    signal.Dispatch();
    EXPECT_EQ(injector.Get<Counter>().value, 1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "Second"), 1);
    EXPECT_FALSE(commands.HasBinding<PingSignal>());
    EXPECT_EQ(signal.listenerCount(), 0u);
}

// Dispatches its own signal again from inside Execute.
class ReentrantCommand {
public:
    void Inject(ioc::Injector& injector) { signal_ = &injector.Get<PingSignal>(); }
    void Execute() {
        Log().push_back("Reentrant");
        // If the binding were still active while its command runs, this call would create another
        // ReentrantCommand and recurse without end.
        signal_->Dispatch();
    }

private:
    PingSignal* signal_ = nullptr;
};

TEST_F(CommandBinderTest, OnceBindingIsNotRunAgainByANestedDispatch) {
    commands.Bind<PingSignal>().To<ReentrantCommand>().Once();
    injector.Get<PingSignal>().Dispatch();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Reentrant"}));
}

TEST_F(CommandBinderTest, CommandsRunAtTheirPlaceInSubscriptionOrder) {
    // The signal is bound by hand first, so that a plain listener can subscribe ahead of the
    // command binding.
    injector.Bind<PingSignal>().ToSingleton();
    PingSignal& signal = injector.Get<PingSignal>();
    signal.AddListener([] { Log().push_back("before"); });
    commands.Bind<PingSignal>().To<SecondCommand>();
    signal.AddListener([] { Log().push_back("after"); });
    signal.Dispatch();
    EXPECT_EQ(Log(), (std::vector<std::string>{"before", "Second", "after"}));
}

class UnbindingCommand {
public:
    void Inject(ioc::Injector& injector) { binder_ = &injector.Get<ioc::CommandBinder>(); }
    void Execute() {
        Log().push_back("Unbinding");
        binder_->Unbind<PingSignal>();
    }

private:
    ioc::CommandBinder* binder_ = nullptr;
};

TEST_F(CommandBinderTest, UnbindDuringARunSkipsTheRemainingCommands) {
    // UnbindingCommand fetches the binder through the injector, so the test has to make it
    // available there.
    injector.Bind<ioc::CommandBinder>().ToValue(commands);
    commands.Bind<PingSignal>().To<UnbindingCommand>().To<SecondCommand>();
    injector.Get<PingSignal>().Dispatch();
    // The signal itself can still be fetched after the commands are unbound; this second dispatch
    // simply finds no command to run.
    injector.Get<PingSignal>().Dispatch();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Unbinding"}));
    EXPECT_FALSE(commands.HasBinding<PingSignal>());
}

// Stays alive after Execute to hear a later signal, then lets go.
class WaitingCommand : public ioc::Command {
public:
    ~WaitingCommand() override {
        // Its listener goes with it, also when the context dies before the answer came.
        score_->RemoveListener(this, &WaitingCommand::OnScore);
        Log().push_back("~Waiting");
    }
    void Inject(ioc::Injector& injector) { score_ = &injector.Get<ScoreSignal>(); }
    void Execute() {
        // Without this the command would be destroyed right after Execute, and its destructor
        // would remove the listener before a score arrived.
        Retain();
        score_->AddListener(this, &WaitingCommand::OnScore);
    }
    void OnScore(const std::string& who, int) {
        Log().push_back("heard " + who);
        // Unsubscribes before releasing, so a further score is not heard while the object waits to
        // be freed. The destructor removes the same listener again, which has no effect by then.
        score_->RemoveListener(this, &WaitingCommand::OnScore);
        Release();
    }

private:
    ScoreSignal* score_ = nullptr;
};

TEST_F(CommandBinderTest, RetainedCommandOutlivesExecuteUntilReleasedAndFreed) {
    // Binding PingSignal to the command does not bind ScoreSignal, which WaitingCommand fetches in
    // Inject.
    injector.Bind<ScoreSignal>().ToSingleton();
    commands.Bind<PingSignal>().To<WaitingCommand>();
    injector.Get<PingSignal>().Dispatch();
    EXPECT_EQ(commands.retainedCount(), 1u);
    EXPECT_TRUE(Log().empty());

    injector.Get<ScoreSignal>().Dispatch("blue", 1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"heard blue"}));
    // Released, but freed only at a safe point.
    EXPECT_EQ(commands.retainedCount(), 1u);
    commands.FreeReleasedCommands();
    EXPECT_EQ(commands.retainedCount(), 0u);
    EXPECT_EQ(Log().back(), "~Waiting");
}

// Uses no fixture, because the binder must die while the injector is still alive to be asked. The
// inner scope does that, and WaitingCommand's destructor can still reach ScoreSignal.
TEST(CommandBinderLifetime, DyingBinderUnsubscribesAndFreesRetainedCommands) {
    Log().clear();
    ioc::InjectionBinder injector;
    injector.Bind<ScoreSignal>().ToSingleton();
    {
        ioc::CommandBinder commands(injector);
        commands.Bind<PingSignal>().To<WaitingCommand>();
        injector.Get<PingSignal>().Dispatch();
        // The one listener is the binding's own subscription; the waiting command listens to
        // ScoreSignal instead.
        EXPECT_EQ(injector.Get<PingSignal>().listenerCount(), 1u);
    }
    EXPECT_EQ(Log(), (std::vector<std::string>{"~Waiting"}));
    EXPECT_EQ(injector.Get<PingSignal>().listenerCount(), 0u);
    EXPECT_EQ(injector.Get<ScoreSignal>().listenerCount(), 0u);
}

}  // namespace
