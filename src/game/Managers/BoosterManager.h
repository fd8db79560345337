#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "game/Configs/BoosterType.h"
#include "game/Managers/OrderedMap.h"

namespace ioc {
class Injector;
}

namespace game {

class AddedBoosterSignal;
class BoosterActivatedSignal;
class BoosterDeactivatedSignal;
class ProgressManager;

// Booster counts (kept in ProgressManager::BoosterCounts, saved on every change) and activation
// countdowns in game time, run on the shared routine runner. States live as long as the manager,
// one level; a spent booster stays spent.
class BoosterManager {
public:
    struct BoosterState {
        bool Active = false;
        // Seconds of game time left.
        float Remaining = 0.0f;
        engine::RoutineHandle Routine;
    };

    BoosterManager() = default;
    ~BoosterManager();
    BoosterManager(const BoosterManager&) = delete;
    BoosterManager& operator=(const BoosterManager&) = delete;

    void Inject(ioc::Injector& injector);

    // A stored negative count reads 0; a kind never stored reads its start amount, which adding
    // and consuming count from too, so what is shown is what a tap can spend.
    int GetBoosterCount(BoosterType type) const;
    // Adds, dispatches AddedBoosterSignal, saves. Nothing for amount <= 0.
    void AddBoosters(BoosterType type, int amount);
    // Takes `amount` if that many are owned, and saves; no signal.
    bool TryConsumeBoosters(BoosterType type, int amount);
    // Starts a countdown of `durationSeconds` of game time (consuming max(1, consumeAmount) when
    // `consume`). Already active: true, nothing consumed, the countdown untouched. The matching
    // BoosterDeactivatedSignal always comes on a later frame.
    bool ActivateBooster(BoosterType type, float durationSeconds, int consumeAmount, bool consume);
    bool IsActive(BoosterType type) const;
    // Seconds left of an active booster, else 0.
    float GetRemaining(BoosterType type) const;
    // Stops an active booster at once (signals); nothing for an inactive one.
    void Clear(BoosterType type);
    void ResetAll();

    // Set by Inject; null only when the context does not bind ProgressManager.
    ProgressManager* Progress = nullptr;

private:
    static int Owned(const OrderedMap<BoosterType, int>& counts, BoosterType type);
    static int StartAmount(BoosterType type);
    // The progress's count map, made empty when missing. Progress must be set.
    OrderedMap<BoosterType, int>& EnsureDict();
    engine::Routine TimerRoutine(BoosterType type, BoosterState& s);
    void StopTimer(BoosterState& s);
    BoosterState& GetOrCreate(BoosterType type);
    void SaveNow();
    void Deactivate(BoosterType type, BoosterState& s);

    AddedBoosterSignal* addedBoosterSignal = nullptr;
    BoosterActivatedSignal* boosterActivatedSignal = nullptr;
    BoosterDeactivatedSignal* boosterDeactivatedSignal = nullptr;
    // Boxed and never erased, so a running countdown's reference to its state stays valid.
    OrderedMap<BoosterType, std::unique_ptr<BoosterState>> _states;
};

}  // namespace game
