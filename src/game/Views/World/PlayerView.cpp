/*
 * Flies the player's plane: each Update turns drag, keys or the pull back into the field into a
 * bank, and the bank into yaw and forward motion. Injection fetches the signals and managers and
 * then subscribes, after which signals drive steering, tricks, boosts and model changes. A model
 * change runs as a routine that swaps the child of planeToRotate and then moves camera and plane
 * to their new height. Hits add up in TakeDamage until isDestroyed stops the steering and leaves
 * the plane to physics; its first contact with the ground hides it and leads to the lose panel.
 */
#include "game/Views/World/PlayerView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Key.h"
#include "engine/ui/PointerEventData.h"
#include "game/Commands/LoseReason.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Core/Config.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/StatsHelper.h"
#include "game/Views/World/BombDropper.h"
#include "game/Views/World/CameraRigFollower.h"
#include "game/Views/World/CollisionsSender.h"
#include "game/Views/World/PlaneModel.h"
#include "ioc/Injector.h"

namespace game {

namespace {

// A drag of this share of the screen width is full steering.
constexpr float kFullDragShare = 0.15f;
// Where a plane that left the field is steered back to.
// Off by this many degrees or more from the way back, the turn back is at full steering.
constexpr float kSteerBackFullAngle = 45.0f;

// The waits of a model change follow one another: the old model starts shrinking at 0.2 s and is
// gone at 0.4 s, the new one comes at 0.6 s, and the effect is removed at 1.1 s. Keep
// kModelScaleSeconds below kModelSwapDelay, or the old model is replaced before it has shrunk.
constexpr float kModelShrinkDelay = 0.2f;
constexpr float kModelSwapDelay = 0.4f;
constexpr float kEffectRemoveDelay = 0.5f;
constexpr float kModelScaleSeconds = 0.2f;
constexpr float kGrownModelScale = 1.4f;
constexpr float kCameraMoveSeconds = 1.0f;
constexpr float kLosePanelDelay = 1.0f;

}  // namespace

void PlayerView::Inject(ioc::Injector& injector) {
    dragSignal = injector.GetPtr<DragSignal>();
    endDragSignal = injector.GetPtr<EndDragSignal>();
    scenesLoader = injector.GetPtr<ScenesLoader>();
    progressManager = injector.GetPtr<ProgressManager>();
    onPlayerLevelUpSignal = injector.GetPtr<OnPlayerLevelUpSignal>();
    onPlayerXPUpdatedSignal = injector.GetPtr<OnPlayerXPUpdatedSignal>();
    boosterActivatedSignal = injector.GetPtr<BoosterActivatedSignal>();
    boosterDeactivatedSignal = injector.GetPtr<BoosterDeactivatedSignal>();
    boosterManager = injector.GetPtr<BoosterManager>();
    config = injector.GetPtr<Config>();
    // Comes after the lookups, because Subscribe skips each signal whose pointer is still null.
    Subscribe();
    // The bank is written to fakeToRotate, so it starts from the rotation the model's holder
    // already has.
    if (fakeToRotate && planeToRotate) fakeToRotate->SetLocalRotation(planeToRotate->localRotation());
}

void PlayerView::Awake() {
    groundLayer = engine::LayerMask::NameToLayer("Ground");
    ioc::View::Awake();
}

void PlayerView::OnDestroy() {
    // Unsubscribe asks for context(), so it runs ahead of the base class's own teardown.
    Unsubscribe();
    changeAngleSequence.Kill();
    ioc::View::OnDestroy();
}

void PlayerView::Subscribe() {
    // A repeated injection must not add the listeners twice, or one level-up would start two model
    // changes.
    if (subscribed_) return;
    subscribed_ = true;
    if (dragSignal) dragSignal->AddListener(this, &PlayerView::OnDrag);
    if (endDragSignal) endDragSignal->AddListener(this, &PlayerView::OnEndDrag);
    if (onPlayerLevelUpSignal) onPlayerLevelUpSignal->AddListener(this, &PlayerView::ChangePlayerModel);
    if (onPlayerXPUpdatedSignal) onPlayerXPUpdatedSignal->AddListener(this, &PlayerView::SetTrickTrigger);
    if (boosterActivatedSignal) boosterActivatedSignal->AddListener(this, &PlayerView::SetBoostState);
    if (boosterDeactivatedSignal) boosterDeactivatedSignal->AddListener(this, &PlayerView::SetNormalState);
    // The sender is remembered apart from collisionsSender, so that Unsubscribe takes the listener
    // off the same object even if that field has been reassigned since.
    subscribedSender_ = collisionsSender;
    if (CollisionsSender* sender = subscribedSender_.Get()) {
        sender->collisionSignal.AddListener(this, &PlayerView::OnPlaneCollided);
    }
}

void PlayerView::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    // Once the context is gone its signals are too, and took their listeners with them.
    if (context()) {
        if (dragSignal) dragSignal->RemoveListener(this, &PlayerView::OnDrag);
        if (endDragSignal) endDragSignal->RemoveListener(this, &PlayerView::OnEndDrag);
        if (onPlayerLevelUpSignal)
            onPlayerLevelUpSignal->RemoveListener(this, &PlayerView::ChangePlayerModel);
        if (onPlayerXPUpdatedSignal)
            onPlayerXPUpdatedSignal->RemoveListener(this, &PlayerView::SetTrickTrigger);
        if (boosterActivatedSignal) boosterActivatedSignal->RemoveListener(this, &PlayerView::SetBoostState);
        if (boosterDeactivatedSignal)
            boosterDeactivatedSignal->RemoveListener(this, &PlayerView::SetNormalState);
    }
    // The sender's signal belongs to a component and not to the context, so it is handled outside
    // the context check, through a handle that is empty once the sender is gone.
    if (CollisionsSender* sender = subscribedSender_.Get()) {
        sender->collisionSignal.RemoveListener(this, &PlayerView::OnPlaneCollided);
    }
    subscribedSender_ = nullptr;
}

