#pragma once

#include <any>

#include "game/Core/SceneInfo.h"
#include "ioc/Mediator.h"

namespace ioc {
class Injector;
}

namespace game {

class BasePanelView;
class OnSceneViewLoadedSignal;
class OnSceneViewUnloadedSignal;
class PanelHiddenSignal;
class ScenesLoader;

// Mediator of every panel: when the loader announces the load of the view's own scene type it
// runs Init(sceneData) once for the panel. A panel's mediator derives from this one, calls its
// Inject/OnRegister/OnRemove/Init, and returns its own typed view from panelView().
class BasePanelMediator : public ioc::Mediator {
public:
    // Derived mediators call this from their own Inject.
    void Inject(ioc::Injector& injector);

    void OnRegister() override;
    void OnRemove() override;

    // The panel's view (the mediated view by default).
    virtual BasePanelView* panelView();
    virtual void SetPanelView(BasePanelView* view);

    // Calls the view's Init(); the base ignores sceneData. Runs once per panel.
    virtual void Init(const std::any& sceneData);
    virtual void OnSceneViewLoaded(const SceneInfoPtr& info);
    virtual void OnSceneViewUnloaded(const SceneInfoPtr& info);

    bool initialised() const { return initialised_; }

protected:
    ScenesLoader* scenesLoader = nullptr;
    OnSceneViewLoadedSignal* onSceneViewLoadedSignal = nullptr;
    OnSceneViewUnloadedSignal* onSceneViewUnloadedSignal = nullptr;
    PanelHiddenSignal* panelHiddenSignal = nullptr;

private:
    BasePanelView* view_ = nullptr;
    bool initialised_ = false;
};

}  // namespace game
