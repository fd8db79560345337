/*
 * Checks the signal class: listener order and identity, payload passing, one-shot listeners, and
 * changes to the listener list while a dispatch is running. Listeners leave traces in local
 * vectors or counters, which each test compares after dispatching. The global allocation functions
 * are replaced for the whole binary, so that one test can prove that dispatching does not touch
 * the heap. Counting is off except inside that test's measured loop.
 */
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ioc/Signal.h"

// Counts heap allocations while a test asks for it; every allocation of the binary passes here.
namespace {
bool countAllocations = false;
int allocations = 0;
}  // namespace

// Out of line, so the optimiser does not pair an inlined malloc with a free it takes for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (countAllocations) ++allocations;
    // malloc may return null for a size of zero, while operator new has to return a valid pointer,
    // so an empty request asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory now comes from malloc, so delete has to be replaced as well and hand it back to free.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
// The compiler may call this sized form when it knows the object's size; both forms have to match
// the replaced new.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Calls = std::vector<std::string>;

// Keeps a reference to the caller's vector, which therefore has to outlive the recorder. The name
// prefix tells apart two recorders that write to the same vector.
class Recorder {
public:
    Recorder(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void OnA() { calls_.push_back(name_ + ".A"); }
    void OnB() { calls_.push_back(name_ + ".B"); }
    // A const method has a different pointer type, so this also covers subscribing one.
    void OnConst() const { calls_.push_back(name_ + ".Const"); }

private:
    Calls& calls_;
    std::string name_;
};

class VoidSignal : public ioc::Signal<> {};
class GoalSignal : public ioc::Signal<std::string, int, float> {};

TEST(Signal, ListenersRunInSubscriptionOrder) {
    Calls calls;
    Recorder a(calls, "a"), b(calls, "b");
    VoidSignal signal;
    // The second recorder subscribes first, so the expected order can come only from subscription
    // and not from the order in which the objects were declared.
    signal.AddListener(&b, &Recorder::OnA);
    signal.AddListener([&] { calls.push_back("lambda"); });
    signal.AddListener(&a, &Recorder::OnA);
    signal.AddListener(&a, &Recorder::OnConst);
    signal.Dispatch();
    EXPECT_EQ(calls, (Calls{"b.A", "lambda", "a.A", "a.Const"}));
}

TEST(Signal, DispatchWithoutListenersDoesNothing) {
    VoidSignal signal;
    signal.Dispatch();
    EXPECT_EQ(signal.listenerCount(), 0u);
}

TEST(Signal, IdentityIsOwnerPlusMethod) {
    Calls calls;
    Recorder a(calls, "a"), b(calls, "b");
    VoidSignal signal;
    signal.AddListener(&a, &Recorder::OnA);
    signal.AddListener(&a, &Recorder::OnA);  // same pair: ignored
    signal.AddListener(&a, &Recorder::OnB);  // same owner, other method
    signal.AddListener(&b, &Recorder::OnA);  // same method, other owner
    // Four calls but three listeners, as the repeated pair adds nothing.
    EXPECT_EQ(signal.listenerCount(), 3u);
    EXPECT_TRUE(signal.HasListener(&a, &Recorder::OnB));

    signal.RemoveListener(&a, &Recorder::OnA);
    EXPECT_FALSE(signal.HasListener(&a, &Recorder::OnA));
    signal.Dispatch();
    EXPECT_EQ(calls, (Calls{"a.B", "b.A"}));

    // Removing what is not there is harmless.
    signal.RemoveListener(&a, &Recorder::OnA);
    signal.RemoveListener(&a, &Recorder::OnConst);
    EXPECT_EQ(signal.listenerCount(), 2u);
}

struct Base {
    virtual ~Base() = default;
    int calls = 0;
    void Hear() { ++calls; }
};
struct Other {
    virtual ~Other() = default;
    int pad = 0;
};
// With Other as the first base, the Base part does not sit at the start of the object, so a
// Derived pointer and a Base pointer to the same object hold different addresses.
struct Derived : Other, Base {};

TEST(Signal, OwnerSeenThroughBaseOrDerivedPointerIsTheSameListener) {
    Derived d;
    VoidSignal signal;
    signal.AddListener(&d, &Base::Hear);
    // Comparing the raw addresses passed in would take this for a second owner. The signal has to
    // treat both as the same listener, or Hear would run twice.
    signal.AddListener(static_cast<Base*>(&d), &Base::Hear);
    EXPECT_EQ(signal.listenerCount(), 1u);
    signal.Dispatch();
    EXPECT_EQ(d.calls, 1);
    signal.RemoveListener(static_cast<Base*>(&d), &Base::Hear);
    EXPECT_EQ(signal.listenerCount(), 0u);
}

TEST(Signal, TokenRemovesCallableListener) {
    int first = 0, second = 0;
    VoidSignal signal;
    ioc::ListenerToken t1 = signal.AddListener([&] { ++first; });
    signal.AddListener([&] { ++second; });
    EXPECT_TRUE(t1);
    signal.RemoveListener(t1);
    // Using a token again after its listener is gone does nothing; in particular it does not
    // remove the other lambda.
    signal.RemoveListener(t1);
    signal.Dispatch();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

class PayloadListener {
public:
    void OnGoal(const std::string& id, int count, float x) { seen.push_back(id + ":" + std::to_string(count) + ":" + std::to_string(x)); }
    // Takes the string by value where the method above takes a const reference: a listener's
    // parameters need only accept the payload, not match its types exactly.
    void OnGoalByValue(std::string id, int, float) { seen.push_back("v:" + id); }
    std::vector<std::string> seen;
};

TEST(Signal, PayloadReachesEveryListenerUnchanged) {
    PayloadListener listener;
    GoalSignal signal;
    std::string fromLambda;
    signal.AddListener(&listener, &PayloadListener::OnGoal);
    signal.AddListener(&listener, &PayloadListener::OnGoalByValue);
    signal.AddListener([&](const std::string& id, int count, float) { fromLambda = id + std::to_string(count); });
    signal.Dispatch("red", 3, 1.5f);
    // std::to_string prints a float with six decimals, so 1.5 becomes "1.500000".
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"red:3:1.500000", "v:red"}));
    EXPECT_EQ(fromLambda, "red3");
}

