#pragma once

#include <string>

#include "game/Tutorial/TutoriableObjectType.h"
#include "game/Tutorial/TutorialPointerAnimation.h"
#include "ioc/Signal.h"

namespace game {

class TutorialViewBase;

// One step of a tutorial: a popup (and maybe the pointing hand), maybe a pause, and one awaited
// player action that raises onComplete.
class TutorialStepBase {
public:
    TutorialStepBase(bool isPause, TutoriableObjectType targetObjectType, std::string headerText,
                     std::string bodyText, TutoriableObjectType targetObjectTypeForPointer,
                     TutorialPointerAnimation pointerAnimation, float delay, bool alternativeText);
    virtual ~TutorialStepBase() = default;
    TutorialStepBase(const TutorialStepBase&) = delete;
    TutorialStepBase& operator=(const TutorialStepBase&) = delete;

    virtual void Deactivate();
    virtual void Activate(TutorialViewBase& parent);
    // The awaited action happened.
    void Finish();

    const bool IsPause;
    const TutoriableObjectType TargetObjectType;
    const std::string HeaderText;
    const std::string BodyText;
    const TutoriableObjectType TargetObjectTypeForPointer;
    const TutorialPointerAnimation pointerAnimation;
    // Seconds of real time between being chosen and being activated; 0 or less for at once.
    const float Delay;
    const bool AlternativeText;

    ioc::Signal<> onComplete;

protected:
    // Set on activation.
    TutorialViewBase* parentTutorial = nullptr;
};

}  // namespace game
