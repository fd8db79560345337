/*
 * Sets delay, ease and real time on a tween the caller has already built with its target and
 * duration.
 */
#include "game/Views/Panels/Base/AppearEffect.h"

#include "engine/tween/Tween.h"

namespace game {

void AppearEffect::PlayAsShow(engine::Tween& tween) const {
    tween.SetDelay(showDelay).SetEase(showEase).SetRealTime();
}

float AppearEffect::PlayAsHide(engine::Tween& tween) const {
    tween.SetDelay(hideDelay).SetEase(hideEase).SetRealTime();
    return HideSeconds();
}

}  // namespace game
