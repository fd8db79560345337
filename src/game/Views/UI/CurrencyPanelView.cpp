/*
 * Displays a balance and counts it upwards over several frames. SetCurrencyText either shows an
 * amount directly or stores it in realMoney, the target that the Counting routine chases with
 * currentShowingMoney. At most one routine runs at a time, guarded by counting_, and Start must
 * have set maxKeyValue before counting divides by it.
 */
#include "game/Views/UI/CurrencyPanelView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace game {

void CurrencyPanelView::Start() {
    if (engine::Text* text = currencyText.Get()) startScale = text->transform().localScale();
    // With the default curve the last key's value is 1000, which caps the counted distance and
    // scales the speed lookup.
    if (MoneyCountingSpeed.length() > 0) maxKeyValue = MoneyCountingSpeed[MoneyCountingSpeed.length() - 1].value;
}

void CurrencyPanelView::OnDestroy() {
    if (engine::Text* text = currencyText.Get()) engine::Tweens::Kill(&text->transform());
    isDestroyed = true;
    StopCounting();
    View::OnDestroy();
}

void CurrencyPanelView::SetCurrencyText(int amount, bool noAnim) {
    if (noAnim) {
        StopCounting();
        Show(static_cast<float>(amount));
        return;
    }
    // A running count needs no stop here: it finds the target equal to the shown value and ends.
    if (amount < realMoney) {
        realMoney = amount;
        Show(static_cast<float>(amount));
        return;
    }
    // Going from 200 to 5000 with a maxKeyValue of 1000, the text jumps to 4000 and counts only
    // the last 1000.
    if (static_cast<float>(amount - realMoney) > maxKeyValue) Show(static_cast<float>(amount) - maxKeyValue);
    realMoney = amount;
    // The running routine rereads realMoney on every pass, so it picks up the new target by
    // itself.
    if (counting_) return;
    // Set first: a routine with nothing to count ends inside StartRoutine.
    counting_ = true;
    countingRoutine = StartRoutine(Counting());
}

engine::Routine CurrencyPanelView::Counting() {
    while (realMoney != static_cast<int>(currentShowingMoney)) {
        co_await engine::EndOfFrame{};
        // The target may have been changed or reached during the wait, so it is compared again
        // before stepping.
        if (realMoney == static_cast<int>(currentShowingMoney)) break;
        const float target = static_cast<float>(realMoney);
        const float speed = MoneyCountingSpeed.Evaluate((target - currentShowingMoney) / maxKeyValue);
        // Show keeps whole numbers only, so a step of 0.4 from 100 would be cut back to 100
        // forever; the minimum of 1 guarantees progress.
        const float step = std::max(1.0f, engine::Time::unscaledDeltaTime() * speed);
        const int old = static_cast<int>(currentShowingMoney);
        // The last step lands exactly on the target instead of overshooting, and copysign also
        // allows counting down.
        const float moved = std::abs(target - currentShowingMoney) <= step
                                ? target
                                : currentShowingMoney + std::copysign(step, target - currentShowingMoney);
        const int next = static_cast<int>(moved);
        if (next > old) {
            if ((needUpscale && !isDestroyed) || next == realMoney) Pulse();
            needUpscale = !needUpscale;
        }
        Show(static_cast<float>(next));
    }
    counting_ = false;
}

void CurrencyPanelView::StopCounting() {
    if (counting_) StopRoutine(countingRoutine);
    // A stopped routine never reaches its own reset, so the flag is cleared here to let the next
    // count start.
    counting_ = false;
}

void CurrencyPanelView::Show(float value) {
    currentShowingMoney = value;
    if (engine::Text* text = currencyText.Get()) text->text = std::to_string(static_cast<int>(value));
}

void CurrencyPanelView::Pulse() {
    engine::Text* text = currencyText.Get();
    if (!text) return;
    engine::Transform& t = text->transform();
    // A pulse still running is put back and dropped, so only the new one drives the scale.
    engine::Tweens::Rewind(&t);
    engine::Tweens::Kill(&t);
    t.SetLocalScale(startScale * 1.2f);
    // The default speed of 2 brings the text back to its start scale in 0.5 seconds.
    engine::TweenScale(t, startScale, 1.0f / speedOfDecreasingScale).SetRealTime();
}

}  // namespace game