struct Record {
    int value = 0;
};
class RecordSignal : public ioc::Signal<Record&> {};

TEST(Signal, ReferencePayloadIsPassedThrough) {
    RecordSignal signal;
    signal.AddListener([](Record& r) { r.value += 1; });
    signal.AddListener([](Record& r) { r.value *= 10; });
    Record record;
    signal.Dispatch(record);
    // Both listeners change the caller's own record, in order: (0 + 1) * 10 = 10. Copies would
    // leave 0, and the reverse order would give 1.
    EXPECT_EQ(record.value, 10);
}

TEST(Signal, OnceListenerRunsOnce) {
    Calls calls;
    Recorder a(calls, "a");
    VoidSignal signal;
    signal.AddOnce(&a, &Recorder::OnA);
    signal.AddOnce([&] { calls.push_back("once"); });
    EXPECT_EQ(signal.listenerCount(), 2u);
    signal.Dispatch();
    signal.Dispatch();
    EXPECT_EQ(calls, (Calls{"a.A", "once"}));
    EXPECT_EQ(signal.listenerCount(), 0u);
}

TEST(Signal, OnceListenerIsNotCalledAgainByANestedDispatch) {
    VoidSignal signal;
    int calls = 0;
    signal.AddOnce([&] {
        ++calls;
        // The listener has to be out of reach before it is called; if it were removed only
        // afterwards, this would recurse without end.
        signal.Dispatch();
    });
    signal.Dispatch();
    EXPECT_EQ(calls, 1);
}

TEST(Signal, ListenerAddedDuringDispatchWaitsForTheNextOne) {
    Calls calls;
    Recorder a(calls, "a");
    VoidSignal signal;
    signal.AddListener([&] {
        calls.push_back("adder");
        // On the first dispatch this adds a listener that must not run until the next one.
        signal.AddListener(&a, &Recorder::OnA);  // a second time is a duplicate and ignored
        // Enough new slots to force the listener storage to grow while this lambda runs.
        for (int i = 0; i < 64; ++i) signal.AddListener([] {});
    });
    signal.Dispatch();
    // None of the 65 listeners added during this dispatch was called by it. The lambda went on
    // reading its captures while storage grew, so the callable being run has to stay valid
    // throughout.
    EXPECT_EQ(calls, (Calls{"adder"}));
    calls.clear();
    signal.Dispatch();
    EXPECT_EQ(calls, (Calls{"adder", "a.A"}));
}

