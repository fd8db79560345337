#pragma once

#include <chrono>

namespace game {

// The lives as callers see them (bound to StaminaService). Spans are in ticks of 100 ns.
class IStaminaService {
public:
    using TimeSpan = std::chrono::duration<long long, std::ratio<1, 10000000>>;

    virtual ~IStaminaService() = default;

    virtual int Current() const = 0;
    virtual int Max() const = 0;
    virtual TimeSpan RegenInterval() const = 0;
    virtual bool CanStartLevel() const = 0;
    // Credits refills that are due; for the lobby's once-a-second update. Announces.
    virtual void Tick() = 0;
    virtual void ForceRecalc() = 0;
    virtual void ConsumeHeart() = 0;
    // One more life, without upper limit.
    virtual void GiveBackToPlayer() = 0;
    // Reads the stored lives, then ForceRecalc.
    virtual void Init() = 0;
    virtual void RestoreFull() = 0;
};

}  // namespace game
