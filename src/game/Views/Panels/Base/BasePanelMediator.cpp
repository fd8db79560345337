/*
 * Links a panel view to the scene signals: OnRegister subscribes, the load signal is filtered by
 * scene type, and the first match runs Init, which passes on to the view. Inject must come before
 * OnRegister, because a signal pointer that is still null is skipped without a listener.
 */
#include "game/Views/Panels/Base/BasePanelMediator.h"

#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Views/Panels/Base/BasePanelView.h"
#include "ioc/Injector.h"
#include "ioc/View.h"

namespace game {

void BasePanelMediator::Inject(ioc::Injector& injector) {
    scenesLoader = injector.GetPtr<ScenesLoader>();
    onSceneViewLoadedSignal = injector.GetPtr<OnSceneViewLoadedSignal>();
    onSceneViewUnloadedSignal = injector.GetPtr<OnSceneViewUnloadedSignal>();
    panelHiddenSignal = injector.GetPtr<PanelHiddenSignal>();
}

void BasePanelMediator::OnRegister() {
    // Through the virtual slots, so a panel's own handlers are the ones called.
    if (onSceneViewLoadedSignal)
        onSceneViewLoadedSignal->AddListener(this, &BasePanelMediator::OnSceneViewLoaded);
    if (onSceneViewUnloadedSignal)
        onSceneViewUnloadedSignal->AddListener(this, &BasePanelMediator::OnSceneViewUnloaded);
}

void BasePanelMediator::OnRemove() {
    if (onSceneViewLoadedSignal)
        onSceneViewLoadedSignal->RemoveListener(this, &BasePanelMediator::OnSceneViewLoaded);
    if (onSceneViewUnloadedSignal)
        onSceneViewUnloadedSignal->RemoveListener(this, &BasePanelMediator::OnSceneViewUnloaded);
}

BasePanelView* BasePanelMediator::panelView() {
    // Cast once and cached; if the cast fails, view_ stays null and the next call tries again.
    if (!view_) view_ = dynamic_cast<BasePanelView*>(&view());
    return view_;
}

void BasePanelMediator::SetPanelView(BasePanelView* view) {
    view_ = view;
}

void BasePanelMediator::Init(const std::any& /*sceneData*/) {
    // Also set here, so that a direct call to Init makes a later load announcement do nothing.
    initialised_ = true;
    if (BasePanelView* view = panelView()) view->Init();
}

void BasePanelMediator::OnSceneViewLoaded(const SceneInfoPtr& info) {
    if (!info) return;
    BasePanelView* view = panelView();
    if (!view || info->Type != view->Type()) return;
    // A second announcement of the same type (a repeated load) must not wire the panel twice.
    if (initialised_) return;
    // Set before Init, so an announcement raised from inside it is ignored, even if an override
    // never calls the base.
    initialised_ = true;
    Init(info->Data);
}

void BasePanelMediator::OnSceneViewUnloaded(const SceneInfoPtr& /*info*/) {}

}  // namespace game
