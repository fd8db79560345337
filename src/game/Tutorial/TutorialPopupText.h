#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/Tutorial/TutoriableObjectType.h"
#include "game/Tutorial/TutorialPointerAnimation.h"

namespace engine {
class Animator;
class Canvas;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

// A tutorial's speech bubble: a header and a body text placed at a marker, and the pointing hand
// placed at another one.
class TutorialPopupText final : public engine::Component {
public:
    engine::Handle<engine::Text> headerText;
    engine::Handle<engine::Text> bodyText;
    // The canvas in whose rectangle the popup and the pointer are positioned.
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::GameObject> pointer;
    engine::Handle<engine::Animator> pointerAnimator;

    void Setup(TutoriableObjectType targetObjectType, const std::string& header, const std::string& body,
               TutoriableObjectType targetObjectTypeForPointer, TutorialPointerAnimation pointerAnimation);
    void Show();
    void Hide();

    // The screen point of `sourceTransform` as a local point of `targetRect`.
    static glm::vec2 GetLocalPointInRect(const engine::Canvas* targetCanvas, const engine::Transform& sourceTransform,
                                         const engine::RectTransform& targetRect);
    // Screen pixels of a UI rect's centre, or of a world object through the main camera.
    static glm::vec2 GetScreenPosition(const engine::Transform& sourceTransform);

private:
    // Moves `target` to the first active marker of `type`; none leaves it where it was.
    void PlaceAt(engine::GameObject& target, TutoriableObjectType type) const;
};

}  // namespace game
