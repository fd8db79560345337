/*
 * Writes the timer's values into the HUD widgets, looking each one up separately so that a missing
 * widget does not hold back the others.
 */
#include "game/Views/UI/TimerView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Utils/TimeText.h"

namespace game {

void TimerView::UpdateTime(float time) {
    engine::Text* text = references.Use(*this, timeText, "timeText");
    if (!text) return;
    // 65.9 seconds are cut to 65 and read "1:05".
    text->text = MinutesSeconds(static_cast<int>(time));
}

void TimerView::UpdateProgressBar(float value) {
    if (engine::Slider* slider = references.Use(*this, progressBar, "progressBar")) slider->SetValue(value);
    if (engine::Image* fill = references.Use(*this, fillImage, "fillImage")) fill->color = colorProgressBar.Evaluate(value);
}

}  // namespace game
