#pragma once

namespace ioc {
class Injector;
}

namespace game {

class OnPlayerLevelUpSignal;
class OnPlayerXPUpdatedSignal;
class ProgressManager;
class ScenesLoader;

// Grants plane experience, and holds the level-up rule the experience bar applies when a popup
// finishes. Keeps no state: experience and plane level live in ProgressManager, for one level.
class PlayerXPManager {
public:
    void Inject(ioc::Injector& injector);

    // Only announces the experience (OnPlayerXPUpdatedSignal); the experience bar queues it and
    // adds it when its popup finishes.
    void AddXp(int xpAmount);

    // The rule for one finished popup: CollectedXp += amount; if the running total reaches the
    // NeededXpToUpLevel of the current plane level's record, go up one level (at most one per
    // popup) and dispatch OnPlayerLevelUpSignal(new level); with no record for the current level
    // (past the last one) it stays. Returns whether the level went up.
    bool CollectPopupXp(int amount);

private:
    ProgressManager* progressManager = nullptr;
    ScenesLoader* scenesLoader = nullptr;
    OnPlayerXPUpdatedSignal* onPlayerXPUpdatedSignal = nullptr;
    OnPlayerLevelUpSignal* onPlayerLevelUpSignal = nullptr;
};

}  // namespace game
