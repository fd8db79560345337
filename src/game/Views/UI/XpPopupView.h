#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ioc/Signal.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class XpPopupView;

// Raised with the popup itself once its animation has ended.
class XpPopupFinishedSignal : public ioc::Signal<XpPopupView&> {};

// One "+N" popup of the experience bar: rises `rise` units while it fades out over `lifetime`
// seconds of real time (so it lands while the game is paused), then raises Finished and
// deactivates its object. The bar pools and reuses these.
class XpPopupView final : public engine::Component {
public:
    XpPopupFinishedSignal Finished;

    engine::Handle<engine::Text> text;
    engine::Handle<engine::CanvasGroup> group;
    // Taken when the popup is created.
    engine::Handle<engine::RectTransform> rt;
    // Seconds of real time.
    float lifetime = 0.8f;
    // Canvas units.
    float rise = 40.0f;

    int Amount() const { return amount_; }
    void SetAmount(int amount) { amount_ = amount; }

    void Awake() override;

    // Shows "+amount" at `startAnchoredPos` and starts the animation afresh; its first step runs
    // inside this call.
    void PlayLocal(int amount, glm::vec2 startAnchoredPos);
    engine::Routine Anim();

private:
    int amount_ = 0;
    engine::RoutineHandle animRoutine_;
};

}  // namespace game
