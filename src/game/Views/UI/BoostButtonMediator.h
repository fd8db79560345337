#pragma once

#include "game/Configs/BoosterType.h"
#include "ioc/Mediator.h"

namespace ioc {
class Injector;
}

namespace game {

class AddedBoosterSignal;
class BoostButtonView;
class BoosterActivatedSignal;
class BoosterManager;
class Config;
class ProgressManager;
class TutorFinishedSignal;
class TutorStepChangedSignal;

// Sets a booster button up for the level (locked below the booster's open level), keeps its count
// and its slider in step with the booster manager, and hides it while the main tutorial runs.
class BoostButtonMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

    void Init();
    // Stops listening.
    void Resolve();
    void ProcessTutorStepChanged();
    void ProcessTutorFinished();
    void UpdateCountBooster(BoosterType type);
    // Every frame while the button is active: the slider shows the active time left.
    void Update();

private:
    BoostButtonView& View() const;

    const Config* config = nullptr;
    BoosterManager* boosterManager = nullptr;
    ProgressManager* progressManager = nullptr;
    AddedBoosterSignal* addedBoosterSignal = nullptr;
    BoosterActivatedSignal* boosterActivatedSignal = nullptr;
    TutorStepChangedSignal* tutorStepChangedSignal = nullptr;
    TutorFinishedSignal* tutorFinishedSignal = nullptr;
};

}  // namespace game