PlayerView* PlayerView::FindPlane() {
    for (PlayerView* view : engine::FindObjectsOfType<PlayerView>(true)) {
        // An object already marked for destruction can still be found, so it is passed over in
        // favour of a plane that stays.
        if (!view->IsDestroying() && !view->gameObject().IsDestroying()) return view;
    }
    return nullptr;
}

// Does not look at isDestroyed: a plane that has been shot down can still be hit while it falls,
// until OnPlaneCollided deactivates its object.
bool PlayerView::IsAimable() const {
    return !IsDestroying() && !gameObject().IsDestroying() && gameObject().activeInHierarchy();
}

engine::Transform& PlayerView::AimTransform() {
    return PlaneTransform ? *PlaneTransform.Get() : transform();
}

void PlayerView::Update() {
    if (isDestroyed) return;
    Fly(engine::Time::deltaTime());
}

// Returns NAN inside the field, edges included, and otherwise a steering value from -1 (left) to 1
// (right). The bounds are ground coordinates, so their y is compared with the world's z.
float PlayerView::SteerBackIntoBounds(const glm::vec3& position, const glm::vec3& forward, glm::vec2 min,
                                       glm::vec2 max) {
    const bool inside = position.x >= min.x && position.x <= max.x && position.z >= min.y && position.z <= max.y;
    if (inside) return NAN;
    const glm::vec2 centre = (min + max) * 0.5f;
    // Bank towards the middle of the field by how far the heading is off the way back: a plane
    // that already points inwards flies on, one that points outwards turns in a wide arc.
    const float heading = glm::degrees(std::atan2(forward.x, forward.z));
    // Both angles are measured from +z towards +x. At (120, 0, 0) in a field centred on the origin
    // the way back is -90: a heading of 0 gives -90 / 45 = -2, clamped to full left, while a
    // heading of -70 gives -20 / 45, a gentle -0.44.
    const float wanted = glm::degrees(std::atan2(centre.x - position.x, centre.y - position.z));
    return std::clamp(engine::math::DeltaAngle(heading, wanted) / kSteerBackFullAngle, -1.0f, 1.0f);
}

