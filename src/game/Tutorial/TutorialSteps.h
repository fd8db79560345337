#pragma once

// The five step kinds: each completes on one signal of the running game.

#include <optional>

#include "game/Core/Signals.h"
#include "game/Tutorial/TutorialStepBase.h"
#include "game/Tutorial/TutorialViewBase.h"

namespace game {

// Listens to the tutorial's `S` while active; any dispatch completes the step.
template <class S, S* TutorialViewBase::*Source>
class TutorialSignalStep : public TutorialStepBase {
public:
    using TutorialStepBase::TutorialStepBase;
    ~TutorialSignalStep() override { StopListening(); }

    void Activate(TutorialViewBase& parent) override {
        TutorialStepBase::Activate(parent);
        StopListening();
        signal = parent.*Source;
        if (signal) token = signal->AddListener([this](auto&&...) { Finish(); });
    }
    void Deactivate() override {
        StopListening();
        TutorialStepBase::Deactivate();
    }

private:
    void StopListening() {
        if (signal && token) signal->RemoveListener(*token);
        signal = nullptr;
        token.reset();
    }

    S* signal = nullptr;
    std::optional<ioc::ListenerToken> token;
};

// A drag of the game input.
class TutorialStepDragAnywhere final : public TutorialSignalStep<DragSignal, &TutorialViewBase::dragSignal> {
public:
    using TutorialSignalStep::TutorialSignalStep;
};

// The end of a drag.
class TutorialStepReleaseTouch final : public TutorialSignalStep<EndDragSignal, &TutorialViewBase::endDragSignal> {
public:
    using TutorialSignalStep::TutorialSignalStep;
};

// Any release of a touch that started on the game input.
class TutorialStepAttention final : public TutorialSignalStep<PointerUpSignal, &TutorialViewBase::pointerUpSignal> {
public:
    using TutorialSignalStep::TutorialSignalStep;
};

// The activation of any booster.
class TutorialStepActivateBooster final
    : public TutorialSignalStep<BoosterActivatedSignal, &TutorialViewBase::boosterActivatedSignal> {
public:
    using TutorialSignalStep::TutorialSignalStep;
};

// A bomb hit on any building; arrows hang over the buildings meanwhile.
class TutorialStepDestroyTarget final
    : public TutorialSignalStep<BuildingTakenDamageSignal, &TutorialViewBase::buildingTakenDamageSignal> {
public:
    using TutorialSignalStep::TutorialSignalStep;

    void Activate(TutorialViewBase& parent) override;
    void Deactivate() override;
};

}  // namespace game
