/*
 * Flies one goal marker from where it stands to its goal element. Init stores the target, picks
 * the picture for the identifier and starts a tween that moves the marker along a quadratic curve;
 * Land then tells the element and destroys the marker. The start is read from the rect when the
 * flight begins, so the caller must place the marker before Init.
 */
#include "game/Views/Panels/GamePanel/FlyingGoalView.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Views/Panels/GamePanel/Goal.h"

namespace game {

void FlyingGoalView::Init(const std::string& id, glm::vec2 dest, Goal* target) {
    goalId = id;
    destination = dest;
    goal = engine::Handle<Goal>(target);
    // Must be set before FlyToDestination, which destroys the marker when the rect is empty.
    rect = engine::Handle<engine::RectTransform>(gameObject().transformAs<engine::RectTransform>());
    SetSprite();
    FlyToDestination();
}

void FlyingGoalView::SetSprite() {
    const std::shared_ptr<engine::Sprite>* picture = nullptr;
    if (goalId == "Red") {
        picture = &redSprite;
    } else if (goalId == "Green") {
        picture = &greenSprite;
    } else if (goalId == "Blue") {
        picture = &blueSprite;
    } else if (goalId == "Yellow") {
        picture = &yellowSprite;
    } else if (goalId == "Enemy") {
        picture = &enemiesSprite;
    }
    // An unknown identifier keeps the picture the image already has, and the marker still flies.
    if (!picture) return;
    if (engine::Image* image = goalImage.Get()) {
        image->sprite = *picture;
    } else {
        onceLog.Warning("goalImage",
                        fmt::format("FlyingGoalView '{}': no goal image; the marker shows no picture", gameObject().name));
    }
}

void FlyingGoalView::FlyToDestination() {
    engine::RectTransform* own = rect.Get();
    if (!own) {
        // Nothing to move: the marker is gone at once and brings its element nothing.
        onceLog.Warning("rect", fmt::format("FlyingGoalView '{}': the marker is no UI object; it does not fly",
                                            gameObject().name));
        engine::Destroy(gameObject());
        return;
    }
    const glm::vec2 start = own->anchoredPosition();
    const float r = engine::Random::Range(-horizontalRandomness, horizontalRandomness);
    // The control point of the curve, not a point on it. From (0, 0) to (400, 200) with r = 0 and
    // arcHeight 150 it is (200, 250); halfway the marker is at (200, 175), 75 above the straight
    // line's middle.
    const glm::vec2 mid((start.x + destination.x) / 2.0f + r, (start.y + destination.y) / 2.0f + arcHeight);
    const glm::vec2 end = destination;
    // A repeated call replaces the flight; otherwise two tweens would write the same position.
    flyingTween.Kill();
    flyingTween = engine::Tweens::Value(0.0f, 1.0f, flightDuration,
                                        [this, start, mid, end](float t) {
                                            if (engine::RectTransform* r2 = rect.Get()) {
                                                r2->SetAnchoredPosition(QuadraticBezier(start, mid, end, t));
                                            }
                                        })
                      .SetEase(engine::Ease::InOutQuad)
                      .SetOwner(*this)
                      .OnComplete([this] { Land(); });
}

void FlyingGoalView::Land() {
    // The element may be gone by the time the marker lands; the marker still removes itself.
    if (Goal* target = goal.Get()) target->OnGoalSpriteFlyComplete();
    engine::Destroy(gameObject());
}

// Gives p0 at t = 0 and p2 at t = 1; the three weights add up to 1, and p1 only pulls the curve
// towards itself.
glm::vec2 FlyingGoalView::QuadraticBezier(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, float t) {
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

void FlyingGoalView::OnDestroy() {
    // Killed, not completed: a marker gone before landing gives its element no "increase".
    flyingTween.Kill();
    View::OnDestroy();
}

}  // namespace game