// Takes the given rectangle into the default one, corner by corner: the field can grow beyond the
// defaults but never gets smaller than them.
void PlayerView::HoldInBounds(glm::vec2 min, glm::vec2 max) {
    boundsMin = glm::min(glm::vec2(-kBoundsHalfWidth, kBoundsMinZ), min);
    boundsMax = glm::max(glm::vec2(kBoundsHalfWidth, kBoundsMaxZ), max);
}

// The order matters: input first, then the override at the edge of the field, then the bank that
// follows from it, then the yaw that follows from the bank, and the step forward last.
void PlayerView::Fly(float dt) {
    engine::Transform& root = transform();
    // While the button is held the value set by OnDrag stays in force. Otherwise the keys
    // overwrite it each frame, with A winning over D and 0 when neither is down.
    if (!engine::Input::GetMouseButton(0)) {
        currentDragX = engine::Input::GetKey(engine::Key::A)   ? -1.0f
                       : engine::Input::GetKey(engine::Key::D) ? 1.0f
                                                               : 0.0f;
    }
    const float steerBack = SteerBackIntoBounds(root.position(), root.forward(), boundsMin, boundsMax);
    // Outside the field the way back replaces the player's steering completely; NAN means inside
    // and leaves it alone.
    if (!std::isnan(steerBack)) currentDragX = steerBack;

    const float m = isBoosting ? boostMultiplier : 1.0f;
    // Steering right gives a negative roll: with a tiltAngle of 30, a drag of 0.5 aims at -15
    // degrees.
    targetTiltZ = tiltAngle * -currentDragX;
    // Read as a signed angle, so that 350 counts as -10 and the easing below takes the short way
    // round.
    float bank = fakeToRotate ? engine::math::DeltaAngle(0.0f, fakeToRotate->localEulerAngles().z) : 0.0f;
    // Closes a share of the remaining gap: a dt of 0.02 at a tiltSpeed of 5 covers a tenth of it.
    // The clamp keeps a long frame from swinging past the target.
    bank += (targetTiltZ - bank) * std::clamp(dt * tiltSpeed, 0.0f, 1.0f);
    if (fakeToRotate)
        fakeToRotate->SetLocalRotation(glm::angleAxis(glm::radians(bank), glm::vec3(0.0f, 0.0f, 1.0f)));

    const StatsHelper* stats = StatsHelper::Instance;
    // Without StatsHelper both speeds are 0 and the plane stays where it is.
    const float rotateSpeed = stats ? stats->GetRotateSpeedOfPlayer() : 0.0f;
    const float flySpeed = stats ? stats->GetFlySpeedOfPlayer() : 0.0f;
    // The turn rate follows the eased bank and not the raw input, so a turn builds up and fades
    // with the roll. At half of tiltAngle the plane turns at half of rotateSpeed; a tiltAngle of 0
    // would divide by zero.
    if (tiltAngle != 0.0f) {
        root.Rotate(glm::vec3(0.0f, 1.0f, 0.0f), m * (-bank / tiltAngle * rotateSpeed) * dt,
                    engine::Space::Self);
    }
    // forward() is read after the yaw, so the step already follows the new heading.
    root.SetPosition(root.position() + root.forward() * flySpeed * m * dt);
}

void PlayerView::OnDrag(engine::PointerEventData& eventData) {
    if (isDestroyed) return;
    const float width = static_cast<float>(engine::Screen::width());
    if (width <= 0.0f) return;
    // Measured from where the press began, not from the last event: on a screen 1000 wide full
    // steering takes 150 pixels, so 75 to the right give 0.5.
    const float x = (eventData.position.x - eventData.pressPosition.x) / (width * kFullDragShare);
    currentDragX = std::clamp(x, -1.0f, 1.0f);
    if (x < 0.0f) {
        SetAnimatorBool("turn_left", true);
        SetAnimatorBool("turn_right", false);
    } else if (x > 0.0f) {
        SetAnimatorBool("turn_left", false);
        SetAnimatorBool("turn_right", true);
    }
}

