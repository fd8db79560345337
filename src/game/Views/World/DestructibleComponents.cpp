/*
 * Ties names, given as strings, to the C++ types and public members behind them for destructible
 * parts, buildings and decor. A member left out, such as the subType of DecorView, is not bound by
 * name here and is set in code instead.
 */
#include "game/Views/World/DestructibleComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/Views/World/DecorView.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/ObjectPart.h"

namespace game {

void RegisterDestructibleComponents() {
    engine::ComponentRegistry::Register<ObjectPart>("ObjectPart")
        .Field("rnd", &ObjectPart::rnd)
        .Field("rb", &ObjectPart::rb);
    engine::ComponentRegistry::Register<EnemyBuildingView>("EnemyBuildingView")
        .Field("partsToExplodeContainer", &EnemyBuildingView::partsToExplodeContainer)
        .Field("level", &EnemyBuildingView::level);
    engine::ComponentRegistry::Register<DecorView>("DecorView")
        .Field("partsToExplodeContainer", &DecorView::partsToExplodeContainer);
}

}  // namespace game
