#pragma once

namespace ioc {
class Injector;
}

namespace game {

class BlockInputSignal;
class Config;
class CurrencyManager;
class IStaminaService;
class ProgressManager;
class ScenesLoader;
class TimerManager;

// WinLevelSignal: books the reward of the level just won, passes it, blocks the input, gives the
// life back, asks for the win panel and cancels the "Game" timer (keeping what it measured).
class WinLevelCommand {
public:
    void Inject(ioc::Injector& injector);
    void Execute();
    // The won level's soft reward becomes RewardInLobby (paid out by the lobby), saved.
    void GettingReward();

private:
    const Config* config = nullptr;
    IStaminaService* Stamina = nullptr;
    TimerManager* timerManager = nullptr;
    ScenesLoader* scenesLoader = nullptr;
    ProgressManager* progressManager = nullptr;
    CurrencyManager* currencyManager = nullptr;
    BlockInputSignal* blockInputSignal = nullptr;
};

}  // namespace game