void PlayerView::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    if (isDestroyed) return;
    // Letting go of a drag is what releases the bombs; a plane that is down has already returned
    // above.
    if (BombDropper* dropper = bombDropper.Get()) dropper->DropBombs();
    SetAnimatorBool("turn_left", false);
    SetAnimatorBool("turn_right", false);
    currentDragX = 0.0f;
}

void PlayerView::SetAnimatorBool(const char* name, bool value) {
    if (engine::Animator* a = animator.Get()) a->SetBool(name, value);
}

void PlayerView::SetTrickTrigger(int /*amount*/) {
    const float now = engine::Time::time();
    // Experience may arrive many times in quick succession, so updates within animationCooldown of
    // the last trick are ignored. The amount plays no part.
    if (now < nextTrickTime) return;
    const int draw = engine::Random::Range(0, 100);
    if (engine::Animator* a = animator.Get()) a->SetTrigger(draw > 50 ? "spin" : "loop");
    nextTrickTime = now + animationCooldown;
}

void PlayerView::SetObjectActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void PlayerView::SetBoostState(BoosterType type) {
    if (type == BoosterType::SpeedBooster) {
        isBoosting = true;
        SetObjectActive(speedUpFx, true);
        SetObjectActive(boostParticle, true);
        SetObjectActive(engineParticle, false);
    } else if (type == BoosterType::LevelUpBooster) {
        // This booster lends a higher level's model for a time and leaves isBoosting untouched.
        StartRoutine(LevelUpBoosterRoutine());
    }
}

void PlayerView::SetNormalState(BoosterType type) {
    if (type != BoosterType::SpeedBooster) return;
    isBoosting = false;
    SetObjectActive(speedUpFx, false);
    SetObjectActive(boostParticle, false);
    SetObjectActive(engineParticle, true);
}

// Shows the boosted level's model for as long as the booster had left when the routine began,
// counted down with deltaTime, and then goes back.
engine::Routine PlayerView::LevelUpBoosterRoutine() {
    if (!boosterManager || !progressManager) co_return;
    float remaining = boosterManager->GetRemaining(BoosterType::LevelUpBooster);
    ChangePlayerModel(progressManager->PlayerBoostedLevel);
    // Counts on its own: the booster's deactivation does not end it.
    while (remaining > 0.0f) {
        co_await engine::NextFrame{};
        remaining -= engine::Time::deltaTime();
    }
    // The context may have gone during the wait, and progressManager with it, so this check has to
    // come before the pointer is used.
    if (!context()) co_return;
    // The level is read only now, so a level gained during the booster is the one shown
    // afterwards.
    ChangePlayerModelBack(progressManager->PlayerLevel());
}

void PlayerView::ChangePlayerModel(int level) {
    ChangeModel(level, true);
}

void PlayerView::ChangePlayerModelBack(int level) {
    ChangeModel(level, false);
}

// Falls back from the injected config to the global one, and then to a default record. That record
// is static because a reference to it is returned.
const PlayerLevelCharacteristics& PlayerView::Record(int level) const {
    static const PlayerLevelCharacteristics kNone{};
    const Config* c = config ? config : Config::Instance;
    const BalanceConfig* balance = c ? c->BalanceConfig() : nullptr;
    return balance ? balance->GetPlayerLevelCharacteristics(level) : kNone;
}

void PlayerView::ChangeModel(int level, bool up) {
    // Loaded before anything is taken down: without a new model the old one stays, and with it
    // the bomb drop point and the effects.
    const std::string& path = Record(level).PlayerModel;
    std::shared_ptr<engine::Prefab> model;
    if (path.empty()) {
        engine::Log::Error(
            fmt::format("PlayerView: plane level {} names no PlayerModel; keeping the current model", level));
    } else {
        model = engine::Resources::Load<engine::Prefab>(path);
        if (!model) {
            engine::Log::Error(
                fmt::format("PlayerView: the plane model \"{}\" of plane level {} cannot be loaded ({}); "
                            "keeping the current model",
                            path, level, engine::Resources::Locate(path).error));
        }
    }
    // Started with a null model too: the routine then skips the swap but still moves camera and
    // plane for the new level.
    StartRoutine(ChangeModelRoutine(std::move(model), level, up));
}

