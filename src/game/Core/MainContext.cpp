/*
 * Ties the game's classes together by filling the three binders of ioc::Context: injection for
 * values, services and signals, commands for signals that trigger work, and mediation for views.
 * MapBindings fills them in a fixed sequence, and Launch then dispatches StartSignal, which the
 * command binder has tied to StartCommand. The bindings must be in place before that dispatch,
 * since the start-up flow resolves its objects through them. Classes are found by type, so a new
 * service, signal or view needs its header included here and a line in the matching Bind method.
 */
#include "game/Core/MainContext.h"

#include "engine/core/Log.h"
#include "game/Commands/LoseLevelCommand.h"
#include "game/Commands/ReviveCommand.h"
#include "game/Commands/StartLevelCommand.h"
#include "game/Commands/WinLevelCommand.h"
#include "game/Core/GameInitedCommand.h"
#include "game/Core/OptionsRoot.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Core/StartCommand.h"
#if SKYSTRIKE_DEBUG_CONSOLE
#include "game/DebugConsole/DebuggerWrapperMediator.h"
#include "game/DebugConsole/DebuggerWrapperView.h"
#endif
#include "game/Managers/AnalyticsManager.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/EnemiesManager.h"
#include "game/Managers/EnemiesPool.h"
#include "game/Managers/IStaminaService.h"
#include "game/Managers/InterManager.h"
#include "game/Managers/PauseManager.h"
#include "game/Managers/PlayerXPManager.h"
#include "game/Managers/PrefabsManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SavesManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/StaminaService.h"
#include "game/Managers/StatsHelper.h"
#include "game/Tutorial/LevelUpBoosterTutorialMediator.h"
#include "game/Tutorial/LevelUpBoosterTutorialView.h"
#include "game/Tutorial/MainTutorialMediator.h"
#include "game/Tutorial/MainTutorialView.h"
#include "game/Tutorial/SpeedUpBoosterTutorialMediator.h"
#include "game/Tutorial/SpeedUpBoosterTutorialView.h"
#include "game/Tutorial/TutorialMediatorBase.h"
#include "game/Tutorial/TutorialQueue.h"
#include "game/Tutorial/TutorialViewBase.h"
#include "game/Utils/PositionsHelper.h"
#include "game/Utils/TimerManager.h"
#include "game/Views/Panels/Base/BasePanelMediator.h"
#include "game/Views/Panels/Base/BasePanelView.h"
#include "game/Views/Panels/BuyBooster/BuyBoosterPanelMediator.h"
#include "game/Views/Panels/BuyBooster/BuyBoosterPanelView.h"
#include "game/Views/Panels/ExitWarning/ExitWarningMediator.h"
#include "game/Views/Panels/ExitWarning/ExitWarningView.h"
#include "game/Views/Panels/GamePanel/FlyingGoalMediator.h"
#include "game/Views/Panels/GamePanel/FlyingGoalView.h"
#include "game/Views/Panels/GamePanel/GamePanelMediator.h"
#include "game/Views/Panels/GamePanel/GamePanelView.h"
#include "game/Views/Panels/GamePanel/GoalsPanelMediator.h"
#include "game/Views/Panels/GamePanel/GoalsPanelView.h"
#include "game/Views/Panels/LevelUpPanel/LevelUpPanelMediator.h"
#include "game/Views/Panels/LevelUpPanel/LevelUpPanelView.h"
#include "game/Views/Panels/LobbyPanel/LobbyPanelMediator.h"
#include "game/Views/Panels/LobbyPanel/LobbyPanelView.h"
#include "game/Views/Panels/LosePanel/LosePanelMediator.h"
#include "game/Views/Panels/LosePanel/LosePanelView.h"
#include "game/Views/Panels/PausePanel/PausePanelMediator.h"
#include "game/Views/Panels/PausePanel/PausePanelView.h"
#include "game/Views/Panels/RefillLives/RefillLivesPanelMediator.h"
#include "game/Views/Panels/RefillLives/RefillLivesPanelView.h"
#include "game/Views/Panels/RewardPanel/RewardPanelMediator.h"
#include "game/Views/Panels/RewardPanel/RewardPanelView.h"
#include "game/Views/Panels/SettingsPanel/SettingsPanelMediator.h"
#include "game/Views/Panels/SettingsPanel/SettingsPanelView.h"
#include "game/Views/Panels/WinPanel/WinPanelMediator.h"
#include "game/Views/Panels/WinPanel/WinPanelView.h"
#include "game/Views/UI/BoostButtonMediator.h"
#include "game/Views/UI/BoostButtonView.h"
#include "game/Views/UI/CurrencyPanelMediator.h"
#include "game/Views/UI/CurrencyPanelView.h"
#include "game/Views/UI/GameInputMediator.h"
#include "game/Views/UI/GameInputView.h"
#include "game/Views/UI/PauseButtonMediator.h"
#include "game/Views/UI/PauseButtonView.h"
#include "game/Views/UI/TimerMediator.h"
#include "game/Views/UI/TimerView.h"
#include "game/Views/UI/WeaponReloaderMediator.h"
#include "game/Views/UI/WeaponReloaderView.h"
#include "game/Views/UI/XpProgressBarMediator.h"
#include "game/Views/UI/XpProgressBarView.h"
#include "game/Views/World/AirDefenceMediator.h"
#include "game/Views/World/AirDefenceView.h"
#include "game/Views/World/BillboardBehaviorMediator.h"
#include "game/Views/World/BillboardBehaviorView.h"
#include "game/Views/World/BombMediator.h"
#include "game/Views/World/BombView.h"
#include "game/Views/World/CameraMediator.h"
#include "game/Views/World/CameraView.h"
#include "game/Views/World/DecorMediator.h"
#include "game/Views/World/DecorView.h"
#include "game/Views/World/EnemyBuildingMediator.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/EnemyMediator.h"
#include "game/Views/World/EnemyView.h"
#include "game/Views/World/LevelBuilderMediator.h"
#include "game/Views/World/LevelBuilderView.h"
#include "game/Views/World/PlayerMediator.h"
#include "game/Views/World/PlayerView.h"
#include "game/Views/World/SpecialEffectsMediator.h"
#include "game/Views/World/SpecialEffectsView.h"

