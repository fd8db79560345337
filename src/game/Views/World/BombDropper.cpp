/*
 * Releases a run of bombs and then reloads, as one coroutine that DropBombs starts. Two flags
 * carry the state: dropping, then cooldown, then neither, and a request passes only in the last.
 * The sequence hands each bomb its push and level, swaps the aim sprite and bomb model, and leaves
 * the radial fill to a tween that runs beside the reload wait.
 */
#include "game/Views/World/BombDropper.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "game/Managers/StatsHelper.h"
#include "game/Views/World/BombView.h"
#include "game/Views/World/SpriteRadialFill.h"

namespace game {

// An explicitly set source wins; otherwise the shared instance is looked up on each call, so the
// result may be null and may change between calls.
StatsHelper* BombDropper::Stats() const {
    return stats ? stats : StatsHelper::Instance;
}

void BombDropper::DropBombs() {
    if (isDropping || isCooldown) return;
    if (!Stats()) {
        engine::Log::Error(
            fmt::format("BombDropper on '{0}': no StatsHelper to read the bombs from; nothing dropped",
                        gameObject().name));
        return;
    }
    // The handle is kept so that OnDestroy can stop the sequence.
    dropRoutine = StartRoutine(DropSequence());
}

void BombDropper::SetDropPoint(engine::Transform* point) {
    dropPoint = point;
}

engine::Routine BombDropper::DropSequence() {
    isDropping = true;
    if (SpriteRadialFill* fill = spriteRadialFill.Get()) fill->fill = 0.0f;
    ShowAim(strokeSprite);
    ShowBombObject(false);
    // The whole stick keeps the heading it was asked for in.
    const glm::vec3 forward = transform().forward();

    // The routine belongs to this object, so `this` outlives every wait. Stats() is asked anew
    // each time: it can be gone (a new context) between two bombs.
    for (int i = 0; Stats() && i < Stats()->GetAmountOfPlayerBombs(); ++i) {
        ReleaseBomb(forward, Stats()->GetPlayerBombLevel());
        // The wait also follows the last bomb: three bombs at a 0.5 s interval fall at 0, 0.5 and
        // 1.0 s, and the reload starts at 1.5 s.
        co_await engine::WaitSeconds{Stats() ? Stats()->GetPlayerBombsInterval() : 0.0f};
    }

    isDropping = false;
    // Set before the signal goes out, so a listener that calls DropBombs is turned away.
    isCooldown = true;
    OnStartReload.Dispatch();

    const float reloadTime = Stats() ? Stats()->GetReloadTime() : 0.0f;
    if (spriteRadialFill) {
        engine::Handle<SpriteRadialFill> fill = spriteRadialFill;
        // The tween holds the fill by handle, since the marker may vanish during the reload. The
        // getter then answers 1, the end value, and the setter writes nothing.
        reloadTween = engine::Tweens::To([fill] { return fill ? fill->fill : 1.0f; },
                                         [fill](float value) {
                                             if (fill) fill->fill = value;
                                         },
                                         1.0f, reloadTime)
                          .SetEase(engine::Ease::Linear)
                          .SetOwner(*this);
    }
    // Waits out the reload itself, so the dropper becomes ready again even when no radial fill is
    // set.
    co_await engine::WaitSeconds{Stats() ? Stats()->GetReloadTime() : 0.0f};

    ShowAim(targetSprite);
    ShowBombObject(true);
    isCooldown = false;
}

void BombDropper::ReleaseBomb(const glm::vec3& forward, int bombLevel) {
    if (!bombPrefab || !dropPoint) {
        engine::Log::Warning(fmt::format("BombDropper on '{0}': {1} is not set; no bomb released",
                                         gameObject().name, bombPrefab ? "dropPoint" : "bombPrefab"));
        return;
    }
    engine::GameObject& bomb = engine::Instantiate(*bombPrefab);
    bomb.transform().SetPositionAndRotation(dropPoint->position(), dropPoint->rotation());
    if (auto* body = bomb.GetComponent<engine::Rigidbody>()) {
        body->WakeUp();
        // With a level heading of (0, 0, 1) the force is (0, -100, 200).
        body->AddForce(glm::vec3(0.0f, -1.0f, 0.0f) * kDownForce + forward * kForwardForce,
                       engine::ForceMode::Force);
    }
    if (auto* view = bomb.GetComponent<BombView>()) view->bombLevel = bombLevel;
}

void BombDropper::ShowAim(const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::SpriteRenderer* aim = aimRenderer.Get()) aim->sprite = sprite;
}

void BombDropper::ShowBombObject(bool visible) {
    if (engine::GameObject* obj = bombObject.Get()) obj->SetActive(visible);
}

// The routine and the tween are separate, so each has to be stopped here.
void BombDropper::OnDestroy() {
    // Also when only the component goes: nothing of the stick may outlive it.
    StopRoutine(dropRoutine);
    reloadTween.Kill();
}

}  // namespace game