// Takes the prefab by value, so the coroutine shares ownership and the prefab stays loaded across
// the waits. All waits are in real time and go on while the game is paused.
engine::Routine PlayerView::ChangeModelRoutine(std::shared_ptr<engine::Prefab> model, int level, bool up) {
    if (model) {
        engine::Handle<engine::GameObject> effect;
        const std::shared_ptr<engine::Prefab>& effectPrefab = up ? upChangeEffect : backChangeEffect;
        if (effectPrefab && PlaneTransform) {
            engine::GameObject& fx = engine::Instantiate(*effectPrefab, PlaneTransform.Get());
            fx.transform().SetPositionAndRotation(PlaneTransform->position(), PlaneTransform->rotation());
            effect = &fx;
        }
        co_await engine::WaitRealSeconds{kModelShrinkDelay};
        // planeToRotate is tested again after each wait, here and in PutModel, since it may have
        // been destroyed in the meantime.
        if (planeToRotate && planeToRotate->childCount() > 0) {
            engine::TweenScale(*planeToRotate->GetChild(0), 0.0f, kModelScaleSeconds).SetRealTime();
        }
        co_await engine::WaitRealSeconds{kModelSwapDelay};
        PutModel(*model);
        co_await engine::WaitRealSeconds{kEffectRemoveDelay};
        if (effect) engine::Destroy(effect.Get());
    }
    MoveCameraAndPlane(level, up);
}

void PlayerView::PutModel(const engine::Prefab& model) {
    engine::Transform* parent = planeToRotate.Get();
    if (!parent) return;
    // Copied before the new instance joins the same parent, so that only the old children are
    // destroyed.
    const std::vector<engine::Transform*> old = parent->children();
    for (engine::Transform* child : old) engine::Destroy(&child->gameObject());

    engine::GameObject& instance = engine::Instantiate(model, parent);
    instance.transform().SetLocalPosition(glm::vec3(0.0f));
    instance.transform().SetLocalEulerAngles(glm::vec3(-90.0f, 0.0f, 0.0f));
    // Runs right after the swap, because the effect handles and the drop point still refer to the
    // old model.
    AdoptModel(instance);
    engine::TweenScale(instance.transform(), kGrownModelScale, kModelScaleSeconds).SetRealTime();
}

void PlayerView::AdoptModel(engine::GameObject& model) {
    if (BombDropper* dropper = bombDropper.Get()) dropper->SetDropPoint(&model.transform());
    PlaneModel* planeModel = model.GetComponent<PlaneModel>();
    if (!planeModel) planeModel = model.GetComponentInChildren<PlaneModel>(true);
    if (!planeModel) {
        engine::Log::Warning(fmt::format(
            "PlayerView: the plane model \"{}\" has no PlaneModel; it flies without effects", model.name));
    }
    // Without a PlaneModel the handles are emptied rather than kept, so later boosts and tricks
    // find nothing to act on instead of reaching for the old model.
    engineParticle = planeModel ? planeModel->EngineParticle : engine::Handle<engine::GameObject>();
    boostParticle = planeModel ? planeModel->BoostParticle : engine::Handle<engine::GameObject>();
    explosionParticle = planeModel ? planeModel->ExplosionParticle : engine::Handle<engine::Transform>();
    animator = planeModel ? planeModel->Animator : engine::Handle<engine::Animator>();
    speedUpFx = planeModel ? planeModel->SpeedFx : engine::Handle<engine::GameObject>();
    // A model that arrives during the speed booster shows the boost like the one it replaces.
    if (isBoosting) SetBoostState(BoosterType::SpeedBooster);
}

