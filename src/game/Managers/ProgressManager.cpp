#include "game/Managers/ProgressManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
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

using Json = nlohmann::ordered_json;

namespace {

constexpr float kWinWaitSeconds = 2.0f;  // game time: the wait holds while the game is paused

void StopRoutine(engine::RoutineHandle& handle) {
    if (handle) {
        if (auto* e = engine::Engine::CurrentOrNull()) e->routines().Stop(handle);
    }
    handle = {};
}

const char* JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "true/false";
        case Json::value_t::number_float: return "a fractional number";
        default: return "a number";
    }
}

void ReportWrongType(const std::string& path, const Json& value, const char* expected) {
    engine::Log::Error(fmt::format("SavesManager: \"{}\" in the save document is {}, expected {}; skipped, the value "
                                   "in memory is kept",
                                   path, JsonTypeName(value), expected));
}

bool ReadInt(const Json& value, const std::string& path, int& out) {
    if (!value.is_number_integer() || value.get<long long>() < INT32_MIN || value.get<long long>() > INT32_MAX) {
        ReportWrongType(path, value, "a 32-bit integer");
        return false;
    }
    out = value.get<int>();
    return true;
}

bool ReadBool(const Json& value, const std::string& path, bool& out) {
    if (!value.is_boolean()) {
        ReportWrongType(path, value, "true or false");
        return false;
    }
    out = value.get<bool>();
    return true;
}

// An object of enumeration names to integers; unknown names and wrong values are skipped.
template <class E, class ParseFn>
bool ReadEnumMap(const Json& value, const std::string& path, OrderedMap<E, int>& out, ParseFn parse) {
    if (!value.is_object()) {
        ReportWrongType(path, value, "an object");
        return false;
    }
    OrderedMap<E, int> map;
    for (const auto& [name, count] : value.items()) {
        const auto key = parse(name);
        if (!key) {
            engine::Log::Warning(fmt::format("SavesManager: unknown name \"{}\" in \"{}\" skipped", name, path));
            continue;
        }
        int n = 0;
        if (ReadInt(count, path + "/" + name, n)) map[*key] = n;
    }
    out = std::move(map);
    return true;
}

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

void ProgressManager::SetPlayerLevel(int level) {
    playerLevel = level;
    PlayerBoostedLevel = level + 1;
}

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
    j["boosterCounts"] = WriteEnumMap(BoosterCounts ? *BoosterCounts : *MakeStartAmounts());
    j["game_num"] = GameNum;
    j["reward_in_lobby"] = RewardInLobby;
    Json tutorials = Json::array();
    for (auto t : CompletedTutorials) tutorials.push_back(static_cast<int>(t));
    j["completedTutorials"] = std::move(tutorials);
    j["skipLobby"] = SkipLobby;
    return j;
}

void ProgressManager::InitFromJson(const Json* jProgress) {
    if (!jProgress) return;
    if (!jProgress->is_object()) {
        ReportWrongType("progress", *jProgress, "an object");
        return;
    }
    const Json& p = *jProgress;
    auto member = [&](const char* name) -> const Json* {
        auto it = p.find(name);
        return it == p.end() ? nullptr : &*it;
    };
    const std::string at = "progress/";
    if (auto* v = member("level")) ReadInt(*v, at + "level", Level);
    if (auto* v = member("firstLaunch")) ReadBool(*v, at + "firstLaunch", FirstLaunchCompleted);
    if (auto* v = member("isWinForReward")) ReadBool(*v, at + "isWinForReward", IsWinForReward);
    if (auto* v = member("currencies")) {
        CurrencyMap map;
        if (ReadEnumMap(*v, at + "currencies", map, ParseCurrencyType)) Currencies = std::make_shared<CurrencyMap>(map);
    }
    if (auto* v = member("boosterCounts")) {
        BoosterCountMap map;
        if (ReadEnumMap(*v, at + "boosterCounts", map, ParseBoosterType)) {
            BoosterCounts = std::make_shared<BoosterCountMap>(map);
        }
    } else {
        BoosterCounts = MakeStartAmounts();
    }
    if (auto* v = member("game_num")) ReadInt(*v, at + "game_num", GameNum);
    if (auto* v = member("reward_in_lobby")) ReadInt(*v, at + "reward_in_lobby", RewardInLobby);
    if (auto* v = member("completedTutorials")) {
        if (!v->is_array()) {
            ReportWrongType(at + "completedTutorials", *v, "an array of integers");
        } else {
            std::vector<TutorialType> list;
            for (size_t i = 0; i < v->size(); ++i) {
                int n = 0;
                if (ReadInt((*v)[i], at + "completedTutorials/" + std::to_string(i), n)) {
                    list.push_back(static_cast<TutorialType>(n));
                }
            }
            CompletedTutorials = std::move(list);
        }
    }
    if (auto* v = member("skipLobby")) ReadBool(*v, at + "skipLobby", SkipLobby);
}

