#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/Utils/OnceLog.h"
#include "ioc/View.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

class Goal;

// A goal marker flying in an arc over the HUD canvas, on game time, to its goal element; on
// landing it tells the element and removes itself.
class FlyingGoalView final : public ioc::View {
public:
    engine::Handle<engine::Image> goalImage;
    // Seconds of game time.
    float flightDuration = 0.8f;
    // Canvas units above the straight line's middle.
    float arcHeight = 150.0f;
    // Canvas units; the arc's middle moves sideways by up to this much either way.
    float horizontalRandomness = 100.0f;
    std::shared_ptr<engine::Sprite> redSprite;
    std::shared_ptr<engine::Sprite> greenSprite;
    std::shared_ptr<engine::Sprite> blueSprite;
    std::shared_ptr<engine::Sprite> yellowSprite;
    std::shared_ptr<engine::Sprite> enemiesSprite;

    std::string goalId;
    // The element's position in the canvas's local space.
    glm::vec2 destination{0.0f};
    engine::Handle<engine::RectTransform> rect;
    engine::Handle<Goal> goal;

    // Takes off from the present anchored position.
    void Init(const std::string& goalId, glm::vec2 destination, Goal* goal);
    void SetSprite();
    void FlyToDestination();
    static glm::vec2 QuadraticBezier(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, float t);

    const engine::Tween& FlyingTween() const { return flyingTween; }

    void OnDestroy() override;

private:
    void Land();

    engine::Tween flyingTween;
    OnceLog onceLog;
};

}  // namespace game
