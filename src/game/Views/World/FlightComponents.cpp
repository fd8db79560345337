/*
 * Ties component names that templates use to C++ classes and ties template keys to public members
 * of those classes. Each registration is one chained expression: Field pairs a key with a member
 * pointer, and AtLeast follows the numeric field it bounds, so the order within a chain matters.
 * The key strings repeat the member names, but they are separate text: renaming a member leaves
 * its key as it was, and existing templates depend on the key.
 */
#include "game/Views/World/FlightComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "game/Views/UI/GameInputView.h"
#include "game/Views/World/AirDefenceView.h"
#include "game/Views/World/CollisionsSender.h"
#include "game/Views/World/Missile.h"
#include "game/Views/World/PlaneModel.h"
#include "game/Views/World/PlayerView.h"

namespace game {

void RegisterFlightComponents() {
    using engine::ComponentRegistry;
    // These keys mirror the capitalised member names, unlike the lower-case keys of the other
    // components here.
    ComponentRegistry::Register<PlaneModel>("PlaneModel")
        .Field("EngineParticle", &PlaneModel::EngineParticle)
        .Field("BoostParticle", &PlaneModel::BoostParticle)
        .Field("BombDrop", &PlaneModel::BombDrop)
        .Field("SpeedFx", &PlaneModel::SpeedFx)
        .Field("ExplosionParticle", &PlaneModel::ExplosionParticle)
        .Field("Animator", &PlaneModel::Animator);
    // The plane is built in code; the tuning fields are open to a template all the same.
    ComponentRegistry::Register<PlayerView>("PlayerView")
        .Field("tiltAngle", &PlayerView::tiltAngle)
        .Field("tiltSpeed", &PlayerView::tiltSpeed)
        .AtLeast(0.0)
        .Field("boostMultiplier", &PlayerView::boostMultiplier)
        .AtLeast(0.0)
        .Field("animationCooldown", &PlayerView::animationCooldown)
        .AtLeast(0.0);
    // No fields are declared, so a template can name this component but has nothing to set on it.
    ComponentRegistry::Register<CollisionsSender>("CollisionsSender");
    ComponentRegistry::Register<AirDefenceView>("AirDefenceView")
        .Field("missilePrefab", &AirDefenceView::missilePrefab)
        .Field("warningPrefab", &AirDefenceView::warningPrefab)
        .Field("firePoint", &AirDefenceView::firePoint)
        .Field("rotatePoint", &AirDefenceView::rotatePoint)
        .Field("fireCooldown", &AirDefenceView::fireCooldown)
        .AtLeast(0.0)
        .Field("detectionRange", &AirDefenceView::detectionRange)
        .AtLeast(0.0)
        .Field("rotationSpeed", &AirDefenceView::rotationSpeed)
        .AtLeast(0.0);
    // The bound goes with speed; explosionPrefab, declared after it, carries none.
    ComponentRegistry::Register<Missile>("Missile")
        .Field("speed", &Missile::speed)
        .AtLeast(0.0)
        .Field("explosionPrefab", &Missile::explosionPrefab);
    ComponentRegistry::Register<GameInputView>("GameInputView")
        .Field("boostButtonRect", &GameInputView::boostButtonRect);
}

}  // namespace game
