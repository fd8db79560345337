#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/WeakSelf.h"
#include "support/EngineTest.h"

namespace {

// A service-like owner: not an engine object, so it cannot be reached through a Handle.
struct Owner {
    std::vector<std::string> heard;
    void Hear(const std::string& what, int n) { heard.push_back(what + std::to_string(n)); }
    engine::WeakSelf life;
};

// Fires its callback from its destructor, like a controller that closes what it showed.
struct ClosesOnDestroy {
    std::function<void()> onClose;
    ~ClosesOnDestroy() {
        if (onClose) onClose();
    }
};

struct OwnerWithCloser {
    ClosesOnDestroy closer;
    engine::WeakSelf life;  // last: expires before `closer` dies
};

TEST(WeakSelfTest, GuardExpiresWithItsOwnerAndADefaultGuardIsExpired) {
    EXPECT_TRUE(engine::LifeGuard().expired());
    auto owner = std::make_unique<Owner>();
    const engine::LifeGuard guard = owner->life.Guard();
    const engine::LifeGuard copy = guard;
    EXPECT_FALSE(guard.expired());
    EXPECT_TRUE(static_cast<bool>(copy));
    owner.reset();
    EXPECT_TRUE(guard.expired());
    EXPECT_FALSE(static_cast<bool>(copy));
}

TEST(WeakSelfTest, WrappedCallbackPassesArgumentsWhileTheOwnerLivesAndIsSilentAfter) {
    auto owner = std::make_unique<Owner>();
    Owner* raw = owner.get();
    std::function<void(const std::string&, int)> callback =
        owner->life.Wrap([raw](const std::string& what, int n) { raw->Hear(what, n); });
    const auto copied = callback;
    callback("a", 1);
    copied("b", 2);
    EXPECT_EQ(owner->heard, (std::vector<std::string>{"a1", "b2"}));
    owner.reset();
    // Would touch freed memory (and the sanitizer would say so) if the guard did not hold.
    callback("c", 3);
    copied("d", 4);
}

TEST(WeakSelfTest, GuardDeclaredLastIsExpiredWhenAnotherMemberFiresWhileDying) {
    int closes = 0;
    auto owner = std::make_unique<OwnerWithCloser>();
    owner->closer.onClose = owner->life.Wrap([&closes] { ++closes; });
    owner->closer.onClose();
    EXPECT_EQ(closes, 1);
    owner.reset();  // the closer's call during destruction must not reach the half-dead owner
    EXPECT_EQ(closes, 1);
}

class WeakSelfRoutineTest : public testsupport::EngineTest {};

engine::Routine CallAfterFrames(int frames, std::function<void()> call) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    call();
}

TEST_F(WeakSelfRoutineTest, RoutineOutlivingItsOwnerDoesNothingWhenItResumes) {
    auto first = std::make_unique<Owner>();
    auto second = std::make_unique<Owner>();
    Owner* a = first.get();
    Owner* b = second.get();
    engine().routines().Start(CallAfterFrames(2, first->life.Wrap([a] { a->Hear("a", 0); })));
    engine().routines().Start(CallAfterFrames(2, second->life.Wrap([b] { b->Hear("b", 0); })));
    Tick();
    first.reset();
    Tick(2);
    EXPECT_EQ(second->heard, std::vector<std::string>{"b0"});
    EXPECT_EQ(engine().routines().activeCount(), 0u);
}

}  // namespace