// Going up stores the current height and camera angles before choosing new ones; going back
// returns to what was stored. FlyHeight is a step up from the present height: from 20 with a
// FlyHeight of 5 the plane goes to 25, and back to 20 afterwards.
void PlayerView::MoveCameraAndPlane(int level, bool up) {
    engine::Transform* plane = PlaneTransform.Get();
    if (!plane) return;
    const float planeY = plane->position().y;
    float height = prevPlanePositionY;
    glm::vec3 cameraAngles = prevCameraRotation;
    if (up) {
        prevPlanePositionY = planeY;
        if (cameraRoot) prevCameraRotation = cameraRoot->localEulerAngles();
        height = planeY + Record(level).FlyHeight;
        // The camera takes the unboosted level's angle, also while the level-up booster lends a model.
        const int cameraLevel = progressManager && context() ? progressManager->PlayerLevel() : level;
        cameraAngles = glm::vec3(Record(cameraLevel).CameraAngle, 0.0f, 0.0f);
    }
    // Ends a camera move still under way, or two sequences would pull the camera at once.
    changeAngleSequence.Kill();
    if (engine::Transform* camera = cameraRoot.Get()) {
        changeAngleSequence = engine::Tweens::Sequence();
        changeAngleSequence.Append(engine::TweenPositionY(*camera, height, kCameraMoveSeconds))
            .Join(engine::TweenLocalRotation(*camera, cameraAngles, kCameraMoveSeconds))
            .SetRealTime()
            .SetLink(gameObject());
    }
    engine::TweenPositionY(*plane, height, kCameraMoveSeconds).SetRealTime();
}

void PlayerView::TakeDamage() {
    // Holds the count before this hit: with two damageParts, hits 0 and 1 each show a part and the
    // third brings the plane down.
    const int hit = timesOfTakingDamage++;
    // Down is down: later missiles only count.
    if (isDestroyed) return;
    if (hit < static_cast<int>(damageParts.size())) {
        SetObjectActive(damageParts[static_cast<size_t>(hit)], true);
        return;
    }
    // From here on Update no longer calls Fly, which would otherwise set the position against the
    // physics body.
    isDestroyed = true;
    const engine::Transform& body = planeToRotate ? *planeToRotate.Get() : transform();
    const glm::vec3 forward = body.forward();
    if (engine::Rigidbody* rigidbody = rb.Get()) {
        // A kinematic body ignores forces, so this has to come before AddForce and AddTorque.
        rigidbody->SetIsKinematic(false);
        rigidbody->WakeUp();
        rigidbody->AddForce(forward * 700.0f + glm::vec3(0.0f, -1.0f, 0.0f) * 100.0f);
        rigidbody->AddTorque(body.right() * 20.0f);
    }
    // Picks at random to which side the plane rolls as it falls.
    fallingRotationZ = engine::Random::value() < 0.5f ? -1.0f : 1.0f;
    if (engine::Rigidbody* rigidbody = rb.Get()) rigidbody->AddTorque(forward * fallingRotationZ * 50.0f);
    StopFollowingCamera();
}

void PlayerView::StopFollowingCamera() {
    for (CameraRigFollower* follower : engine::FindObjectsOfType<CameraRigFollower>(true)) {
        // Other rigs may follow other targets, so only those attached to this plane are stopped.
        if (follower->target.Get() == &transform()) follower->StopFollowing();
    }
}

void PlayerView::OnPlaneCollided(const engine::Collision& collision) {
    // Only a falling plane crashes, on the ground only, and only once however many contacts come.
    if (!isDestroyed || isCollidedWithGround) return;
    if (groundLayer < 0 || collision.layer != groundLayer) return;
    isCollidedWithGround = true;
    engine::Transform* explosion = explosionParticle.Get();
    // Detached first, keeping its place in the world: as a child it would be hidden along with the
    // plane on the next line.
    if (explosion) explosion->SetParent(nullptr, true);
    gameObject().SetActive(false);
    if (explosion) explosion->gameObject().SetActive(true);
    StartRoutine(OpenLosePanelRoutine());
}

engine::Routine PlayerView::OpenLosePanelRoutine() {
    co_await engine::WaitRealSeconds{kLosePanelDelay};
    // The level may have been left during the delay, so the context is checked before the loader
    // is used.
    if (!context() || !scenesLoader) co_return;
    scenesLoader->LoadScene(SceneType::LosePanel, LoseReason::PlayerDied, true);
}

}  // namespace game
