/*
 * Shows one goal of the level as an icon and a counter, and plays its animations. SetGoal binds
 * the element to a goal record and picks the picture; SetProgress then rewrites the counter and,
 * on reaching the target, starts the one-way completion that ends in a delayed hide. A missing
 * image, text, config or animator is logged and costs only that part of the display.
 */
#include "game/Views/Panels/GamePanel/Goal.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Configs/GoalsSpritesConfig.h"
#include "game/Configs/LevelGoal.h"
#include "game/Utils/IconSprites.h"

namespace game {

Goal::Goal()
    : increaseHash(engine::Animator::StringToHash("increase")), completeHash(engine::Animator::StringToHash("complete")) {}

void Goal::SetGoal(const game::LevelGoal& data) {
    // Stored before the early returns, so the element can still be found by its goal when it has
    // no icon. Only the address is kept, so the record must outlive this element.
    LevelGoal = &data;
    engine::Image* image = icon.Get();
    if (!image) {
        onceLog.Warning("icon", fmt::format("Goal '{}': no icon image; the goal shows no icon", gameObject().name));
        return;
    }
    if (!config) {
        onceLog.Warning("config",
                        fmt::format("Goal '{}': no goal sprites config; the goal shows no icon", gameObject().name));
        image->sprite = nullptr;
        return;
    }
    const std::string path = config->GetIcon(data.Type, data.Color, data.Level);
    image->sprite = path.empty() ? nullptr : LoadIconSprite(path);
    if (!path.empty() && !image->sprite) {
        onceLog.Warning("sprite", fmt::format("Goal '{}': no picture at \"{}\"", gameObject().name, path));
    }
}

void Goal::SetProgress(int progress, int target) {
    if (engine::Text* text = textProgress.Get()) {
        text->text = fmt::format("{}/{}", progress, target);
    } else {
        onceLog.Warning("textProgress",
                        fmt::format("Goal '{}': no counter text; the counter is not shown", gameObject().name));
    }
    // Completion needs exact equality, so callers cap progress at the target: 4/5 goes on, 5/5
    // completes. Later calls still rewrite the text but never restart the animation or the hide.
    if (progress != target || isComplete) return;
    isComplete = true;
    FireTrigger(completeHash);
    completeTween = engine::Tweens::Sequence();
    completeTween.AppendInterval(kHideDelay)
        .AppendCallback([this] { gameObject().SetActive(false); })
        .SetOwner(*this);
}

void Goal::OnGoalSpriteFlyComplete() {
    // A marker landing after completion must not set "increase" on top of "complete".
    if (!isComplete) FireTrigger(increaseHash);
}

void Goal::FireTrigger(int hash) {
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger(hash);
    } else {
        onceLog.Warning("animator",
                        fmt::format("Goal '{}': no animator; the goal does not animate", gameObject().name));
    }
}

void Goal::OnDestroy() {
    // The pending callback captures this, so it must not outlive the element.
    completeTween.Kill();
}

}  // namespace game
