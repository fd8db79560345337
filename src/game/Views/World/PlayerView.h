#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/Configs/BoosterType.h"
#include "ioc/View.h"

namespace engine {
class Animator;
class GameObject;
class Prefab;
class Rigidbody;
class Transform;
struct Collision;
struct PointerEventData;
}  // namespace engine

namespace game {

class BombDropper;
class BoosterActivatedSignal;
class BoosterDeactivatedSignal;
class BoosterManager;
class CollisionsSender;
class Config;
class DragSignal;
class EndDragSignal;
class OnPlayerLevelUpSignal;
class OnPlayerXPUpdatedSignal;
class ProgressManager;
class ScenesLoader;
struct PlayerLevelCharacteristics;

// The plane: flies forward at its level's speed, steered by drags and by A/D, banks, does tricks
// on experience gains, swaps its model when its level changes, shows damage, and once shot down
// falls, crashes on the ground and opens the lose panel. Lives on the plane's root, which the
// builder keeps inactive until the references below are set.
//
// States: flying -> shot down (isDestroyed: physics takes over, steering, drags and drops are
// ignored, later hits only count) -> crashed (isCollidedWithGround: root inactive, lose panel
// one second of real time later). Everything delayed (model-change waits, the lose panel) is a
// routine of this view or a tween linked to its object, so it ends with it.
class PlayerView final : public ioc::View {
public:
    // The current model's effects; replaced on every model change.
    engine::Handle<engine::GameObject> engineParticle;
    engine::Handle<engine::GameObject> boostParticle;
    engine::Handle<engine::GameObject> speedUpFx;
    engine::Handle<engine::Transform> explosionParticle;
    engine::Handle<engine::Animator> animator;
    // Shown at the plane while the model changes up and back; none: no effect.
    std::shared_ptr<engine::Prefab> upChangeEffect;
    std::shared_ptr<engine::Prefab> backChangeEffect;
    engine::Handle<CollisionsSender> collisionsSender;
    // Inactive at the start; hit n shows effect n, the hit after the last one shoots the plane down.
    std::vector<engine::Handle<engine::GameObject>> damageParts;
    engine::Handle<BombDropper> bombDropper;
    // The camera rig's root, raised and tilted on model changes.
    engine::Handle<engine::Transform> cameraRoot;
    // Its local roll holds the current bank.
    engine::Handle<engine::Transform> fakeToRotate;
    engine::Handle<engine::Rigidbody> rb;
    // The current model sits under it.
    engine::Handle<engine::Transform> planeToRotate;
    // Heights and effect placement.
    engine::Handle<engine::Transform> PlaneTransform;

    // Degrees: the bank at full steering.
    float tiltAngle = 30.0f;
    // Per second: how fast the bank follows the steering.
    float tiltSpeed = 5.0f;
    // Speed and turn factor while the speed booster is on.
    float boostMultiplier = 2.0f;
    // Seconds of game time between two tricks.
    float animationCooldown = 20.0f;

    // The steering input, in [-1, 1].
    float currentDragX = 0.0f;
    // Degrees.
    float targetTiltZ = 0.0f;
    bool isBoosting = false;
    bool isDestroyed = false;
    bool isCollidedWithGround = false;
    int timesOfTakingDamage = 0;
    // Physics layer of "Ground"; -1 when the layer table has none.
    int groundLayer = -1;
    float fallingRotationZ = 1.0f;
    // Game clock seconds.
    float nextTrickTime = 0.0f;
    // The running camera height-and-angle animation, if any.
    engine::Sequence changeAngleSequence;
    // Height of PlaneTransform and local rotation of cameraRoot (degrees in [0, 360)) before the
    // last upward model change.
    float prevPlanePositionY = 0.0f;
    glm::vec3 prevCameraRotation{0.0f};

    // The level's playing field: a plane that reaches its edge is steered back towards the middle.
    // These are the smallest field; the level builder widens it to hold a larger level.
    static constexpr float kBoundsHalfWidth = 45.0f;
    static constexpr float kBoundsMinZ = -30.0f;
    static constexpr float kBoundsMaxZ = 110.0f;
    // Ground (x, z) corners of the field.
    glm::vec2 boundsMin{-kBoundsHalfWidth, kBoundsMinZ};
    glm::vec2 boundsMax{kBoundsHalfWidth, kBoundsMaxZ};

    void Inject(ioc::Injector& injector) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnDrag(engine::PointerEventData& eventData);
    void OnEndDrag(engine::PointerEventData& eventData);
    void SetTrickTrigger(int amount);
    void SetBoostState(BoosterType type);
    void SetNormalState(BoosterType type);
    // Real-time waits: runs on while the game is paused.
    void ChangePlayerModel(int level);
    void ChangePlayerModelBack(int level);
    // Makes `model` (a child of planeToRotate) the current model: the bomb dropper drops from it
    // and its PlaneModel's effects become the plane's.
    void AdoptModel(engine::GameObject& model);
    // Called by a missile that reaches the plane.
    void TakeDamage();
    void OnPlaneCollided(const engine::Collision& collision);

    // The plane of the loaded scenes, inactive ones included; null when there is none.
    static PlayerView* FindPlane();
    // Whether launchers and missiles may aim at it: alive and active (a crashed plane is not).
    bool IsAimable() const;
    // The transform aim is taken at: PlaneTransform, else the root.
    engine::Transform& AimTransform();

    // The steering that turns a plane at `position` heading along `forward` back towards the
    // middle of the field, in [-1, 1]; none (NaN) while it is inside.
    static float SteerBackIntoBounds(const glm::vec3& position, const glm::vec3& forward,
                                     glm::vec2 min = {-kBoundsHalfWidth, kBoundsMinZ},
                                     glm::vec2 max = {kBoundsHalfWidth, kBoundsMaxZ});
    // Widens the field to hold the ground rectangle from `min` to `max` (x, z); never narrows it
    // below the smallest field.
    void HoldInBounds(glm::vec2 min, glm::vec2 max);

private:
    void Subscribe();
    void Unsubscribe();
    void Fly(float dt);
    void ChangeModel(int level, bool up);
    engine::Routine ChangeModelRoutine(std::shared_ptr<engine::Prefab> model, int level, bool up);
    engine::Routine LevelUpBoosterRoutine();
    engine::Routine OpenLosePanelRoutine();
    // Swaps in the new model under planeToRotate and takes its effects.
    void PutModel(const engine::Prefab& model);
    void MoveCameraAndPlane(int level, bool up);
    void SetAnimatorBool(const char* name, bool value);
    // The balance record of `level`; a level past the list reads the last record (logged once).
    const PlayerLevelCharacteristics& Record(int level) const;
    void StopFollowingCamera();
    static void SetObjectActive(const engine::Handle<engine::GameObject>& object, bool active);

    DragSignal* dragSignal = nullptr;
    EndDragSignal* endDragSignal = nullptr;
    ScenesLoader* scenesLoader = nullptr;
    ProgressManager* progressManager = nullptr;
    OnPlayerLevelUpSignal* onPlayerLevelUpSignal = nullptr;
    OnPlayerXPUpdatedSignal* onPlayerXPUpdatedSignal = nullptr;
    BoosterActivatedSignal* boosterActivatedSignal = nullptr;
    BoosterDeactivatedSignal* boosterDeactivatedSignal = nullptr;
    BoosterManager* boosterManager = nullptr;
    const Config* config = nullptr;
    engine::Handle<CollisionsSender> subscribedSender_;
    bool subscribed_ = false;
};

}  // namespace game
