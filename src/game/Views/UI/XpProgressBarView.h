#pragma once

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ioc/View.h"

namespace engine {
class Prefab;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace game {

class OnPlayerLevelDownSignal;
class OnPlayerLevelUpSignal;
class PlayerXPManager;
class ProgressManager;
class XpPopupView;

// The HUD's experience bar. Every grant of experience becomes a "+N" popup released from a queue
// (faster while many wait) into a zig-zag of slots above the bar; a popup adds its amount to the
// plane's experience when it has faded, which may raise the plane level (one level per popup),
// and a level-up shows a short celebration object beside the bar. Popups are pooled: once idle
// ones exist no new instance is made.
class XpProgressBarView final : public ioc::View {
public:
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Text> levelText;
    // Popups are placed inside this rectangle.
    engine::Handle<engine::RectTransform> bar;
    // Its root carries an XpPopupView.
    std::shared_ptr<engine::Prefab> popupTemplate;
    std::shared_ptr<engine::Prefab> lvlupAnim;

    // Vertical offset of the first popup row, added to half the bar's height.
    float topOffset = 12.0f;
    float stepX = 26.0f;
    float stepY = 14.0f;
    // Random horizontal offset, plus or minus this much.
    float jitterX = 4.0f;
    // Random vertical offset, 0 to this much.
    float jitterY = 2.0f;
    int maxSlots = 12;
    // Real seconds between popups with a long queue, and with an empty one.
    float minDelay = 0.1f;
    float normalDelay = 0.35f;
    // Queue length at which the delay reaches minDelay.
    int pendingToMinDelay = 20;
    // Real seconds the level-up celebration object lives.
    float deactivationLevelUpDelay = 1.0f;

    // Idle popups, oldest first.
    std::deque<engine::Handle<XpPopupView>> pool;
    // Popups on screen, in spawn order.
    std::vector<engine::Handle<XpPopupView>> active;
    // Amounts not yet shown, oldest first.
    std::deque<int> pending;
    engine::RoutineHandle consumeRoutine;

    void Inject(ioc::Injector& injector) override;
    void Start() override;
    void OnDestroy() override;

    // Queues `amount`; the first popup of a burst is shown inside this call.
    void Show(int amount);
    engine::Routine Consume();
    void SpawnNow(int amount);
    // An idle popup re-activated, or a new one; null when none can be made.
    XpPopupView* Get();
    void Release(XpPopupView& v);
    void OnFinished(XpPopupView& v);

    // (value, maximum) within the current plane level, in experience points.
    std::pair<float, float> GetPlayerXp();
    void SetProgressBar(float value, float maxValue);
    // "Level " and the 1-based plane level.
    void SetLevel(int level);
    void SetLevel();
    void SpawnLvlupAnimation(int level);

private:
    enum Missing : unsigned { kSlider = 1, kLevelText = 2, kBar = 4, kPopupTemplate = 8, kLvlupAnim = 16, kRecords = 32 };
    // The level signals, from the start on (once injected).
    void Subscribe();
    // Logs a missing reference or record once per bar.
    void ReportMissing(Missing what, const char* consequence);
    // Collects an amount that got no popup, as if its popup had just finished.
    void Collect(int amount);
    float DelayFor(int waiting) const;

    ProgressManager* progressManager = nullptr;
    PlayerXPManager* playerXPManager = nullptr;
    OnPlayerLevelUpSignal* onPlayerLevelUpSignal = nullptr;
    OnPlayerLevelDownSignal* onPlayerLevelDownSignal = nullptr;
    bool subscribed_ = false;
    bool consuming_ = false;
    unsigned reported_ = 0;
};

}  // namespace game
