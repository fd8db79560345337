/*
 * Fills a tutorial's popup, moves it and its pointing hand to markers in the scene, and starts the
 * hand's animation. Setup does the whole job for one step, and Show and Hide only toggle what it
 * prepared. Placement goes from marker to screen pixels to a local point of the canvas, so UI
 * elements and world objects can both serve as markers.
 */
#include "game/Tutorial/TutorialPopupText.h"

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/Tutorial/TutoriableObject.h"

namespace game {

void TutorialPopupText::Setup(TutoriableObjectType targetObjectType, const std::string& header,
                              const std::string& body, TutoriableObjectType targetObjectTypeForPointer,
                              TutorialPointerAnimation pointerAnimation) {
    gameObject().SetActive(true);
    if (engine::Text* text = headerText.Get()) text->text = header;
    if (engine::Text* text = bodyText.Get()) text->text = body;
    // Markers move with the HUD's layout: place against this frame's rects.
    engine::Canvas::ForceUpdateCanvases();
    PlaceAt(gameObject(), targetObjectType);

    engine::GameObject* hand = pointer.Get();
    engine::Animator* animator = pointerAnimator.Get();
    if (targetObjectTypeForPointer == TutoriableObjectType::None) {
        // The hand and its animator may be separate objects, so both are switched off, and on
        // again below.
        if (hand) hand->SetActive(false);
        if (animator) animator->gameObject().SetActive(false);
        return;
    }
    if (hand) hand->SetActive(true);
    if (animator) animator->gameObject().SetActive(true);
    if (hand) PlaceAt(*hand, targetObjectTypeForPointer);
    if (!animator) return;
    // On the next update, so the animator has entered its default state after being activated.
    engine::Handle<engine::Animator> target = pointerAnimator;
    // The handle is captured instead of a pointer because the animator may be destroyed before the
    // call runs; Get then gives null and nothing is fired. The link ties the waiting call to the
    // popup's object.
    engine::Tweens::DelayedCall(
        0.0f,
        [target, pointerAnimation] {
            // The trigger is the enumerator's name: Click fires "Click".
            if (engine::Animator* a = target.Get()) a->SetTrigger(ToString(pointerAnimation));
        },
        true)
        .SetLink(gameObject());
}

// Switches on only the popup's own object; the animator's object that Hide turned off is turned on
// by Setup.
void TutorialPopupText::Show() { gameObject().SetActive(true); }

void TutorialPopupText::Hide() {
    gameObject().SetActive(false);
    if (engine::Animator* animator = pointerAnimator.Get()) animator->gameObject().SetActive(false);
}

void TutorialPopupText::PlaceAt(engine::GameObject& target, TutoriableObjectType type) const {
    auto* rect = engine::RectTransform::Cast(&target.transform());
    const engine::Canvas* onCanvas = canvas.Get();
    engine::RectTransform* canvasRect = onCanvas ? onCanvas->rectTransform() : nullptr;
    // Without a UI rectangle to move or a canvas to measure in, the target stays where it is.
    if (!rect || !canvasRect) return;
    // Searched anew on each placement, so markers created since the last step are found. The first
    // match ends the search, and duplicates of a type are ignored.
    for (const TutoriableObject* marker : engine::FindObjectsOfType<TutoriableObject>()) {
        if (marker->Type() != type) continue;
        rect->SetAnchoredPosition(GetLocalPointInRect(onCanvas, marker->TargetTransformPivot(), *canvasRect));
        return;
    }
}

glm::vec2 TutorialPopupText::GetLocalPointInRect(const engine::Canvas* /*targetCanvas*/,
                                                 const engine::Transform& sourceTransform,
                                                 const engine::RectTransform& targetRect) {
    // Every canvas of the game is a screen overlay: no camera takes part.
    glm::vec2 local{0.0f};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(targetRect, GetScreenPosition(sourceTransform),
                                                                     nullptr, local);
    return local;
}

glm::vec2 TutorialPopupText::GetScreenPosition(const engine::Transform& sourceTransform) {
    if (const auto* rect = engine::RectTransform::Cast(&sourceTransform)) {
        // The centre is used because a rectangle's position is its pivot, which may lie at an
        // edge. A 100 by 40 rectangle with its pivot in the lower left corner has its centre at
        // local (50, 20).
        const glm::vec2 centre = rect->rect().center();
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr,
                                                                rect->TransformPoint(glm::vec3(centre, 0.0f)));
    }
    // A world object has no rectangle, so its position is projected through the main camera.
    return engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), sourceTransform.position());
}

}  // namespace game
