#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "ioc/Signal.h"

namespace engine {
class GameObject;
class Prefab;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class SpriteRadialFill;
class StatsHelper;

// The plane's bomb bay. DropBombs releases a stick (one bomb at once, then one every interval),
// then reloads; requests while dropping or reloading are dropped, not queued. Bomb count,
// interval, reload time and bomb level come from StatsHelper every time they are used, so a
// level-up in the middle of a stick changes the rest of it. Everything runs on game time and
// belongs to the dropper's object: its routine and the reload fill die with it.
class BombDropper final : public engine::Component {
public:
    // The bomb template: a rigid body, a trigger volume and a BombView.
    std::shared_ptr<engine::Prefab> bombPrefab;
    // Where bombs appear; the plane points it at the current model on every model change.
    engine::Handle<engine::Transform> dropPoint;
    // The range ring (carries BombingArea).
    engine::Handle<engine::Transform> bombingArea;
    // The aim marker's radial fill: 0 when a stick starts, rising to 1 over the reload.
    engine::Handle<SpriteRadialFill> spriteRadialFill;
    // Aim marker images while busy and while ready.
    std::shared_ptr<engine::Sprite> strokeSprite;
    std::shared_ptr<engine::Sprite> targetSprite;
    // The bomb model under the plane, shown while ready.
    engine::Handle<engine::GameObject> bombObject;
    engine::Handle<engine::SpriteRenderer> aimRenderer;

    // Raised when a reload starts (the HUD's reload gauge listens).
    ioc::Signal<> OnStartReload;

    // Down and forward push given to every bomb in its first physics step.
    static constexpr float kDownForce = 100.0f;
    static constexpr float kForwardForce = 200.0f;

    // Starts a stick unless one is running or reloading.
    void DropBombs();
    void SetDropPoint(engine::Transform* point);
    bool IsDropping() const { return isDropping; }
    bool IsCooldown() const { return isCooldown; }

    // The characteristics to read; StatsHelper::Instance when not set. Must outlive the dropper
    // or be reset first.
    void SetStats(StatsHelper* source) { stats = source; }

    void OnDestroy() override;

private:
    engine::Routine DropSequence();
    // One bomb at the drop point, pushed down and along `forward`.
    void ReleaseBomb(const glm::vec3& forward, int bombLevel);
    void ShowAim(const std::shared_ptr<engine::Sprite>& sprite);
    void ShowBombObject(bool visible);
    StatsHelper* Stats() const;

    StatsHelper* stats = nullptr;
    bool isDropping = false;
    bool isCooldown = false;
    engine::RoutineHandle dropRoutine;
    engine::Tween reloadTween;
};

}  // namespace game