TEST(Signal, ListenerRemovedDuringDispatchIsNotCalledAfterItsRemoval) {
    Calls calls;
    Recorder a(calls, "a"), b(calls, "b");
    VoidSignal signal;
    // Declared ahead because the lambda captures it by reference. It holds the real token by the
    // time the first dispatch runs the lambda.
    ioc::ListenerToken self;
    signal.AddListener(&a, &Recorder::OnA);
    self = signal.AddListener([&] {
        calls.push_back("remover");
        signal.RemoveListener(&b, &Recorder::OnA);  // later in the list: skipped
        signal.RemoveListener(&a, &Recorder::OnA);  // earlier: already ran
        signal.RemoveListener(self);                // itself, while running
    });
    signal.AddListener(&b, &Recorder::OnA);
    signal.AddListener(&b, &Recorder::OnB);
    signal.AddListener(&a, &Recorder::OnB);
    signal.Dispatch();
    // Skipping b's OnA must not disturb its neighbours: b.B and a.B after it still run exactly
    // once each.
    EXPECT_EQ(calls, (Calls{"a.A", "remover", "b.B", "a.B"}));
    // Five subscriptions minus the three removed by the lambda.
    EXPECT_EQ(signal.listenerCount(), 2u);
    calls.clear();
    signal.Dispatch();
    EXPECT_EQ(calls, (Calls{"b.B", "a.B"}));
}

TEST(Signal, RemoveAllDuringDispatchStopsTheRest) {
    VoidSignal signal;
    int later = 0;
    signal.AddListener([&] { signal.RemoveAllListeners(); });
    signal.AddListener([&] { ++later; });
    signal.Dispatch();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(signal.listenerCount(), 0u);
    // Clearing the list in the middle of a dispatch leaves the signal usable: a new listener is
    // accepted and runs next time.
    signal.AddListener([&] { ++later; });
    signal.Dispatch();
    EXPECT_EQ(later, 1);
}

TEST(Signal, NestedDispatchIsAFullDispatchOfItsOwn) {
    ioc::Signal<int> signal;
    std::vector<std::string> calls;
    signal.AddListener([&](int depth) {
        calls.push_back("first" + std::to_string(depth));
        // Only the outer call adds a listener and dispatches again; without this condition the
        // nesting would never end.
        if (depth == 0) {
            signal.AddListener([&](int d) { calls.push_back("added" + std::to_string(d)); });
            signal.Dispatch(1);
        }
    });
    signal.AddListener([&](int depth) { calls.push_back("second" + std::to_string(depth)); });
    signal.Dispatch(0);
    // The inner dispatch sees the listener added before it started; the outer one does not.
    EXPECT_EQ(calls, (std::vector<std::string>{"first0", "first1", "second1", "added1", "second0"}));
    // The state has to be back to idle after both levels have returned, not just after the inner
    // one.
    EXPECT_FALSE(signal.dispatching());
}

TEST(Signal, ListenerRemovedInsideNestedDispatchIsSkippedByTheOuterOne) {
    VoidSignal signal;
    int inner = 0, victim = 0;
    ioc::ListenerToken victimToken;
    signal.AddListener([&] {
        // The counter lets only the first call nest. The inner dispatch then runs the remover, and
        // the outer one goes on afterwards with the victim already gone.
        if (inner++ == 0) signal.Dispatch();
    });
    // Runs in both dispatches; the second time the token is spent and the call has no effect.
    signal.AddListener([&] { signal.RemoveListener(victimToken); });
    // The token is filled in after the remover was subscribed, which works because that lambda
    // holds a reference to it and reads it only during a dispatch.
    victimToken = signal.AddListener([&] { ++victim; });
    signal.Dispatch();
    EXPECT_EQ(victim, 0);
    EXPECT_EQ(signal.listenerCount(), 2u);
}

class Counting {
public:
    void OnValue(const std::string& s, int v, float) { total += v + static_cast<int>(s.size()); }
    int total = 0;
};

TEST(Signal, DispatchDoesNotAllocate) {
    GoalSignal signal;
    // Sized up front and never grown, so the element addresses registered as owners below stay
    // valid.
    std::vector<Counting> listeners(10);
    for (Counting& c : listeners) signal.AddListener(&c, &Counting::OnValue);
    int fromLambda = 0;
    signal.AddListener([&](const std::string&, int v, float) { fromLambda += v; });
    // Made before counting starts, so the loop passes a ready string and does not convert a
    // literal on each call.
    const std::string id = "red";
    // Lets anything that is set up on first use happen before the measurement.
    signal.Dispatch(id, 1, 0.0f);  // warm

    allocations = 0;
    countAllocations = true;
    for (int i = 0; i < 100; ++i) signal.Dispatch(id, 1, 0.0f);
    // Switched off before the assertions, which may allocate for their own purposes.
    countAllocations = false;
    EXPECT_EQ(allocations, 0);
    // 101 dispatches, the warm-up included, each adding the value 1 plus the length 3 of "red".
    // This also shows that the measured calls really reached the last listener.
    EXPECT_EQ(listeners[9].total, 101 * 4);
    EXPECT_EQ(fromLambda, 101);
}

}  // namespace