void ProgressManager::LevelPassed() {
    DestroyedBuildings = 0;
    KilledEnemies.clear();
    DestroyedPartsColors.clear();
    // Listeners still see the level just won (analytics reports it).
    if (levelPassedSignal) levelPassedSignal->Dispatch();
    GameNum = SaturatingAdd(GameNum, 1);
    IncreaseLevel();
    IsWinForReward = true;
    if (savesManager) savesManager->Save();
    engine::Platform::sdk().ShowRateAppPopup();
}

void ProgressManager::IncreaseLevel() {
    PreviousLevel = Level;
    Level = config && config->LevelsConfig() ? config->LevelsConfig()->GetNextLevelIndex(Level) : Level + 1;
}

void ProgressManager::BuildingPartsDestroyed(const std::vector<std::string>& colors) {
    ++DestroyedBuildings;
    for (const auto& color : colors) ++DestroyedPartsColors[color];
    if (goalsRefreshedSignal) goalsRefreshedSignal->Dispatch();
    CheckGoalsCompleted();
}

void ProgressManager::EnemyKilled(int level) {
    ++KilledEnemies[level];
    if (goalsRefreshedSignal) goalsRefreshedSignal->Dispatch();
    CheckGoalsCompleted();
}

bool ProgressManager::IsGoalMet(const LevelGoal& goal) const {
    switch (goal.Type) {
        case GoalType::DestroyBuildings:
            return DestroyedBuildings >= goal.Count;
        case GoalType::KillUnit: {
            // No entry yet means not met, even for a count of 0.
            auto it = KilledEnemies.find(goal.Level);
            return it != KilledEnemies.end() && it->second >= goal.Count;
        }
        case GoalType::DestroyBuildingPartsColor: {
            auto it = DestroyedPartsColors.find(goal.Color);
            return it != DestroyedPartsColors.end() && it->second >= goal.Count;
        }
    }
    return false;
}

void ProgressManager::CheckGoalsCompleted() {
    const std::vector<LevelGoal>* goals =
        config && config->LevelsConfig() ? config->LevelsConfig()->FindGoalsByIndex(Level) : nullptr;
    if (!goals) {
        engine::Log::Info(fmt::format("Missing goals for level {0}!", Level));
        return;
    }
    if (goals->empty()) {
        engine::Log::Info(fmt::format("Goals are empty for level {0}!", Level));
        return;
    }
    for (const auto& goal : *goals) {
        if (!IsGoalMet(goal)) return;
    }
    if (isWaitingToComplete) return;
    isWaitingToComplete = true;
    if (startWaitWinLevel) startWaitWinLevel->Dispatch();
    // The destructor stops it, so it never outlives the manager.
    waitHandle = CoroutineExecutor::StartShared(WaitAndWin(), "ProgressManager");
}

engine::Routine ProgressManager::WaitAndWin() {
    co_await engine::WaitSeconds{kWinWaitSeconds};
    waitHandle = {};
    if (winLevelSignal) winLevelSignal->Dispatch();
}

}  // namespace game
