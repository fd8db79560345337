/*
 * Runs a panel from appearance to unloading: Start plays the show effects, Hide starts the hide
 * effects and a real-time wait, and OnPanelHidden finishes. isHiding spans that whole stretch, so
 * a second Hide can't start another wait. Injected pointers are tested before use, so a missing
 * service just drops its step.
 */
#include "game/Views/Panels/Base/BasePanelView.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Configs/PanelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Views/Panels/Base/AppearEffect.h"
#include "ioc/Injector.h"

namespace game {

namespace {

// Started on the view, so it ends with the panel's object.
engine::Routine WaitThenHidden(BasePanelView* view, float delay) {
    // Real time, since the panel may close while game time is stopped.
    co_await engine::WaitRealSeconds{delay};
    view->OnPanelHidden();
}

}  // namespace

engine::Animator* BasePanelView::Animator() const {
    return animator.Get();
}

void BasePanelView::Inject(ioc::Injector& injector) {
    scenesLoader = injector.GetPtr<ScenesLoader>();
    panelHiddenSignal = injector.GetPtr<PanelHiddenSignal>();
    pauseGameSignal = injector.GetPtr<GamePauseWithDelaySignal>();
    config = injector.GetPtr<Config>();
}

void BasePanelView::Start() {
    ioc::View::Start();
    for (const auto& effect : appearEffects) {
        if (AppearEffect* e = effect.Get()) e->Show();
    }
}

void BasePanelView::Init() {}

void BasePanelView::OnBackKey() {}

void BasePanelView::Hide() {
    if (isHiding) return;
    isHiding = true;

    if (engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = false;

    float delay = 0.0f;
    for (const auto& effect : appearEffects) {
        // The longest effect sets the wait: times of 0.3 and 0.2 + 0.5 give 0.7, not their sum.
        if (AppearEffect* e = effect.Get()) delay = std::max(delay, e->Hide());
    }

    if (engine::Animator* anim = animator.Get()) {
        // An effect wait of 0.3 stays 0.3 even with an animator; only a wait of about 0 becomes 1.
        anim->SetTrigger("closed");
        // Room for the closing animation when no effect gives a wait of its own.
        if (engine::math::Approximately(delay, 0.0f)) delay = 1.0f;
    }

    StartRoutine(WaitThenHidden(this, delay));

    // Released at the start of the hide: game time runs again after DelayAfterClose.
    if (keepPausedOnHide || !config || !pauseGameSignal) return;
    // Only panels whose config has PauseOnOpen lift the pause; a missing config entry sends
    // nothing.
    const PanelsConfig* panels = config->PanelsConfig();
    const PanelConfig* panel = panels ? panels->Find(sceneType) : nullptr;
    if (panel && panel->PauseOnOpen) pauseGameSignal->Dispatch(false, panel->DelayAfterClose);
}

void BasePanelView::OnPanelHidden() {
    // The scene goes first, so PanelHiddenSignal listeners hear of it after the unload was
    // requested.
    if (scenesLoader) scenesLoader->UnloadScene(sceneType);
    if (panelHiddenSignal) panelHiddenSignal->Dispatch(sceneType);
    isHiding = false;
}

void BasePanelView::CollectAppearEffects() {
    // Emptied first, so that collecting twice doesn't list an effect twice.
    appearEffects.clear();
    const engine::Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) {
        for (AppearEffect* effect : own.GetChild(i)->gameObject().GetComponentsInChildren<AppearEffect>()) {
            appearEffects.emplace_back(effect);
        }
    }
}

}  // namespace game
