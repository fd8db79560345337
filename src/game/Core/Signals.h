#pragma once

// The game's signals: one shared instance of each per application context. Payloads are in the
// order listeners receive them.

#include <chrono>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "game/Commands/LoseReason.h"
#include "game/Configs/BoosterType.h"
#include "game/Core/SceneInfo.h"
#include "game/Managers/CurrencyType.h"
#include "game/Tutorial/TutorialType.h"
#include "game/Views/World/ShakeType.h"
#include "ioc/Signal.h"

namespace engine {
struct PointerEventData;
}

namespace game {

// Time until the next life; none when no refill is pending.
using OptionalTimeSpan = std::optional<std::chrono::milliseconds>;

class StartSignal : public ioc::Signal<> {};
class GameInitedSignal : public ioc::Signal<> {};
class SavesLoadedSignal : public ioc::Signal<> {};
class LevelStartedSignal : public ioc::Signal<> {};
class WinLevelSignal : public ioc::Signal<> {};
class LoseLevelSignal : public ioc::Signal<LoseReason> {};
class ReviveSignal : public ioc::Signal<> {};
class LevelPassedSignal : public ioc::Signal<> {};
class GoalsRefreshedSignal : public ioc::Signal<> {};
class StartWaitWinLevel : public ioc::Signal<> {};
// Goal id ("Enemy" for units, else a colour id) and the world position the marker starts from.
class SendFlyingGoal : public ioc::Signal<std::string, glm::vec3> {};
class OnSceneViewLoadedSignal : public ioc::Signal<SceneInfoPtr> {};
class OnSceneViewUnloadedSignal : public ioc::Signal<SceneInfoPtr> {};
class PanelHiddenSignal : public ioc::Signal<SceneType> {};
// (pause, delay in seconds of real time before a release takes effect)
class GamePauseWithDelaySignal : public ioc::Signal<bool, float> {};
class BlockInputSignal : public ioc::Signal<bool> {};
class PointerDownSignal : public ioc::Signal<engine::PointerEventData&> {};
class BeginDragSignal : public ioc::Signal<engine::PointerEventData&> {};
class DragSignal : public ioc::Signal<engine::PointerEventData&> {};
class EndDragSignal : public ioc::Signal<engine::PointerEventData&> {};
class PointerUpSignal : public ioc::Signal<engine::PointerEventData&> {};
class PlayerBoostStateChangedSignal : public ioc::Signal<bool> {};
class ShakeCameraSignal : public ioc::Signal<ShakeType> {};
class BuildingTakenDamageSignal : public ioc::Signal<> {};
// Experience gained.
class OnPlayerXPUpdatedSignal : public ioc::Signal<int> {};
// The new plane level.
class OnPlayerLevelUpSignal : public ioc::Signal<int> {};
class OnPlayerLevelDownSignal : public ioc::Signal<> {};
class OnCurrencyAmountUpdatedSignal : public ioc::Signal<> {};
// (currency, amount being credited)
class CurrencyAddedSignal : public ioc::Signal<CurrencyType, int> {};
// (lives now, time until the next life)
class StaminaChangedSignal : public ioc::Signal<int, OptionalTimeSpan> {};
class NotEnoughStaminaSignal : public ioc::Signal<> {};
class AddedBoosterSignal : public ioc::Signal<BoosterType> {};
class BoosterActivatedSignal : public ioc::Signal<BoosterType> {};
class BoosterDeactivatedSignal : public ioc::Signal<BoosterType> {};
class StartTutorialSignal : public ioc::Signal<TutorialType> {};
class TutorStepChangedSignal : public ioc::Signal<> {};
class TutorFinishedSignal : public ioc::Signal<> {};

}  // namespace game
