/*
 * Hands out tutorials one at a time, in the order they were asked for. Request appends an entry
 * and, when nothing runs, StartNext takes entries from the front until one passes MayStart, stores
 * its owner in running and calls its show callback. The finished signal, subscribed to in Inject,
 * clears running and starts the next one. Inject has to come before the first Request, because
 * MayStart reads both managers through the injected pointers.
 */
#include "game/Tutorial/TutorialQueue.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/Configs/BoosterType.h"
#include "game/Core/Signals.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/ProgressManager.h"
#include "ioc/Injector.h"

namespace game {

namespace {

bool Completed(const ProgressManager& progress, TutorialType type) {
    const auto& done = progress.CompletedTutorials;
    return std::find(done.begin(), done.end(), type) != done.end();
}

// The booster a tutorial teaches, if it is a booster tutorial.
bool TaughtBooster(TutorialType type, BoosterType& out) {
    switch (type) {
        case TutorialType::LevelUpBooster:
            out = BoosterType::LevelUpBooster;
            return true;
        case TutorialType::SpeedBooster:
            out = BoosterType::SpeedBooster;
            return true;
        default:
            return false;
    }
}

}  // namespace

void TutorialQueue::Inject(ioc::Injector& injector) {
    progressManager = &injector.Get<ProgressManager>();
    boosterManager = &injector.Get<BoosterManager>();
    tutorFinishedSignal = &injector.Get<TutorFinishedSignal>();
    tutorFinishedSignal->AddListener(this, &TutorialQueue::ProcessTutorFinished);
}

TutorialQueue::~TutorialQueue() {
    // Null when Inject never ran, and then there is no subscription to remove.
    if (tutorFinishedSignal) tutorFinishedSignal->RemoveListener(this, &TutorialQueue::ProcessTutorFinished);
}

void TutorialQueue::Request(TutorialType type, const void* owner, std::function<void()> show) {
    // The owner must not be null: a null running means that the queue is idle.
    waiting.push_back(Entry{type, owner, std::move(show)});
    if (!running) StartNext();
}

void TutorialQueue::Cancel(const void* owner) {
    std::erase_if(waiting, [owner](const Entry& entry) { return entry.owner == owner; });
    // Its view goes with the scene: the others are going too, so nothing is started from here.
    if (running == owner) running = nullptr;
}

void TutorialQueue::ProcessTutorFinished() {
    running = nullptr;
    StartNext();
}

void TutorialQueue::StartNext() {
    while (!running && !waiting.empty()) {
        // Taken out of the deque before show runs, since show may itself add or cancel entries.
        Entry next = std::move(waiting.front());
        waiting.pop_front();
        // A refused entry is dropped for good and the loop tries the one behind it.
        if (!MayStart(next.type)) continue;
        // Set before show, so a Request made from inside show finds the queue busy and only waits.
        running = next.owner;
        next.show();
    }
}

bool TutorialQueue::MayStart(TutorialType type) const {
    // Finished while it waited (asked for twice).
    if (Completed(*progressManager, type)) return false;
    BoosterType booster{};
    // The main tutorial teaches no booster, so it only has to be not yet completed.
    if (!TaughtBooster(type, booster)) return true;
    if (!Completed(*progressManager, TutorialType::Main)) {
        engine::Log::Warning(
            fmt::format("TutorialQueue: the {} tutorial is skipped: the main tutorial is not completed", ToString(type)));
        return false;
    }
    if (boosterManager->GetBoosterCount(booster) < 1) {
        engine::Log::Warning(fmt::format("TutorialQueue: the {} tutorial is skipped: no {} is owned", ToString(type),
                                         ToString(booster)));
        return false;
    }
    return true;
}

}  // namespace game