namespace game {

// The options pointer is borrowed: nothing in this class deletes it. It is first read in
// MapBindings, so the object has to live at least until then. Null is accepted here and handled
// there.
MainContext::MainContext(ioc::ContextView* view, bool autoStart, OptionsRoot* options)
    : ioc::Context(view, autoStart), optionsRoot(options) {}

// Runs the binding steps in order, with the options ahead of the base class and the base class
// ahead of the game's own bindings.
void MainContext::MapBindings() {
    // Values first: Config (and its static instance) exists before any service is made.
    if (optionsRoot) {
        // The options objects write into the same injection binder that the services and signals
        // use below, so their types share one set of keys with them.
        optionsRoot->BindOptions(injectionBinder());
    } else {
        // A missing root is logged and binding goes on, so the services, commands, signals and
        // mediators below are still registered.
        engine::Log::Error("MainContext: the context root has no OptionsRoot; Config and CommonOptions are not bound");
    }
    // The override replaces the base method, so without this call the bindings the framework makes
    // for itself would be lost.
    ioc::Context::MapBindings();
    // Services are bound before the signals they depend on, which works because binding only
    // records the type. ScenesLoader, for example, asks for OnSceneViewLoadedSignal in its Inject,
    // and that signal is bound two steps later in BindSignals. Fetching a service between these
    // calls would break this.
    BindServices();
    BindCommands();
    BindSignals();
    BindMediators();
}

// The base class launches first, so StartCommand runs in a context whose own launch step has
// finished.
void MainContext::Launch() {
    ioc::Context::Launch();
    // StartSignal has no line in BindSignals; this Get relies on its command binding in
    // BindCommands. Removing that binding would take away both the command and the signal fetched
    // here.
    injectionBinder().Get<StartSignal>().Dispatch();
}

// One shared instance each, created on first injection.
void MainContext::BindServices() {
    // The order of these lines doesn't set the order of creation: a service is built when
    // something first asks for it, and its own dependencies are asked for in turn.
    injectionBinder().Bind<ProgressManager>().ToSingleton();
    injectionBinder().Bind<SavesManager>().ToSingleton();
    // Its Inject fetches PauseManager and Config. PauseManager is bound a few lines below and
    // Config comes from the options, so loading scenes depends on the options root being present.
    injectionBinder().Bind<ScenesLoader>().ToSingleton();
    injectionBinder().Bind<PositionsHelper>().ToSingleton();
    injectionBinder().Bind<CurrencyManager>().ToSingleton();
    injectionBinder().Bind<SoundManager>().ToSingleton();
    injectionBinder().Bind<PauseManager>().ToSingleton();
    injectionBinder().Bind<PrefabsManager>().ToSingleton();
    injectionBinder().Bind<EnemiesPool>().ToSingleton();
    injectionBinder().Bind<StatsHelper>().ToSingleton();
    injectionBinder().Bind<PlayerXPManager>().ToSingleton();
    injectionBinder().Bind<EnemiesManager>().ToSingleton();
    injectionBinder().Bind<TimerManager>().ToSingleton();
    injectionBinder().Bind<InterManager>().ToSingleton();
    injectionBinder().Bind<AnalyticsManager>().ToSingleton();
    injectionBinder().Bind<BoosterManager>().ToSingleton();
    // The key is the interface, so users must ask for IStaminaService; StaminaService has no
    // binding under its own name here. Another implementation can be put in by changing this line
    // and its include, without touching the users.
    injectionBinder().Bind<IStaminaService>().To<StaminaService>().ToSingleton();
    // Runs the tutorials one at a time.
    injectionBinder().Bind<TutorialQueue>().ToSingleton();
}

// The start-up commands run once per context; the level flow on every dispatch. Binding a signal
// here also makes it injectable.
void MainContext::BindCommands() {
    // After the first dispatch the binding is used up, so dispatching StartSignal again in the
    // same context doesn't run StartCommand a second time.
    commandBinder().Bind<StartSignal>().To<StartCommand>().Once();
    commandBinder().Bind<GameInitedSignal>().To<GameInitedCommand>().Once();
    // This binding and the three after it leave out Once on purpose of repetition: with Once, the
    // first level would get its command and later levels in the same context would not.
    commandBinder().Bind<LevelStartedSignal>().To<StartLevelCommand>();
    commandBinder().Bind<WinLevelSignal>().To<WinLevelCommand>();
    commandBinder().Bind<LoseLevelSignal>().To<LoseLevelCommand>();
    commandBinder().Bind<ReviveSignal>().To<ReviveCommand>();
}

// Registers the signals that have no command attached. Sharing one instance is essential: sender
// and listener are injected separately, and with an instance each a dispatch would reach nobody.
// Signals already bound in BindCommands are not repeated here.
void MainContext::BindSignals() {
    // This is the same binder that BindServices fills, held by reference; a copy would collect the
    // bindings without the context seeing them.
    ioc::InjectionBinder& bind = injectionBinder();
    bind.Bind<PointerDownSignal>().ToSingleton();
    bind.Bind<BeginDragSignal>().ToSingleton();
    bind.Bind<DragSignal>().ToSingleton();
    bind.Bind<EndDragSignal>().ToSingleton();
    bind.Bind<PointerUpSignal>().ToSingleton();
    // ScenesLoader fetches this signal and the next one once, in Inject, and keeps their
    // addresses. Its load and unload announcements therefore reach only those who listen on the
    // same shared objects.
    bind.Bind<OnSceneViewLoadedSignal>().ToSingleton();
    bind.Bind<OnSceneViewUnloadedSignal>().ToSingleton();
    bind.Bind<PanelHiddenSignal>().ToSingleton();
    bind.Bind<ShakeCameraSignal>().ToSingleton();
    bind.Bind<SavesLoadedSignal>().ToSingleton();
    bind.Bind<OnCurrencyAmountUpdatedSignal>().ToSingleton();
    // ScenesLoader dispatches this with true and 0 for a panel whose config has PauseOnOpen set,
    // and separately reads PauseManager's IsPause to decide whether a load has to wait.
    bind.Bind<GamePauseWithDelaySignal>().ToSingleton();
    bind.Bind<BlockInputSignal>().ToSingleton();
    bind.Bind<PlayerBoostStateChangedSignal>().ToSingleton();
    bind.Bind<OnPlayerXPUpdatedSignal>().ToSingleton();
    bind.Bind<GoalsRefreshedSignal>().ToSingleton();
    bind.Bind<StaminaChangedSignal>().ToSingleton();
    bind.Bind<NotEnoughStaminaSignal>().ToSingleton();
    bind.Bind<OnPlayerLevelUpSignal>().ToSingleton();
    bind.Bind<OnPlayerLevelDownSignal>().ToSingleton();
    bind.Bind<LevelPassedSignal>().ToSingleton();
    bind.Bind<CurrencyAddedSignal>().ToSingleton();
    bind.Bind<BoosterActivatedSignal>().ToSingleton();
    bind.Bind<BoosterDeactivatedSignal>().ToSingleton();
    bind.Bind<AddedBoosterSignal>().ToSingleton();
    // Bound and shared like its neighbours although the name lacks the Signal suffix;
    // StartWaitWinLevel below is the same case.
    bind.Bind<SendFlyingGoal>().ToSingleton();
    bind.Bind<StartTutorialSignal>().ToSingleton();
    bind.Bind<BuildingTakenDamageSignal>().ToSingleton();
    bind.Bind<StartWaitWinLevel>().ToSingleton();
    bind.Bind<TutorFinishedSignal>().ToSingleton();
    bind.Bind<TutorStepChangedSignal>().ToSingleton();
}

// Views and their mediators, in binding order; the views come with the world and the panels.
void MainContext::BindMediators() {
    // Mediation has a binder of its own: the key is the view type and the target is its mediator
    // type. No ToSingleton is used here, unlike for services and signals.
    ioc::MediationBinder& bind = mediationBinder();
    bind.Bind<BillboardBehaviorView>().To<BillboardBehaviorMediator>();
    bind.Bind<CurrencyPanelView>().To<CurrencyPanelMediator>();
    bind.Bind<CameraView>().To<CameraMediator>();
    bind.Bind<BasePanelView>().To<BasePanelMediator>();
    bind.Bind<SpecialEffectsView>().To<SpecialEffectsMediator>();
#if SKYSTRIKE_DEBUG_CONSOLE
    // The two debugger headers are included under the same condition, so both blocks must change
    // together. With the macro off or undefined, neither type is declared here and this line
    // wouldn't compile.
    bind.Bind<DebuggerWrapperView>().To<DebuggerWrapperMediator>();
#endif
    bind.Bind<WinPanelView>().To<WinPanelMediator>();
    bind.Bind<LevelBuilderView>().To<LevelBuilderMediator>();
    bind.Bind<LosePanelView>().To<LosePanelMediator>();
    bind.Bind<GamePanelView>().To<GamePanelMediator>();
    bind.Bind<PausePanelView>().To<PausePanelMediator>();
    bind.Bind<BombView>().To<BombMediator>();
    bind.Bind<PlayerView>().To<PlayerMediator>();
    bind.Bind<GameInputView>().To<GameInputMediator>();
    bind.Bind<EnemyView>().To<EnemyMediator>();
    bind.Bind<EnemyBuildingView>().To<EnemyBuildingMediator>();
    bind.Bind<XpProgressBarView>().To<XpProgressBarMediator>();
    bind.Bind<BoostButtonView>().To<BoostButtonMediator>();
    bind.Bind<AirDefenceView>().To<AirDefenceMediator>();
    bind.Bind<LevelUpPanelView>().To<LevelUpPanelMediator>();
    bind.Bind<GoalsPanelView>().To<GoalsPanelMediator>();
    bind.Bind<LobbyPanelView>().To<LobbyPanelMediator>();
    bind.Bind<RewardPanelView>().To<RewardPanelMediator>();
    bind.Bind<TimerView>().To<TimerMediator>();
    bind.Bind<PauseButtonView>().To<PauseButtonMediator>();
    bind.Bind<DecorView>().To<DecorMediator>();
    bind.Bind<WeaponReloaderView>().To<WeaponReloaderMediator>();
    bind.Bind<RefillLivesPanelView>().To<RefillLivesPanelMediator>();
    bind.Bind<FlyingGoalView>().To<FlyingGoalMediator>();
    bind.Bind<SettingsPanelView>().To<SettingsPanelMediator>();
    bind.Bind<BuyBoosterPanelView>().To<BuyBoosterPanelMediator>();
    bind.Bind<ExitWarningView>().To<ExitWarningMediator>();
    // The tutorial base view has a pair of its own, apart from the concrete tutorials that follow,
    // which each name their own mediator.
    bind.Bind<TutorialViewBase>().To<TutorialMediatorBase>();
    bind.Bind<MainTutorialView>().To<MainTutorialMediator>();
    bind.Bind<LevelUpBoosterTutorialView>().To<LevelUpBoosterTutorialMediator>();
    bind.Bind<SpeedUpBoosterTutorialView>().To<SpeedUpBoosterTutorialMediator>();
}

}  // namespace game
