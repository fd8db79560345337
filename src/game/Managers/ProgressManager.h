#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Routine.h"
#include "game/Configs/BoosterType.h"
#include "game/Managers/CurrencyType.h"
#include "game/Managers/OrderedMap.h"
#include "game/Tutorial/TutorialType.h"

namespace ioc {
class Injector;
}

namespace game {

class Config;
class GoalsRefreshedSignal;
struct LevelGoal;
class LevelPassedSignal;
class SavesManager;
class SendFlyingGoal;
class StartWaitWinLevel;
class WinLevelSignal;

using CurrencyMap = OrderedMap<CurrencyType, int>;
using BoosterCountMap = OrderedMap<BoosterType, int>;

// The player's progress: what the save document keeps between runs, plus the counters of the
// level being played and the goal check that starts the win. One per application context (so
// the level counters always start empty); filled by SavesManager::Load at start-up.
class ProgressManager {
public:
    ProgressManager() = default;
    ~ProgressManager();
    ProgressManager(const ProgressManager&) = delete;
    ProgressManager& operator=(const ProgressManager&) = delete;

    void Inject(ioc::Injector& injector);

    // Persistent (the save document's "progress" object).
    // 0-based global index of the level to play next; advanced only by LevelPassed.
    int Level = 0;
    bool FirstLaunchCompleted = false;
    bool IsWinForReward = false;
    // Shared: CurrencyManager::SaveCurrencies makes this the manager's own live map. Null writes {}.
    std::shared_ptr<CurrencyMap> Currencies = std::make_shared<CurrencyMap>();
    // Null writes the start amounts (the field stays null).
    std::shared_ptr<BoosterCountMap> BoosterCounts = std::make_shared<BoosterCountMap>();
    // Levels passed.
    int GameNum = 0;
    // Soft currency won in the last level, not yet paid out by the lobby.
    int RewardInLobby = 0;
    // In order of finishing.
    std::vector<TutorialType> CompletedTutorials;
    bool SkipLobby = false;

    // This level only (never saved).
    int PreviousLevel = 0;
    int CollectedXp = 0;
    // Always PlayerLevel() + 1: the record that applies while the level-up booster is on.
    int PlayerBoostedLevel = 1;
    int CollectedSoftCurrency = 0;
    // Destroyed parts of any colour.
    int DestroyedBuildings = 0;
    // Unit level -> kills.
    std::map<int, int> KilledEnemies;
    // Colour id -> destroyed parts.
    std::map<std::string, int> DestroyedPartsColors;
    TutorialType CurrentActiveTutor = TutorialType::None;
    int CurrentActiveTutorStep = 0;
    // Raised by the level-up panel's upgrade buttons.
    int ReloadTimeBuff = 0;
    int RangeBuff = 0;
    int AmountOfBombsBuff = 0;
    int FlySpeedBuff = 0;

    int PlayerLevel() const { return playerLevel; }
    // Also sets PlayerBoostedLevel to level + 1.
    void SetPlayerLevel(int level);
    bool IsWaitingToComplete() const { return isWaitingToComplete; }
    bool IsTutorialLevel() const { return Level == 0; }

    game::SavesManager* SavesManager() const { return savesManager; }
    // The marker signal building parts send through (held here for them).
    game::SendFlyingGoal* sendFlyingGoal = nullptr;

    // The progress object, members in the save document's order.
    nlohmann::ordered_json ToJson() const;
    // Reads a progress object; null changes nothing. Members absent keep their fields (except
    // "boosterCounts": start amounts). A member that is refused (wrong JSON type, an integer out
    // of range or negative, an unknown name or tutorial number) is skipped with one error naming
    // its path ("SaveData: /progress/level: expected an integer"), its field keeping its value.
    // False when anything was skipped: the caller then keeps the original text.
    bool InitFromJson(const nlohmann::ordered_json* jProgress);

    // The booster counts of a new player, in the order LevelUp, Speed, Compass, Freezing.
    std::shared_ptr<BoosterCountMap> MakeStartAmounts() const;

    // Books a won level: clears the goal counters, signals, advances and saves.
    void LevelPassed();
    void IncreaseLevel();
    // One colour id per destroyed part; every sender passes one part at a time.
    void BuildingPartsDestroyed(const std::vector<std::string>& colors);
    void EnemyKilled(int level);
    // Once every goal is met: StartWaitWinLevel, then WinLevelSignal after 2 s of game time.
    void CheckGoalsCompleted();

private:
    bool IsGoalMet(const LevelGoal& goal) const;
    engine::Routine WaitAndWin();

    const Config* config = nullptr;
    game::SavesManager* savesManager = nullptr;
    WinLevelSignal* winLevelSignal = nullptr;
    GoalsRefreshedSignal* goalsRefreshedSignal = nullptr;
    LevelPassedSignal* levelPassedSignal = nullptr;
    StartWaitWinLevel* startWaitWinLevel = nullptr;

    int playerLevel = 0;
    bool isWaitingToComplete = false;
    // The pending 2-second wait before the win; stopped with this object.
    engine::RoutineHandle waitHandle;
};

}  // namespace game
