/*
 * Holds the player's progress, tallies the goals of the running level and converts the progress to
 * and from the save's JSON. BuildingPartsDestroyed and EnemyKilled raise a tally, announce it and
 * call CheckGoalsCompleted, which starts a short wait once every goal is met; WaitAndWin then
 * dispatches the win. LevelPassed is a separate step that clears the tallies, moves to the next
 * level and saves. Inject must come first for the config and signals to be available.
 */
#include "game/Managers/ProgressManager.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PublisherSdk.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/SavesManager.h"
#include "game/Utils/CoroutineExecutor.h"
#include "game/Utils/SaturatingAdd.h"
#include "ioc/Injector.h"

namespace game {

using engine::Json;

namespace {

constexpr float kWinWaitSeconds = 2.0f;  // game time: the wait holds while the game is paused

// With no engine running there is no scheduler to ask, so the handle is only cleared.
void StopRoutine(engine::RoutineHandle& handle) {
    if (handle) {
        if (auto* e = engine::Engine::CurrentOrNull()) e->routines().Stop(handle);
    }
    handle = {};
}

// An object of enumeration names to counts; an unknown name or a bad count skips that entry only.
// False when the member is not an object (the field then keeps its value).
template <class E, class ParseFn>
bool ReadEnumCounts(const engine::JsonReader& reader, OrderedMap<E, int>& out, ParseFn parse) {
    if (!reader.ExpectObject()) return false;
    // Built aside and moved in at the end, so the result replaces the old map whole: entries
    // missing from the JSON do not survive.
    OrderedMap<E, int> map;
    reader.ForEachMember([&](std::string_view name, const engine::JsonReader& count) {
        const auto key = parse(name);
        if (!key) return count.Fail("unknown name");
        int n = 0;
        // A bad count shows only as a new entry in the problem list, so the sizes before and after
        // are compared. For currencies, {"Soft": 5, "Other": 3} yields Soft 5 and one problem for
        // the unknown name.
        const size_t before = count.problems().size();
        count.ReadNonNegativeValue(n);
        if (count.problems().size() == before) map[*key] = n;
    });
    out = std::move(map);
    return true;
}

// Writes names rather than numbers, the form ReadEnumCounts parses, so reordering the enumerators
// does not disturb a save.
template <class E>
Json WriteEnumMap(const OrderedMap<E, int>& map) {
    Json object = Json::object();
    for (const auto& [key, count] : map) object[std::string(ToString(key))] = count;
    return object;
}

}  // namespace

ProgressManager::~ProgressManager() { StopRoutine(waitHandle); }

void ProgressManager::Inject(ioc::Injector& injector) {
    config = &injector.Get<Config>();
    savesManager = &injector.Get<game::SavesManager>();
    winLevelSignal = &injector.Get<WinLevelSignal>();
    goalsRefreshedSignal = &injector.Get<GoalsRefreshedSignal>();
    levelPassedSignal = &injector.Get<LevelPassedSignal>();
    sendFlyingGoal = &injector.Get<SendFlyingGoal>();
    startWaitWinLevel = &injector.Get<StartWaitWinLevel>();
}

// Keeps the boosted level one above the plain one: 3 gives 4. Assigning playerLevel directly would
// break that pairing.
void ProgressManager::SetPlayerLevel(int level) {
    playerLevel = level;
    PlayerBoostedLevel = level + 1;
}

// Depends on the injected config; without a booster config every listed type starts at 0.
std::shared_ptr<BoosterCountMap> ProgressManager::MakeStartAmounts() const {
    auto map = std::make_shared<BoosterCountMap>();
    for (auto type : {BoosterType::LevelUpBooster, BoosterType::SpeedBooster, BoosterType::CompassBooster,
                      BoosterType::FreezingBooster}) {
        (*map)[type] = config && config->BoosterConfig() ? config->BoosterConfig()->GetBooster(type).StartAmount() : 0;
    }
    return map;
}

Json ProgressManager::ToJson() const {
    Json j = Json::object();
    j["level"] = Level;
    j["firstLaunch"] = FirstLaunchCompleted;
    j["isWinForReward"] = IsWinForReward;
    j["currencies"] = Currencies ? WriteEnumMap(*Currencies) : Json::object();
    // Missing counts are written as the start amounts, whereas missing currencies become an empty
    // object. The temporary map lives until WriteEnumMap has returned.
    j["boosterCounts"] = WriteEnumMap(BoosterCounts ? *BoosterCounts : *MakeStartAmounts());
    j["game_num"] = GameNum;
    j["reward_in_lobby"] = RewardInLobby;
    Json tutorials = Json::array();
    // Tutorials are stored by number, so the values of TutorialType must stay stable across
    // builds.
    for (auto t : CompletedTutorials) tutorials.push_back(static_cast<int>(t));
    j["completedTutorials"] = std::move(tutorials);
    j["skipLobby"] = SkipLobby;
    return j;
}

// A null argument means there is no stored progress: the fields stay as they are and the result is
// true. Otherwise the fields are read independently, so a false result still leaves the readable
// ones applied.
bool ProgressManager::InitFromJson(const Json* jProgress) {
    if (!jProgress) return true;
    const engine::JsonReader p(*jProgress, std::string(SavesManager::kSaveKey), "/progress");
    if (p.ExpectObject()) {
        p.ReadNonNegative("level", Level);
        p.Read("firstLaunch", FirstLaunchCompleted);
        p.Read("isWinForReward", IsWinForReward);
        if (auto v = p.Member("currencies")) {
            CurrencyMap map;
            // A new map is installed instead of editing the old one, so holders of the previous
            // shared_ptr keep the previous balances.
            if (ReadEnumCounts(*v, map, ParseCurrencyType)) Currencies = std::make_shared<CurrencyMap>(std::move(map));
        }
        if (auto v = p.Member("boosterCounts")) {
            BoosterCountMap map;
            if (ReadEnumCounts(*v, map, ParseBoosterType)) {
                BoosterCounts = std::make_shared<BoosterCountMap>(std::move(map));
            }
        } else {
            // Only an absent member gets the start amounts. One that is present but not an object
            // keeps the current counts, and an empty object gives an empty map.
            BoosterCounts = MakeStartAmounts();
        }
        p.ReadNonNegative("game_num", GameNum);
        p.ReadNonNegative("reward_in_lobby", RewardInLobby);
        if (auto v = p.Member("completedTutorials"); v && v->node().is_array()) {
            std::vector<TutorialType> list;
            v->ForEachElement([&](size_t, const engine::JsonReader& element) {
                TutorialType type = TutorialType::None;
                // Same before-and-after check as for the counts: a bad element is left out and the
                // rest of the list is kept.
                const size_t before = element.problems().size();
                element.ReadValue(type);
                if (element.problems().size() == before) list.push_back(type);
            });
            CompletedTutorials = std::move(list);
        } else if (v) {
            v->Fail("expected an array of tutorial numbers");
        }
        p.Read("skipLobby", SkipLobby);
    }
    for (const std::string& problem : p.problems()) engine::Log::Error(problem + " (skipped; the field keeps its value)");
    return p.ok();
}

void ProgressManager::LevelPassed() {
    // The tallies are cleared before the signal, so its listeners find them empty although Level
    // is still the one just won.
    DestroyedBuildings = 0;
    KilledEnemies.clear();
    DestroyedPartsColors.clear();
    // Listeners still see the level just won (analytics reports it).
    if (levelPassedSignal) levelPassedSignal->Dispatch();
    GameNum = SaturatingAdd(GameNum, 1);
    IncreaseLevel();
    IsWinForReward = true;
    // Saved only after GameNum, Level and IsWinForReward have changed, so the stored progress has
    // all three in step.
    if (savesManager) savesManager->Save();
    engine::Platform::sdk().ShowRateAppPopup();
}

void ProgressManager::IncreaseLevel() {
    PreviousLevel = Level;
    // The levels config decides what follows, so the next index need not be Level + 1; that step
    // is the fallback without a config.
    Level = config && config->LevelsConfig() ? config->LevelsConfig()->GetNextLevelIndex(Level) : SaturatingAdd(Level, 1);
}

// One call is one building, even with no colors. Repeated colors count each time: red, red, blue
// adds 2 to red and 1 to blue.
void ProgressManager::BuildingPartsDestroyed(const std::vector<std::string>& colors) {
    ++DestroyedBuildings;
    for (const auto& color : colors) ++DestroyedPartsColors[color];
    if (goalsRefreshedSignal) goalsRefreshedSignal->Dispatch();
    CheckGoalsCompleted();
}

void ProgressManager::EnemyKilled(int level) {
    ++KilledEnemies[level];
    // Announced before the check, so listeners have seen the final tally when the win wait begins.
    if (goalsRefreshedSignal) goalsRefreshedSignal->Dispatch();
    CheckGoalsCompleted();
}

bool ProgressManager::IsGoalMet(const LevelGoal& goal) const {
    switch (goal.Type) {
        case GoalType::DestroyBuildings:
            // Compares a plain counter, so a count of 0 is met from the start, unlike in the two
            // cases below.
            return DestroyedBuildings >= goal.Count;
        case GoalType::KillUnit: {
            // No entry yet means not met, even for a count of 0.
            auto it = KilledEnemies.find(goal.Level);
            // Kills count only for the exact level: a goal of 3 kills at level 2 gains nothing
            // from level 3 enemies.
            return it != KilledEnemies.end() && it->second >= goal.Count;
        }
        case GoalType::DestroyBuildingPartsColor: {
            auto it = DestroyedPartsColors.find(goal.Color);
            return it != DestroyedPartsColors.end() && it->second >= goal.Count;
        }
    }
    // A goal of any other type is never met and so keeps the level from completing.
    return false;
}

void ProgressManager::CheckGoalsCompleted() {
    const std::vector<LevelGoal>* goals =
        config && config->LevelsConfig() ? config->LevelsConfig()->FindGoalsByIndex(Level) : nullptr;
    if (!goals) {
        engine::Log::Info(fmt::format("Missing goals for level {0}!", Level));
        return;
    }
    // Without this return the loop below would find nothing unmet in an empty list and the level
    // would be won at the first kill.
    if (goals->empty()) {
        engine::Log::Info(fmt::format("Goals are empty for level {0}!", Level));
        return;
    }
    for (const auto& goal : *goals) {
        if (!IsGoalMet(goal)) return;
    }
    // Kills during the wait pass the goal loop again, and this flag keeps them from starting a
    // second win. It is set before the dispatch, so a listener that triggers another check also
    // stops here.
    if (isWaitingToComplete) return;
    isWaitingToComplete = true;
    if (startWaitWinLevel) startWaitWinLevel->Dispatch();
    // The destructor stops it, so it never outlives the manager.
    waitHandle = CoroutineExecutor::StartShared(WaitAndWin(), "ProgressManager");
}

engine::Routine ProgressManager::WaitAndWin() {
    co_await engine::WaitSeconds{kWinWaitSeconds};
    // Cleared before the dispatch: if a listener destroys this manager, the destructor finds no
    // handle and does not stop the coroutine that is running. For the same reason no member is
    // touched afterwards.
    waitHandle = {};
    if (winLevelSignal) winLevelSignal->Dispatch();
}

}  // namespace game
