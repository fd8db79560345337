#include "game/Views/UI/TimerView.h"

#include <fmt/format.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void TimerView::UpdateTime(float time) {
    engine::Text* text = references.Use(*this, timeText, "timeText");
    if (!text) return;
    const int seconds = static_cast<int>(time);
    text->text = fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

void TimerView::UpdateProgressBar(float value) {
    if (engine::Slider* slider = references.Use(*this, progressBar, "progressBar")) slider->SetValue(value);
    if (engine::Image* fill = references.Use(*this, fillImage, "fillImage")) fill->color = colorProgressBar.Evaluate(value);
}

}  // namespace game
