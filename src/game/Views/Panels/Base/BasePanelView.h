#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/Core/SceneType.h"
#include "ioc/View.h"

namespace engine {
class Animator;
class CanvasGroup;
template <class T>
class ComponentTypeBuilder;
}  // namespace engine

namespace game {

class AppearEffect;
class Config;
class GamePauseWithDelaySignal;
class PanelHiddenSignal;
class ScenesLoader;

// The root view of every panel scene: it plays the panel's appear effects when it first runs,
// and on Hide makes the panel non-interactive, plays the hide effects (and the animator's
// "closed" trigger), lifts the pause the panel caused, and after the longest effect (real time)
// unloads its own scene and announces PanelHiddenSignal.
class BasePanelView : public ioc::View {
public:
    // Shown and hidden in list order; CollectAppearEffects fills it from the children.
    std::vector<engine::Handle<AppearEffect>> appearEffects;
    SceneType sceneType = SceneType::WinPanel;
    // Optional: made non-interactive when the panel starts to hide.
    engine::Handle<engine::CanvasGroup> canvasGroup;
    // Optional: gets the "closed" trigger on Hide (and then at least 1 s to play it).
    engine::Handle<engine::Animator> animator;
    // The hide leaves the game paused (the win panel).
    bool keepPausedOnHide = false;

    SceneType Type() const { return sceneType; }
    engine::Animator* Animator() const;
    bool IsHiding() const { return isHiding; }

    void Inject(ioc::Injector& injector) override;
    // First run: then Show() on every appear effect, in list order.
    void Start() override;

    // Empty here; a panel wires its buttons in its override.
    virtual void Init();
    // Closes the panel; ignored while hiding.
    virtual void Hide();
    // The hide has run its course: unload the scene, announce PanelHiddenSignal, clear isHiding.
    virtual void OnPanelHidden();
    // The back key (Escape; Android's back later) while this panel is the topmost one on screen.
    // Nothing here: each panel says what back means for it.
    virtual void OnBackKey();

    // Authoring aid: refills appearEffects, child by child, with every effect on that child and
    // beneath it (the view's own object is not searched).
    void CollectAppearEffects();

protected:
    ScenesLoader* scenesLoader = nullptr;
    PanelHiddenSignal* panelHiddenSignal = nullptr;
    GamePauseWithDelaySignal* pauseGameSignal = nullptr;
    const Config* config = nullptr;
    bool isHiding = false;
};

// Declares BasePanelView's template fields ("appearEffects", "sceneType", "canvasGroup",
// "animator", "keepPausedOnHide") on the registration of a panel view type V.
template <class V>
void DeclareBasePanelFields(engine::ComponentTypeBuilder<V>& builder);

}  // namespace game
