/*
 * Checks how the injection binder creates, shares, injects, replaces and destroys the objects
 * bound to it. The helper types write their construction, injection and destruction to one shared
 * event list, so tests can assert the exact order of these steps. The fixture clears that list and
 * holds the binder through a pointer, which lets a test destroy it midway and look at what died.
 * Failure cases are checked through the messages in the engine test's log.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ioc/InjectionBinder.h"
#include "ioc/Signal.h"
#include "support/EngineTest.h"

namespace {

// Every test type notes its construction, injection and destruction here.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

struct Leaf {
    Leaf() { Events().push_back("Leaf()"); }
    ~Leaf() { Events().push_back("~Leaf"); }
};

struct NeedsLeaf {
    NeedsLeaf() { Events().push_back("NeedsLeaf()"); }
    ~NeedsLeaf() { Events().push_back("~NeedsLeaf"); }
    void Inject(ioc::Injector& injector) {
        // Noted before the Get, so a "Leaf()" entry after it shows that the dependency was created
        // on demand from inside Inject.
        Events().push_back("NeedsLeaf.Inject");
        leaf = &injector.Get<Leaf>();
    }
    Leaf* leaf = nullptr;
};

struct IService {
    virtual ~IService() = default;
    virtual std::string Name() const = 0;
};
struct RealService : IService {
    std::string Name() const override { return "real"; }
};

struct CycleB;
struct CycleA {
    void Inject(ioc::Injector& injector) { b = &injector.Get<CycleB>(); }
    CycleB* b = nullptr;
};
struct CycleB {
    void Inject(ioc::Injector& injector) {
        a = &injector.Get<CycleA>();
        // Reads the other side's pointer in the middle of the cycle and keeps what it saw for the
        // test to check.
        aSawItsB = a->b;  // A's Inject has not finished yet
    }
    CycleA* a = nullptr;
    // A non-null marker that is never dereferenced. Finding nullptr here later proves that Inject
    // stored what it read, rather than the field never having been touched.
    CycleB* aSawItsB = reinterpret_cast<CycleB*>(1);
};

struct NotBound {};
class UnboundSignal : public ioc::Signal<int> {};

class InjectionBinderTest : public testsupport::EngineTest {
protected:
    InjectionBinderTest() { Events().clear(); }
    // Held by pointer so that reset() can end the binder's life inside a test, while the events
    // can still be checked.
    std::unique_ptr<ioc::InjectionBinder> binder = std::make_unique<ioc::InjectionBinder>();
};

TEST_F(InjectionBinderTest, SingletonIsCreatedOnFirstGetAndShared) {
    binder->Bind<Leaf>().ToSingleton();
    EXPECT_TRUE(Events().empty()) << "binding alone must not create";
    Leaf* first = binder->GetPtr<Leaf>();
    Leaf* second = &binder->Get<Leaf>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Leaf()"}));
}

TEST_F(InjectionBinderTest, InjectRunsAfterConstructionAndPullsDependencies) {
    // Bound before the type it depends on: the order of binding does not matter, because
    // dependencies are looked up at the first Get.
    binder->Bind<NeedsLeaf>().ToSingleton();
    binder->Bind<Leaf>().ToSingleton();
    NeedsLeaf& n = binder->Get<NeedsLeaf>();
    EXPECT_EQ(n.leaf, &binder->Get<Leaf>());
    EXPECT_EQ(Events(), (std::vector<std::string>{"NeedsLeaf()", "NeedsLeaf.Inject", "Leaf()"}));
}

TEST_F(InjectionBinderTest, OwnedSingletonsDieDependentsFirst) {
    binder->Bind<Leaf>().ToSingleton();
    binder->Bind<NeedsLeaf>().ToSingleton();
    binder->Get<NeedsLeaf>();
    Events().clear();
    binder.reset();
    // This is not the reverse of construction: NeedsLeaf is constructed first, as the test above
    // shows, and dies first too. A dependent may therefore still use its dependencies in its
    // destructor.
    EXPECT_EQ(Events(), (std::vector<std::string>{"~NeedsLeaf", "~Leaf"}));
}

TEST_F(InjectionBinderTest, InterfaceBindingGivesTheImplementation) {
    binder->Bind<IService>().To<RealService>().ToSingleton();
    EXPECT_EQ(binder->Get<IService>().Name(), "real");
    EXPECT_EQ(&binder->Get<IService>(), &binder->Get<IService>());
    // Only the interface becomes a key; the implementation cannot be fetched under its own type.
    EXPECT_FALSE(binder->HasBinding<RealService>());
}

TEST_F(InjectionBinderTest, ValueBindingIsNotOwned) {
    Leaf external;
    // Drops the entry made by the local's own constructor, so anything left at the end would come
    // from the binder.
    Events().clear();
    binder->Bind<Leaf>().ToValue(external);
    EXPECT_EQ(&binder->Get<Leaf>(), &external);
    binder.reset();
    EXPECT_TRUE(Events().empty());
}

TEST_F(InjectionBinderTest, CycleResolvesThroughEarlyRegistration) {
    binder->Bind<CycleA>().ToSingleton();
    binder->Bind<CycleB>().ToSingleton();
    // CycleA is constructed and made known before its Inject runs. Its Inject asks for CycleB,
    // whose Inject asks for CycleA and gets that same unfinished object instead of starting a new
    // one.
    CycleA& a = binder->Get<CycleA>();
    ASSERT_NE(a.b, nullptr);
    EXPECT_EQ(a.b->a, &a);
    // At that moment CycleA was still waiting for its Get to return, so its b was null. In a
    // cycle, Inject may store the other object but not rely on its state.
    EXPECT_EQ(a.b->aSawItsB, nullptr);
    EXPECT_EQ(&binder->Get<CycleB>(), a.b);
}

TEST_F(InjectionBinderTest, UnboundTypeLogsItsNameAndGivesNull) {
    EXPECT_EQ(binder->GetPtr<NotBound>(), nullptr);
    auto errors = log().errors();
    ASSERT_EQ(errors.size(), 1u);
    // The message has to carry the readable, qualified type name, not a mangled one.
    EXPECT_NE(errors[0].find("(anonymous namespace)::NotBound"), std::string::npos) << errors[0];
}

TEST_F(InjectionBinderTest, UnboundSignalIsNotCreated) {
    EXPECT_EQ(binder->GetPtr<UnboundSignal>(), nullptr);
    auto errors = log().errors();
    ASSERT_EQ(errors.size(), 1u);
    // The message for an unbound signal type has to mention signals besides naming the type.
    EXPECT_NE(errors[0].find("signal"), std::string::npos);
    EXPECT_NE(errors[0].find("UnboundSignal"), std::string::npos);
    // The earlier failure leaves nothing behind: once the type is bound, the same request
    // succeeds.
    binder->Bind<UnboundSignal>().ToSingleton();
    EXPECT_NE(binder->GetPtr<UnboundSignal>(), nullptr);
}

TEST_F(InjectionBinderTest, UnbindForgetsTheBindingButKeepsTheInstanceAlive) {
    binder->Bind<Leaf>().ToSingleton();
    Leaf& leaf = binder->Get<Leaf>();
    binder->Unbind<Leaf>();
    EXPECT_FALSE(binder->HasBinding<Leaf>());
    EXPECT_EQ(binder->GetPtr<Leaf>(), nullptr);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "~Leaf"), 0);
    (void)leaf;
    // Ownership stayed with the binder after Unbind, so references handed out earlier remain valid
    // until the binder itself dies.
    binder.reset();
    EXPECT_EQ(Events().back(), "~Leaf");
}

TEST_F(InjectionBinderTest, RebindingWarnsAndReplaces) {
    Leaf a, b;
    binder->Bind<Leaf>().ToValue(a);
    binder->Bind<NeedsLeaf>().ToSingleton();
    binder->Bind<Leaf>().ToValue(b);
    EXPECT_EQ(&binder->Get<Leaf>(), &b);
    // Three Bind calls but one warning: only the second binding of Leaf replaces something.
    ASSERT_EQ(log().warnings().size(), 1u);
    EXPECT_NE(log().warnings()[0].find("Leaf"), std::string::npos);
    // Replacing keeps the type's place in the binding order.
    auto names = binder->BoundTypeNames();
    ASSERT_EQ(names.size(), 2u);
    // Had the replacement been appended as a new entry, NeedsLeaf would come first. Its name also
    // contains "Leaf", so the next check is the one that tells the two orders apart.
    EXPECT_NE(names[0].find("Leaf"), std::string::npos);
    EXPECT_NE(names[1].find("NeedsLeaf"), std::string::npos);
}

struct Plain {
    int injected = 0;
};
struct WithInject {
    void Inject(ioc::Injector&) { ++injected; }
    int injected = 0;
};

TEST_F(InjectionBinderTest, InjectIntoCallsInjectOnlyWhereThereIsOne) {
    // Checked at compile time, so a change in what counts as injectable breaks the build rather
    // than a test run.
    static_assert(ioc::Injectable<WithInject>);
    static_assert(!ioc::Injectable<Plain>);
    WithInject w;
    Plain p;
    binder->InjectInto(w);
    // Has to compile and do nothing for a type without an Inject method.
    binder->InjectInto(p);
    EXPECT_EQ(w.injected, 1);
}

}  // namespace
