/*
 * Listens to five game signals and, for each, gathers the level tag, level number or soft balance
 * it needs, sends a report to the publisher SDK and logs the same values. Inject has to run before
 * Init, because Init uses the signal pointers without checking them. The handlers read the
 * progress model at the moment of the dispatch, so what they report depends on whether the sender
 * has already changed it.
 */
#include "game/Managers/AnalyticsManager.h"

#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PublisherSdk.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/Debugger.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "ioc/Injector.h"

namespace game {

// Keeps plain pointers to objects the injector hands out. The signals have to outlive this
// manager, since the destructor calls them.
void AnalyticsManager::Inject(ioc::Injector& injector) {
    levelStartedSignal = &injector.Get<LevelStartedSignal>();
    levelPassedSignal = &injector.Get<LevelPassedSignal>();
    loseLevelSignal = &injector.Get<LoseLevelSignal>();
    currencyAddedSignal = &injector.Get<CurrencyAddedSignal>();
    gameInitedSignal = &injector.Get<GameInitedSignal>();
    config = &injector.Get<Config>();
    progressManager = &injector.Get<ProgressManager>();
}

AnalyticsManager::~AnalyticsManager() {
    // Without Init the signal pointers may still be null and there is nothing to remove.
    if (!subscribed) return;
    levelStartedSignal->RemoveListener(this, &AnalyticsManager::ProcessLevelStarted);
    levelPassedSignal->RemoveListener(this, &AnalyticsManager::ProcessLevelPassed);
    loseLevelSignal->RemoveListener(this, &AnalyticsManager::ProcessLoseLevel);
    currencyAddedSignal->RemoveListener(this, &AnalyticsManager::ProcessCurrencyAdded);
    gameInitedSignal->RemoveListener(this, &AnalyticsManager::ProcessGameInited);
}

void AnalyticsManager::Init() {
    // Keeps a second call from adding the same listeners again.
    if (subscribed) return;
    subscribed = true;
    levelStartedSignal->AddListener(this, &AnalyticsManager::ProcessLevelStarted);
    levelPassedSignal->AddListener(this, &AnalyticsManager::ProcessLevelPassed);
    loseLevelSignal->AddListener(this, &AnalyticsManager::ProcessLoseLevel);
    currencyAddedSignal->AddListener(this, &AnalyticsManager::ProcessCurrencyAdded);
    gameInitedSignal->AddListener(this, &AnalyticsManager::ProcessGameInited);
}

void AnalyticsManager::WriteTrackedToLog(std::string_view eventName, const std::vector<std::string>& parameters) {
    std::string line = "Tracked event ";
    line += eventName;
    for (const std::string& parameter : parameters) {
        line += ", ";
        line += parameter;
    }
    Debugger::Log(line, LogsCategory::Analytics);
}

// Looks the level up by its catalogue index and falls back to an empty tag when the config, the
// progress or the entry is missing, so a report still goes out.
std::string AnalyticsManager::LevelTag() const {
    if (!config || !config->LevelsConfig() || !progressManager) return {};
    auto asset = config->LevelsConfig()->FindLevelConfigByIndex(progressManager->Level);
    if (!asset) return {};
    // The asset's name, without the folders of its path.
    const std::string& path = asset->name;
    // "levels/Level_01" gives "Level_01"; a name without a slash is returned whole.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A GameNum of 4 gives 5; with no progress model the answer is 1.
int AnalyticsManager::LevelNumber() const { return progressManager ? progressManager->GameNum + 1 : 1; }

int AnalyticsManager::SoftBalance() {
    if (!progressManager) return 0;
    // Creates the map in the progress model itself, so this read can change the model; that is why
    // the method is not const.
    if (!progressManager->Currencies) progressManager->Currencies = std::make_shared<CurrencyMap>();
    return (*progressManager->Currencies)[CurrencyType::Soft];
}

void AnalyticsManager::ProcessGameInited() {
    engine::Platform::sdk().ReportApplicationLoaded();
    WriteTrackedToLog("application_loaded", {});
}

void AnalyticsManager::ProcessLevelStarted() {
    const std::string tag = LevelTag();
    const int number = LevelNumber();
    engine::Platform::sdk().ReportLevelStarted(tag, number);
    WriteTrackedToLog("level_started", {tag, std::to_string(number)});
}

void AnalyticsManager::ProcessLevelPassed() {
    engine::PublisherSdk& sdk = engine::Platform::sdk();
    // Level is an index from 0, so this holds for the first catalogue entry. Level must still
    // point at the level just passed when the signal arrives, or both this test and the tag below
    // describe another one.
    if (progressManager && progressManager->Level == 0) sdk.ReportTutorialCompleted();
    const std::string tag = LevelTag();
    const int number = LevelNumber();
    const int balance = SoftBalance();
    sdk.ReportLevelCompleted(tag, number, balance);
    WriteTrackedToLog("level_completed", {tag, std::to_string(number), std::to_string(balance)});
}

// Sends two reports for one loss, the stage failure first and the level failure second, both with
// the same tag and balance. The stage is a constant 0, and the reason for the loss is not passed
// on.
void AnalyticsManager::ProcessLoseLevel(LoseReason /*reason*/) {
    engine::PublisherSdk& sdk = engine::Platform::sdk();
    const std::string tag = LevelTag();
    const int balance = SoftBalance();
    sdk.ReportLevelStageFailed(tag, 0, balance);
    WriteTrackedToLog("level_stage_failed", {tag, "0", std::to_string(balance)});
    const int number = LevelNumber();
    sdk.ReportLevelFailed(tag, number, balance);
    WriteTrackedToLog("level_failed", {tag, std::to_string(number), std::to_string(balance)});
}

void AnalyticsManager::ProcessCurrencyAdded(CurrencyType type, int amount) {
    // CurrencyManager dispatches this signal before it adds the amount, so with 100 in the
    // progress model a credit of 25 is reported as income 25 with balance 100.
    const int balance = SoftBalance();
    if (type != CurrencyType::Soft) return;
    engine::Platform::sdk().ReportSoftIncome(amount, balance);
    WriteTrackedToLog("soft_income", {std::to_string(amount), std::to_string(balance)});
}

}  // namespace game
