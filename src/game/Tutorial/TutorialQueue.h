#pragma once

#include <deque>
#include <functional>

#include "game/Tutorial/TutorialType.h"

namespace ioc {
class Injector;
}

namespace game {

class BoosterManager;
class ProgressManager;
class TutorFinishedSignal;

// Runs the requested tutorials one at a time: a request made while another tutorial runs waits
// here, and every request is checked when it leaves. A booster tutorial needs the main tutorial
// completed and one booster of its kind owned (its only step is that booster's activation);
// otherwise it is skipped, unrecorded, with a warning.
class TutorialQueue {
public:
    void Inject(ioc::Injector& injector);
    ~TutorialQueue();

    // `show` starts the tutorial; `owner` identifies the requester for Cancel.
    void Request(TutorialType type, const void* owner, std::function<void()> show);
    // Drops the owner's waiting requests (its view is gone); its running one no longer blocks.
    void Cancel(const void* owner);

    bool IsRunning() const { return running != nullptr; }
    int Waiting() const { return static_cast<int>(waiting.size()); }

private:
    struct Entry {
        TutorialType type;
        const void* owner;
        std::function<void()> show;
    };

    void ProcessTutorFinished();
    void StartNext();
    bool MayStart(TutorialType type) const;

    std::deque<Entry> waiting;
    const void* running = nullptr;
    ProgressManager* progressManager = nullptr;
    BoosterManager* boosterManager = nullptr;
    TutorFinishedSignal* tutorFinishedSignal = nullptr;
};

}  // namespace game
