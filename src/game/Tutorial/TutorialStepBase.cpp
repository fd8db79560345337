/*
 * Carries the behaviour that tutorial steps share. Activate remembers the view, asks for a pause
 * if the step wants one and brings up the right popup; Deactivate sends the release through the
 * remembered view; Finish raises onComplete, which the view listens to in order to move on.
 */
#include "game/Tutorial/TutorialStepBase.h"

#include <utility>

#include "game/Core/Signals.h"
#include "game/Tutorial/TutorialPopupText.h"
#include "game/Tutorial/TutorialViewBase.h"

namespace game {

TutorialStepBase::TutorialStepBase(bool isPause, TutoriableObjectType targetObjectType, std::string headerText,
                                   std::string bodyText, TutoriableObjectType targetObjectTypeForPointer,
                                   TutorialPointerAnimation pointerAnimation, float delay, bool alternativeText)
    : IsPause(isPause),
      TargetObjectType(targetObjectType),
      HeaderText(std::move(headerText)),
      BodyText(std::move(bodyText)),
      TargetObjectTypeForPointer(targetObjectTypeForPointer),
      pointerAnimation(pointerAnimation),
      Delay(delay),
      AlternativeText(alternativeText) {}

void TutorialStepBase::Activate(TutorialViewBase& parent) {
    parentTutorial = &parent;
    if (IsPause) parent.gamePauseWithDelaySignal->Dispatch(true, 0.0f);
    TutorialPopupText* shown = AlternativeText ? parent.AlternativeTutorialPopupText() : parent.TutorialPopupText();
    TutorialPopupText* other = AlternativeText ? parent.TutorialPopupText() : parent.AlternativeTutorialPopupText();
    // Deactivate hides just the main popup, and just for a pausing step, so a popup left up by the
    // step before is cleared here.
    if (other) other->Hide();
    if (shown) {
        shown->Setup(TargetObjectType, HeaderText, BodyText, TargetObjectTypeForPointer, pointerAnimation);
        shown->Show();
    }
}

void TutorialStepBase::Deactivate() {
    // A step that was never activated has nothing to undo.
    if (!parentTutorial || !IsPause) return;
    // parentTutorial stays set, so another Deactivate sends the release again;
    // TutorialViewBase::FinishTutor counts on that.
    parentTutorial->gamePauseWithDelaySignal->Dispatch(false, 0.0f);
    if (TutorialPopupText* popup = parentTutorial->TutorialPopupText()) popup->Hide();
}

void TutorialStepBase::Finish() { onComplete.Dispatch(); }

}  // namespace game
