/*
 * Adds the fields that panel views and appear effects inherit to a component's registration, so a
 * concrete type's registration need not repeat them. The caller registers its type, passes the
 * builder here and may go on adding its own fields to that same builder.
 */
#pragma once

// Template fields shared by the panel views and the appear effects; included by the .cpp files
// that register them.

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Views/Panels/Base/AppearEffect.h"
#include "game/Views/Panels/Base/BasePanelView.h"

namespace game {

template <class V>
void DeclareBasePanelFields(engine::ComponentTypeBuilder<V>& builder) {
    builder.Field("appearEffects", &BasePanelView::appearEffects)
        .Field("sceneType", &BasePanelView::sceneType)
        .Field("canvasGroup", &BasePanelView::canvasGroup)
        .Field("animator", &BasePanelView::animator)
        .Field("keepPausedOnHide", &BasePanelView::keepPausedOnHide);
}

template <class E>
void DeclareAppearEffectFields(engine::ComponentTypeBuilder<E>& builder) {
    // AtLeast bounds the field declared just before it, so its place in the chain matters: delays
    // and durations may be 0 but not negative.
    builder.Field("showDelay", &AppearEffect::showDelay)
        .AtLeast(0)
        .Field("showDuration", &AppearEffect::showDuration)
        .AtLeast(0)
        .Field("showEase", &AppearEffect::showEase)
        .Field("hideDelay", &AppearEffect::hideDelay)
        .AtLeast(0)
        .Field("hideDuration", &AppearEffect::hideDuration)
        .AtLeast(0)
        .Field("hideEase", &AppearEffect::hideEase);
}

}  // namespace game
