/*
 * Turns experience amounts into popups and credits them as the popups finish. Show queues an
 * amount, Consume releases the queue at a pace that depends on its length, SpawnNow places a
 * pooled or new popup, and OnFinished collects the amount and returns the popup to the pool. An
 * amount that can get no popup is collected at once, so it is not lost. The level signals drive
 * the label and the celebration separately.
 */
#include "game/Views/UI/XpProgressBarView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/PlayerXPManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/UI/XpPopupView.h"
#include "ioc/Injector.h"

namespace game {

void XpProgressBarView::Inject(ioc::Injector& injector) {
    progressManager = injector.GetPtr<ProgressManager>();
    playerXPManager = injector.GetPtr<PlayerXPManager>();
    onPlayerLevelUpSignal = injector.GetPtr<OnPlayerLevelUpSignal>();
    onPlayerLevelDownSignal = injector.GetPtr<OnPlayerLevelDownSignal>();
    // A view that started before its context came listens from its registration.
    if (started()) Subscribe();
}

void XpProgressBarView::Start() { Subscribe(); }

void XpProgressBarView::Subscribe() {
    // Both Start and Inject may call this. The flag keeps a second call from adding the listeners
    // twice.
    if (subscribed_ || !registered()) return;
    subscribed_ = true;
    // The celebration first, then the text.
    if (onPlayerLevelUpSignal) {
        onPlayerLevelUpSignal->AddListener(this, &XpProgressBarView::SpawnLvlupAnimation);
        // The cast selects the SetLevel overload: a level-up passes the level along, while a
        // level-down uses the one that reads it from progressManager.
        onPlayerLevelUpSignal->AddListener(this, static_cast<void (XpProgressBarView::*)(int)>(&XpProgressBarView::SetLevel));
    }
    if (onPlayerLevelDownSignal)
        onPlayerLevelDownSignal->AddListener(this, static_cast<void (XpProgressBarView::*)()>(&XpProgressBarView::SetLevel));
}

void XpProgressBarView::OnDestroy() {
    // Once the context is gone its signals are too, and took their listeners with them.
    if (subscribed_ && context()) {
        if (onPlayerLevelUpSignal) {
            onPlayerLevelUpSignal->RemoveListener(this, &XpProgressBarView::SpawnLvlupAnimation);
            onPlayerLevelUpSignal->RemoveListener(
                this, static_cast<void (XpProgressBarView::*)(int)>(&XpProgressBarView::SetLevel));
        }
        if (onPlayerLevelDownSignal)
            onPlayerLevelDownSignal->RemoveListener(
                this, static_cast<void (XpProgressBarView::*)()>(&XpProgressBarView::SetLevel));
    }
    subscribed_ = false;
    ioc::View::OnDestroy();
}

void XpProgressBarView::ReportMissing(Missing what, const char* consequence) {
    // Each Missing value is its own bit, so one mask remembers them all: after kSlider (1) and
    // kBar (4) it holds 5.
    if (reported_ & what) return;
    reported_ |= what;
    engine::Log::Error(fmt::format("XpProgressBarView '{}': {}", gameObject().name, consequence));
}

void XpProgressBarView::Show(int amount) {
    pending.push_back(amount);
    if (consuming_) return;
    // Set before the start, because the routine's first step runs inside StartRoutine; a Show
    // reached from that step must only queue its amount.
    consuming_ = true;
    consumeRoutine = StartRoutine(Consume());
}

float XpProgressBarView::DelayFor(int waiting) const {
    // With the default values, an empty queue gives 0.35 seconds, 10 waiting give 0.225, and 20 or
    // more give 0.1.
    const float share = static_cast<float>(pendingToMinDelay - waiting) / static_cast<float>(pendingToMinDelay);
    return minDelay + (normalDelay - minDelay) * std::clamp(share, 0.0f, 1.0f);
}

engine::Routine XpProgressBarView::Consume() {
    while (!pending.empty()) {
        const int amount = pending.front();
        pending.pop_front();
        SpawnNow(amount);
        // The wait also follows the last amount, so one that arrives meanwhile stays queued and
        // keeps its distance from the popup before it.
        co_await engine::WaitRealSeconds{DelayFor(static_cast<int>(pending.size()))};
    }
    consumeRoutine = {};
    consuming_ = false;
}

void XpProgressBarView::SpawnNow(int amount) {
    XpPopupView* popup = Get();
    engine::RectTransform* barRect = bar.Get();
    if (!popup || !barRect) {
        Collect(amount);
        return;
    }
    // OnFinished collects this stored amount; the one given to PlayLocal is only displayed.
    popup->SetAmount(amount);
    popup->transform().SetParent(barRect, false);

    const float h = barRect->rect().height;
    // Once maxSlots - 1 popups are active, further ones share the last slot.
    const int slot = std::min(static_cast<int>(active.size()), maxSlots - 1);
    float x = 0.0f;
    if (slot > 0) {
        // Slots alternate sides: with stepX 26, slots 0 to 4 lie at 0, 26, -26, 52 and -52.
        const int k = (slot + 1) / 2;
        x = stepX * static_cast<float>(slot % 2 == 1 ? k : -k);
    }
    x += jitterX * (2.0f * engine::Random::value() - 1.0f);
    // Two slots share each row: with stepY 14, slots 0 and 1 add nothing, 2 and 3 add 14, 4 and 5
    // add 28.
    const float y = topOffset + h / 2.0f + std::floor(static_cast<float>(slot) / 2.0f) * stepY +
                    engine::Random::Range(0.0f, jitterY);
    popup->PlayLocal(amount, glm::vec2(x, y));

    popup->Finished.AddListener(this, &XpProgressBarView::OnFinished);
    active.emplace_back(popup);
    engine::Platform::haptics().LightImpact();
}

XpPopupView* XpProgressBarView::Get() {
    while (!pool.empty()) {
        XpPopupView* idle = pool.front().Get();
        // Removed before the check, so an empty handle leaves the pool and the loop tries the next
        // one.
        pool.pop_front();
        if (!idle) continue;
        idle->gameObject().SetActive(true);
        return idle;
    }
    if (!bar) {
        ReportMissing(kBar, "no bar; experience is collected without popups");
        return nullptr;
    }
    if (!popupTemplate) {
        ReportMissing(kPopupTemplate, "no popupTemplate; experience is collected without popups");
        return nullptr;
    }
    engine::GameObject& instance = engine::Instantiate(*popupTemplate, &transform());
    if (auto* popup = instance.GetComponent<XpPopupView>()) return popup;
    // An instance without the component could never be played or pooled, so it is not kept.
    engine::Destroy(instance);
    ReportMissing(kPopupTemplate, "popupTemplate has no XpPopupView on its root; experience is collected without popups");
    return nullptr;
}

void XpProgressBarView::Release(XpPopupView& v) { pool.emplace_back(&v); }

void XpProgressBarView::OnFinished(XpPopupView& v) {
    // SpawnNow adds the listener on every use; one left on a pooled popup would collect its next
    // amount twice.
    v.Finished.RemoveListener(this, &XpProgressBarView::OnFinished);
    // Empty handles go as well, since they would still count towards the slot of the next popup.
    std::erase_if(active, [&v](const engine::Handle<XpPopupView>& h) { return h.Get() == &v || !h; });
    v.transform().SetParent(&transform(), false);
    v.gameObject().SetActive(false);
    Collect(v.Amount());
    Release(v);
}

void XpProgressBarView::Collect(int amount) {
    // The bar shows the experience up to the previous popup: this amount is added after.
    const auto [value, max] = GetPlayerXp();
    SetProgressBar(value, max);
    if (playerXPManager) playerXPManager->CollectPopupXp(amount);
}

std::pair<float, float> XpProgressBarView::GetPlayerXp() {
    if (!progressManager) return {0.0f, 1.0f};
    const BalanceConfig* balance = Config::Instance ? Config::Instance->BalanceConfig() : nullptr;
    if (!balance || balance->PlayerLevelCharacteristics.empty()) {
        ReportMissing(kRecords, "no PlayerLevelCharacteristics records; the bar shows 0 of 1");
        return {0.0f, 1.0f};
    }
    const auto& records = balance->PlayerLevelCharacteristics;
    const int last = static_cast<int>(records.size()) - 1;
    // A level beyond the table uses the last record.
    const int i = std::clamp(progressManager->PlayerLevel(), 0, last);
    const int prev = i > 0 ? records[static_cast<size_t>(i - 1)].NeededXpToUpLevel : 0;
    const int next = records[static_cast<size_t>(i)].NeededXpToUpLevel;
    // The records hold running totals. If level 0 needs 100 and level 1 needs 250, then 130
    // collected at level 1 gives 30 of 150. The maximum is at least 1, so the bar's range is never
    // empty.
    return {static_cast<float>(std::max(0, progressManager->CollectedXp - prev)),
            static_cast<float>(std::max(1, next - prev))};
}

void XpProgressBarView::SetProgressBar(float value, float maxValue) {
    engine::Slider* s = slider.Get();
    if (!s) {
        ReportMissing(kSlider, "no slider; the experience is not shown");
        return;
    }
    // The maximum goes first, so the value is set against its own level's range and not the
    // previous one's.
    s->SetMaxValue(maxValue);
    s->SetValue(value);
}

void XpProgressBarView::SetLevel(int level) {
    engine::Text* t = levelText.Get();
    if (!t) {
        ReportMissing(kLevelText, "no levelText; the plane level is not shown");
        return;
    }
    // Levels count from 0 internally, so level 0 reads "Level 1".
    t->text = "Level " + std::to_string(level + 1);
}

void XpProgressBarView::SetLevel() {
    if (progressManager) SetLevel(progressManager->PlayerLevel());
}

void XpProgressBarView::SpawnLvlupAnimation(int /*level*/) {
    if (!lvlupAnim) {
        ReportMissing(kLvlupAnim, "no lvlupAnim; level-ups are not celebrated");
        return;
    }
    // Created under the bar's parent. Each level-up gets its own object and timer, so celebrations
    // can overlap.
    engine::GameObject& celebration = engine::Instantiate(*lvlupAnim, transform().parent());
    // Whole milliseconds of real time, so it goes on schedule while the game is paused.
    const float seconds = std::trunc(deactivationLevelUpDelay * 1000.0f) / 1000.0f;
    // The delayed call holds a handle, not a reference, so it can tell whether the object is
    // already gone.
    engine::Handle<engine::GameObject> handle(celebration);
    engine::Tweens::DelayedCall(seconds, [handle] {
        if (engine::GameObject* object = handle.Get()) engine::Destroy(object);
    }, true).SetLink(celebration);
}

}  // namespace game
