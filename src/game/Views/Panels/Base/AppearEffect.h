#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Easing.h"

namespace engine {
class Tween;
template <class T>
class ComponentTypeBuilder;
}  // namespace engine

namespace game {

// Animates one part of a panel in and out. Every tween runs on real time (panels animate while
// the game is paused); a new tween first kills the one still running on the same target.
class AppearEffect : public engine::Component {
public:
    float showDelay = 0.0f;
    float showDuration = 0.3f;
    engine::Ease showEase = engine::Ease::OutQuad;
    float hideDelay = 0.0f;
    float hideDuration = 0.3f;
    engine::Ease hideEase = engine::Ease::OutQuad;

    virtual void Show() = 0;
    // Seconds until the hide tween ends: hideDuration + hideDelay.
    virtual float Hide() = 0;

    // Effects only animate when asked: no frame callbacks.
    bool WantsUpdates() const override { return false; }

    float HideSeconds() const { return hideDuration + hideDelay; }

protected:
    // Give a fresh tween the show (or hide) timing and ease, on real time.
    void PlayAsShow(engine::Tween& tween) const;
    // Returns HideSeconds(), what Hide() returns.
    float PlayAsHide(engine::Tween& tween) const;
};

// Declares the six common fields on the registration of an effect kind E.
template <class E>
void DeclareAppearEffectFields(engine::ComponentTypeBuilder<E>& builder);

}  // namespace game
