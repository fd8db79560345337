/*
 * Plays a single popup: PlayLocal sets its text and position, and a routine then moves and fades
 * it frame by frame.
 */
#include "game/Views/UI/XpPopupView.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void XpPopupView::Awake() { rt = gameObject().transformAs<engine::RectTransform>(); }

void XpPopupView::PlayLocal(int amount, glm::vec2 startAnchoredPos) {
    if (text) text->text = "+" + std::to_string(amount);
    // Has to come before the routine starts, because Anim takes its starting point from the
    // rectangle.
    if (rt) rt->SetAnchoredPosition(startAnchoredPos);
    StopRoutine(animRoutine_);
    animRoutine_ = StartRoutine(Anim());
}

engine::Routine XpPopupView::Anim() {
    float t = 0.0f;
    const glm::vec2 from = rt ? rt->anchoredPosition() : glm::vec2(0.0f);
    const glm::vec2 to = from + glm::vec2(0.0f, rise);
    while (t < lifetime) {
        t += engine::Time::unscaledDeltaTime();
        // With a lifetime of 0.8 and a rise of 40, 0.2 seconds give k = 0.25: 10 units up, alpha
        // 0.75.
        const float k = t / lifetime;
        if (rt) rt->SetAnchoredPosition(from + (to - from) * std::clamp(k, 0.0f, 1.0f));
        if (group) group->SetAlpha(1.0f - k);
        co_await engine::NextFrame{};
    }
    if (group) group->SetAlpha(0.0f);
    Finished.Dispatch(*this);
    gameObject().SetActive(false);
}

}  // namespace game
