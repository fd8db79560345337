/*
 * Runs a bomb from its growth to its blast. Awake builds the layer mask and starts the growth, and
 * a trigger contact on a masked layer leads to Explode, which damages targets and schedules
 * removal. Only the contact path spawns the effect; a direct call to Explode does not. The
 * exploded_ flag lets the blast happen once whichever way it is reached.
 */
#include "game/Views/World/BombView.h"

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Signals.h"
#include "game/Views/World/IBombTarget.h"
#include "ioc/Injector.h"

namespace game {

namespace {

// Looks only at the collider's own object, not its parents, and returns the first living component
// that implements the interface, or null.
IBombTarget* FindBombTarget(const engine::GameObject& obj) {
    for (const auto& component : obj.components()) {
        if (component->IsDestroying()) continue;
        if (auto* target = dynamic_cast<IBombTarget*>(component.get())) return target;
    }
    return nullptr;
}

}  // namespace

uint32_t BombView::TargetsMask() {
    return engine::LayerMask::GetMask({"BuildingPart", "Enemy", "Decor", "Ground", "EnemyBuilding"});
}

void BombView::Inject(ioc::Injector& injector) {
    shakeCameraSignal = injector.GetPtr<ShakeCameraSignal>();
}

void BombView::Awake() {
    targetsMask = TargetsMask();
    engine::Transform& t = transform();
    // Read before the scale is zeroed, because the template's scale is what the growth ends at.
    const glm::vec3 scale = t.localScale();
    t.SetLocalScale(glm::vec3(0.0f));
    // Linked to the bomb: a bomb removed mid-fall takes its growth with it.
    engine::TweenScale(t, scale, kGrowTime);
    ioc::View::Awake();
}

void BombView::OnTriggerEnter(engine::Collider& other) {
    if (exploded_ || IsDestroying() || gameObject().IsDestroying()) return;
    // The layer number picks one bit: layer 9 tests 1 << 9, which is 512.
    if ((targetsMask & (1u << other.gameObject().layer())) == 0) return;
    // Taken before Explode, which gives up the object, so the effect appears at the point of
    // contact.
    const glm::vec3 position = transform().position();
    Explode();
    SpawnExplosion(position);
    // No second contact in the rest of this step.
    gameObject().SetActive(false);
}

void BombView::Explode() {
    if (exploded_) return;
    // Set before any damage is dealt, so a target that sets this bomb off again from TakeDamage
    // returns at once.
    exploded_ = true;
    engine::Platform::haptics().LightImpact();
    if (shakeCameraSignal) shakeCameraSignal->Dispatch(ShakeType::BombExplode);

    const glm::vec3 position = transform().position();
    // A target's TakeDamage may remove other colliders of the list: hold them by handle and look
    // again before each call.
    std::vector<engine::Handle<engine::Collider>> found;
    for (engine::Collider* c : engine::Physics::OverlapSphere(position, explosionRadius, targetsMask)) {
        found.emplace_back(c);
    }
    for (const engine::Handle<engine::Collider>& handle : found) {
        engine::Collider* collider = handle.Get();
        if (!collider || collider->IsDestroying()) continue;
        if (IBombTarget* target = FindBombTarget(collider->gameObject()))
            target->TakeDamage(bombLevel, position);
    }
    engine::Destroy(gameObject());
}

void BombView::SpawnExplosion(const glm::vec3& position) {
    if (!explosionPrefab) return;
    engine::GameObject& effect = engine::Instantiate(*explosionPrefab);
    effect.transform().SetPositionAndRotation(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Growth may still be running if the bomb goes within its first 0.4 s.
void BombView::OnDestroy() {
    engine::Tweens::Kill(&transform());
    ioc::View::OnDestroy();
}

}  // namespace game
